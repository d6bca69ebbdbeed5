#!/bin/sh
# Start-up cost: a minimal program (velini, velfin, to PostScript) against
# an empty C program linked with the C++ runtime, the floor of any C++
# library. Reports the processor time per run (perf stat, or the shell's
# times without it) of each and their ratio.
# Usage: bench/startup.sh BUILD_DIR [RUNS]
set -eu
build=$(cd "${1:?usage: startup.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-300}
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/minimal.c" <<'PROG'
#include <velkor.h>
int main(void) {
  metafl("POST");
  filmod("DELETE"); /* the file of the last run is replaced */
  velini();
  velfin();
  return 0;
}
PROG
echo 'int main(void) { return 0; }' >"$work/empty.c"
cc -O2 -I"$top/include" "$work/minimal.c" -o "$work/minimal" -L"$build" -lvelf90 -Wl,-rpath,"$build"
cc -O2 "$work/empty.c" -o "$work/empty" -Wl,--no-as-needed -lstdc++

cd "$work"
export VELKOR="$work"
# Milliseconds of processor time per run.
measure() {
  perf stat -r "$runs" -x, -e task-clock "$@" 2>"$work/stat" >/dev/null
  sed -n 's/^\([0-9.]*\),msec,task-clock.*/\1/p' "$work/stat"
}
empty=$(measure ./empty)
minimal=$(measure ./minimal)
echo "$empty $minimal" | awk '{
  printf "empty C program (-lstdc++): %.3f ms\nminimal velkor program:     %.3f ms\nratio:                      %.2f\n", $1, $2, $2 / $1 }'

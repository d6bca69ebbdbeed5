#!/bin/sh
# Start-up cost: a minimal program (velini, velfin, to PostScript) against
# an empty C program linked with the C++ runtime, the floor of any C++
# library. Reports the processor time per run of each (perf stat's task
# clock) and their ratio.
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
  perf stat -r "$1" -x, -e task-clock "$2" 2>"$work/stat" >/dev/null
  sed -n 's/^\([0-9.]*\),msec,task-clock.*/\1/p' "$work/stat"
}
# Ten rounds, each running both programs, and the median of each: the cost
# of starting a process on a shared machine drifts a lot within a minute,
# so the two are measured side by side rather than one after the other.
per_round=$(( (runs + 9) / 10 ))
: >"$work/rounds"
for round in 1 2 3 4 5 6 7 8 9 10; do
  echo "$(measure "$per_round" ./empty) $(measure "$per_round" ./minimal)" >>"$work/rounds"
done
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
empty=$(cut -d' ' -f1 "$work/rounds" | median)
minimal=$(cut -d' ' -f2 "$work/rounds" | median)
ratio=$(awk '{print $2 / $1}' "$work/rounds" | median)
echo "$empty $minimal $ratio" | awk '{
  printf "empty C program (-lstdc++): %.3f ms\nminimal velkor program:     %.3f ms\nratio:                      %.2f (median of ten rounds)\n", $1, $2, $3 }'

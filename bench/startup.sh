#!/bin/sh
# Start-up cost: a minimal program (velini, velfin, to PostScript) against
# an empty C program linked with the shared C++ runtime, the floor of any
# C++ library that loads that runtime (libvelf90 carries its own, so a
# program of the library loads none). Reports the processor time per run of each (perf stat's task
# clock) and their ratio. Beside them runs a plain C program that does the
# minimal program's work without the library: the same system calls (the
# usage log, the local time, replacing the PostScript file, the end
# protocol on stdout) through the same C library routines. It shows what
# the work itself costs over the empty program, and the library's own share
# over that.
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
cat >"$work/work.c" <<'PROG'
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
int main(void) {
  char path[512], line[128], header[3036];
  struct stat st;
  struct tm tm;
  const char *dir = getenv("VELKOR");
  time_t now = time(NULL);
  localtime_r(&now, &tm);
  snprintf(path, sizeof path, "%s/velkor.log", dir ? dir : "/usr/local/velkor");
  int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd >= 0) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE *log = fdopen(fd, "a");
    fprintf(log, "unknown      %02d.%02d.%02d  %02d:%02d:%02d  7.1  c\n", tm.tm_mday, tm.tm_mon + 1,
            tm.tm_year % 100, tm.tm_hour, tm.tm_min, tm.tm_sec);
    fclose(log);
  }
  char *block = malloc(282624);
  block[0] = 0;
  stat("velkor.psc", &st);
  stat("velkor.psc", &st);
  unlink("velkor.psc");
  FILE *out = fdopen(open("velkor.psc", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666), "w");
  memset(header, ' ', sizeof header);
  snprintf(header, sizeof header, "%%!PS-Adobe-2.0\n%%%%CreationDate: %02d.%02d.%d %02d:%02d:%02d\n",
           tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  write(fileno(out), header, sizeof header);
  write(fileno(out), "0 0 0 f showpage \n", 18);
  fclose(out);
  free(block);
  stat("velkor.psc", &st);
  snprintf(line, sizeof line, " <<  Date    : %02d.%02d.%02d   Time    : %02d:%02d:%02d   Pageformat: DA4L  <<\n",
           tm.tm_mday, tm.tm_mon + 1, tm.tm_year % 100, tm.tm_hour, tm.tm_min, tm.tm_sec);
  printf("\n%s%s%s%s%s%s\n", line, line, line, line, line, line);
  return 0;
}
PROG
cc -O2 -I"$top/include" "$work/minimal.c" -o "$work/minimal" -L"$build" -lvelf90 -Wl,-rpath,"$build"
cc -O2 "$work/empty.c" -o "$work/empty" -Wl,--no-as-needed -lstdc++
cc -O2 "$work/work.c" -o "$work/work" -Wl,--no-as-needed -lstdc++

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
  echo "$(measure "$per_round" ./empty) $(measure "$per_round" ./minimal) $(measure "$per_round" ./work)" >>"$work/rounds"
done
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
empty=$(cut -d' ' -f1 "$work/rounds" | median)
minimal=$(cut -d' ' -f2 "$work/rounds" | median)
plain=$(cut -d' ' -f3 "$work/rounds" | median)
ratio=$(awk '{print $2 / $1}' "$work/rounds" | median)
work_ratio=$(awk '{print $3 / $1}' "$work/rounds" | median)
own_ratio=$(awk '{print $2 / $3}' "$work/rounds" | median)
echo "$empty $minimal $ratio $plain $work_ratio $own_ratio" | awk '{
  printf "empty C program (-lstdc++): %.3f ms\nminimal velkor program:     %.3f ms\nratio:                      %.2f (median of ten rounds)\n", $1, $2, $3
  printf "the same work in plain C:   %.3f ms\n  over the empty program:   %.2f\n  the library over it:      %.2f\n", $4, $5, $6 }'

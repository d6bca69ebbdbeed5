#!/bin/sh
# The start-up order list (src/startup.ld) names routines that exist, and
# the linked library has the routines every program runs in its start-up
# section. A renamed routine would quietly fall back to the general text and
# cost programs a page fault again.
set -eu
lib=$1
archive=$2
script=$3

defined=$(mktemp)
trap 'rm -f "$defined"' EXIT
nm --defined-only "$archive" 2>/dev/null | awk 'NF == 3 {print $3}' | sort -u > "$defined"

status=0
# Routines named one by one (no wildcard). Routines of an anonymous
# namespace may be inlined away in an optimised build, and the standard
# library's templates are only there where not inlined, so only the
# library's own routines of external linkage must be there.
for name in $(grep -o '\.text\.[A-Za-z0-9_]*[^A-Za-z0-9_.*]' "$script" |
              sed 's/^\.text\.//; s/.$//' | grep -v -x -E 'startup|velkor_startup' |
              grep -v -E '^(_ZN12_GLOBAL__N_1|_ZNSt|_ZNKSt|_ZSt)' | sort -u); do
  grep -q -x "$name" "$defined" ||
    { echo "src/startup.ld names $name, which the library does not define" >&2; status=1; }
done

# The entries every program calls lie in the start-up section.
range=$(readelf -SW "$lib" | awk '$2 == ".text.velkor_startup" {print $4, $6}')
[ -n "$range" ] || { echo "no .text.velkor_startup section in $lib" >&2; exit 1; }
set -- $range
start=$((0x$1)); end=$((0x$1 + 0x$2))
for name in velini velfin metafl filmod; do
  addr=$(nm -D --defined-only "$lib" | awk -v n="$name" '$3 == n {print $1}')
  [ -n "$addr" ] && [ $((0x$addr)) -ge "$start" ] && [ $((0x$addr)) -lt "$end" ] ||
    { echo "$name lies outside the start-up section" >&2; status=1; }
done
exit $status

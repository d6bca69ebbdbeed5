#!/bin/sh
# Runs tools/fortgen.py into a temporary directory and compares what it writes
# with the committed Fortran entries, interface module and calling program.
# The comparison covers the entries the committed module declares; C routines
# added since the last run of the generator are listed (their entries are
# written by the next run), any other difference fails.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$top/tools/fortgen.py" --committed-only --out "$tmp"
status=0
for f in $(cd "$tmp" && find . -type f | sed 's|^\./||' | sort); do
  if ! cmp -s "$tmp/$f" "$top/$f"; then
    echo "check_fortgen: $f differs from what tools/fortgen.py writes" >&2
    status=1
  fi
done
# Entries of a C routine that has gone leave their file behind.
for f in "$top"/src/fortran/entries_*.cpp; do
  rel=src/fortran/$(basename "$f")
  [ -f "$tmp/$rel" ] || { echo "check_fortgen: $rel is not written by tools/fortgen.py" >&2; status=1; }
done
if [ $status -ne 0 ]; then
  echo "check_fortgen: run python3 tools/fortgen.py and commit what it writes (docs/fortran.md)" >&2
fi
stale=$(python3 "$top/tools/fortgen.py" --list-stale)
if [ -n "$stale" ]; then
  echo "check_fortgen: NOTE: C routines without their generated entry yet; run python3 tools/fortgen.py:"
  echo "$stale" | tr '\n' ' ' | fold -s -w 100
  echo
fi
exit $status

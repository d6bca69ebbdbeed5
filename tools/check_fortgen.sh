#!/bin/sh
# Runs tools/fortgen.py into a temporary directory and compares what it writes
# with the committed Fortran entries, interface module and calling program.
# Every C routine of the catalogue must have its generated entry: a routine
# added without a run of the generator fails here.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$top/tools/fortgen.py" --out "$tmp"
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
  echo "check_fortgen: C routines without their generated entry; run python3 tools/fortgen.py:" >&2
  echo "$stale" | tr '\n' ' ' | fold -s -w 100 >&2
  echo >&2
  status=1
fi
exit $status

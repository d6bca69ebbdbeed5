#!/bin/sh
# Runs tools/xmodgen.py into a temporary directory and compares what it
# writes with the committed sides of the window module's interface.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$top/tools/xmodgen.py" --out "$tmp"
status=0
for f in src/xmodule/forward.cpp src/xmodule/table.cpp; do
  if ! cmp -s "$tmp/$f" "$top/$f"; then
    echo "check_xmodgen: $f differs from what tools/xmodgen.py writes; run it and commit" >&2
    status=1
  fi
done
exit $status

#!/bin/sh
# Runs tools/fontgen.py into a temporary directory and compares what it
# writes with the committed glyph tables and charts.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
# Debian's interpreter carries python3-fonttools; prefer it to any other.
py=/usr/bin/python3
[ -x "$py" ] || py=python3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$py" "$top/tools/fontgen.py" --out "$tmp"
status=0
for f in src/draw/font_data.cpp docs/font-charts.md; do
  if ! cmp -s "$tmp/$f" "$top/$f"; then
    echo "check_fontgen: $f differs from what tools/fontgen.py writes" >&2
    status=1
  fi
done
exit $status

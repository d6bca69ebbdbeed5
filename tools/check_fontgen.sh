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
# Each key of the Cyrillic chart is one typed character, read as a table
# cell is read: an escaped pipe is a pipe, a code span keeps backslashes.
"$py" - "$top/docs/font-charts.md" <<'PY' || status=1
import re, sys
text = open(sys.argv[1], encoding='utf-8').read()
part = text.split('## Cyrillic (RUSS)')[1].split('\n## ')[0]
keys = re.findall(r'`((?:\\\||[^`])*)`', part)
bad = [k for k in keys if len(k.replace('\\|', '|')) != 1]
if not keys or bad:
    sys.exit('check_fontgen: Cyrillic keys that are not one character: %s' % bad)
PY
exit $status

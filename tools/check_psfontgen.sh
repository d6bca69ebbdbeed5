#!/bin/sh
# Runs tools/psfontgen.py into a temporary directory and compares what it
# writes with the committed width tables. Skipped (exit 77) where the URW
# font metrics (Debian's fonts-urw-base35) are not installed.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
afm=/usr/share/fonts/type1/urw-base35
if [ ! -f "$afm/NimbusRoman-Regular.afm" ]; then
  echo "check_psfontgen: SKIPPED: no AFM files in $afm (install fonts-urw-base35)"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$top/tools/psfontgen.py" --afm "$afm" --out "$tmp"
f=src/draw/psfont_widths.cpp
if ! cmp -s "$tmp/$f" "$top/$f"; then
  echo "check_psfontgen: $f differs from what tools/psfontgen.py writes" >&2
  exit 1
fi

#!/bin/sh
# Runs one demo program in a fresh directory (with VELKOR pointing into it)
# and reads back what it wrote: PostScript through Ghostscript, TIFF through
# tiffinfo. Fails on a non-zero exit or on any complaint of a reader.
set -eu
program=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
# The map data files of the build, where the installation keeps them.
[ -n "${VELKOR_MAP_DATA:-}" ] && ln -s "$VELKOR_MAP_DATA" "$dir/map"
VELKOR=$dir "$program" </dev/null >stdout.txt
status=0
for f in *.ps *.eps; do
  [ -f "$f" ] || continue
  if ! gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=nullpage "$f" >gs.out 2>&1 || [ -s gs.out ]; then
    echo "run_example: Ghostscript rejects $f:" >&2
    cat gs.out >&2
    status=1
  fi
done
for f in *.tif; do
  [ -f "$f" ] || continue
  if ! tiffinfo "$f" >/dev/null 2>tiff.err || [ -s tiff.err ]; then
    echo "run_example: tiffinfo rejects $f:" >&2
    cat tiff.err >&2
    status=1
  fi
done
echo "run_example: $(basename "$program") wrote: $(ls | grep -v -x -e stdout.txt -e map -e gs.out -e tiff.err | tr '\n' ' ')"
exit $status

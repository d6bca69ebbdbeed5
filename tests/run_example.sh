#!/bin/sh
# Runs one demo program in a fresh directory (with VELKOR pointing into it)
# and reads back what it wrote: PostScript through Ghostscript, TIFF through
# tiffinfo, Tektronix and LN03 files through tek2plot, HPGL through hp2xx and
# Java applets through javac. Fails on a non-zero exit, on any complaint
# of a reader, or when the program reports points or text off its axes or page.
set -eu
program=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
# The map data files of the build, where the installation keeps them.
[ -n "${VELKOR_MAP_DATA:-}" ] && ln -s "$VELKOR_MAP_DATA" "$dir/map"
VELKOR=$dir "$program" </dev/null >stdout.txt
status=0
# A demo draws what it means to draw: no point beyond its axis scaling and
# no text beyond the page.
if grep -e 'out of axis scaling' -e 'out of page' stdout.txt >complaints.txt; then
  echo "run_example: $(basename "$program") draws outside its axes or page:" >&2
  cat complaints.txt >&2
  status=1
fi
rm -f complaints.txt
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
for f in *.tek *.ln3; do
  [ -f "$f" ] || continue
  if ! tek2plot -T pnm "$f" >/dev/null 2>tek.err || [ -s tek.err ]; then
    echo "run_example: tek2plot rejects $f:" >&2
    cat tek.err >&2
    status=1
  fi
done
rm -f tek.err
for f in *.hpg; do
  [ -f "$f" ] || continue
  # hp2xx knows eight pens and skips dots (lines of length 0): it says so
  # for pens above 8 and for each dot. Anything else is a complaint.
  if ! hp2xx -m pbm -f hp2xx.pbm "$f" >/dev/null 2>hp2xx.err ||
    ! grep -q '^HPGL command(s) ignored: 0$' hp2xx.err ||
    grep -i -e error -e warning hp2xx.err | grep -q -v 'Zero line segment length -- skipped'; then
    echo "run_example: hp2xx rejects $f:" >&2
    cat hp2xx.err >&2
    status=1
  fi
done
rm -f hp2xx.err hp2xx.pbm
for f in *.java; do
  [ -f "$f" ] || continue
  # Release 8: the applet API as applets were run.
  mkdir -p javac.out
  if ! javac --release 8 -d javac.out "$f" >javac.err 2>&1 || [ -s javac.err ]; then
    echo "run_example: javac rejects $f:" >&2
    cat javac.err >&2
    status=1
  fi
  rm -rf javac.out javac.err
done
echo "run_example: $(basename "$program") wrote: $(ls | grep -v -x -e stdout.txt -e map -e gs.out -e tiff.err | tr '\n' ' ')"
exit $status

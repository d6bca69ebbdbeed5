#!/bin/sh
# A program linked with the shared library reads and writes the pixels of
# its X11 window and saves the window as TIFF and raster files, under an X
# server of its own.
# Usage: xmodule_pixels.sh PROGRAM
set -eu
prog=$1
work=$(mktemp -d)
xpid=
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xpid=$!
n=0
until [ -s "$work/display" ]; do
  n=$((n + 1))
  [ "$n" -le 200 ] || { echo "xmodule_pixels: Xvfb did not start"; exit 1; }
  sleep 0.1
done
mkdir "$work/run"
cd "$work/run"
status=0
DISPLAY=:$(cat "$work/display") VELKOR=$work/run "$prog" </dev/null >out.txt 2>&1 || status=$?
fail() { echo "xmodule_pixels: $1"; cat out.txt; exit 1; }
[ "$status" -eq 0 ] || fail "status $status"
! grep -q "<<<< Warning" out.txt || fail "warnings"
grep -q '^pixel 254$' out.txt || fail "the pixel written was not read back"
tiffinfo win.tif 2>&1 | grep -q 'Image Width: 853 Image Length: 603' || fail "no TIFF of the window"
head -c 20 win.img | grep -q '^!Bitmap VELKOR X11' || fail "no raster file of the window"
echo "xmodule_pixels: the window's pixels and image files work through the module"

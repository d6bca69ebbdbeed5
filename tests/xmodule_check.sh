#!/bin/sh
# The window module: libvelf90 needs no X library at load time, the module
# does; a program that draws to PostScript never loads the module; without
# the module a window gives a clear message and the stop of a missing
# display (status 1), and the window queries answer as without a display.
# Usage: xmodule_check.sh LIBRARY MODULE PROGRAM
set -eu
lib=$1
module=$2
prog=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
if needed "$lib" | grep -E '^lib(Xm|Xt|X11)\.' >/dev/null; then
  echo "xmodule_check: $lib needs the X libraries at load time:"; needed "$lib"; exit 1
fi
needed "$module" | grep -E '^libXm\.' >/dev/null ||
  { echo "xmodule_check: $module does not link Motif"; exit 1; }

# With the module beside the library: PostScript loads no X library.
mkdir "$work/with" "$work/run1"
cp "$lib" "$work/with/libvelf90.so.7"
cp "$module" "$work/with/libvelf90-x11.so.7"
(cd "$work/run1" && VELKOR=$work/run1 LD_DEBUG=files LD_LIBRARY_PATH=$work/with "$prog" POST \
  >out.txt 2>ld.txt)
[ -s "$work/run1/velkor.psc" ] || { echo "xmodule_check: no PostScript file"; exit 1; }
if grep -E 'libXm|libXt|libX11|velf90-x11' "$work/run1/ld.txt" >/dev/null; then
  echo "xmodule_check: a PostScript program loaded the window libraries"; exit 1
fi

# Without the module: a window stops the program as without a display.
mkdir "$work/without" "$work/run2"
cp "$lib" "$work/without/libvelf90.so.7"
status=0
(cd "$work/run2" && VELKOR=$work/run2 DISPLAY=:0 LD_LIBRARY_PATH=$work/without "$prog" XWIN \
  >out.txt 2>&1) || status=$?
[ "$status" -eq 1 ] || { echo "xmodule_check: status $status without the module"; cat "$work/run2/out.txt"; exit 1; }
grep -q "window module .*libvelf90-x11.so.7 cannot be loaded" "$work/run2/out.txt" &&
  grep -q "X-Window display cannot be opened" "$work/run2/out.txt" ||
  { echo "xmodule_check: no clear message without the module:"; cat "$work/run2/out.txt"; exit 1; }
# Without the module the queries answer as without a display: no display,
# 8 bits on a PostScript page, no window identifier; the item lists work;
# the dialogs refuse (-1) and leave the program its defaults.
mkdir "$work/run3"
(cd "$work/run3" && VELKOR=$work/run3 DISPLAY=:0 LD_LIBRARY_PATH=$work/without "$prog" QUERY >out.txt 2>&1) ||
  { echo "xmodule_check: the queries failed without the module"; cat "$work/run3/out.txt"; exit 1; }
grep -qx "getdsp NOXW" "$work/run3/out.txt" && grep -qx "getbpp 8 getxid -1" "$work/run3/out.txt" &&
  grep -qx "itmcnt 3 itmstr b list a|b|c" "$work/run3/out.txt" &&
  grep -qx "wgini -1 dwglis 2 dwgtxt abc" "$work/run3/out.txt" &&
  grep -qx "fortran wgini -1" "$work/run3/out.txt" ||
  { echo "xmodule_check: wrong answers of the window queries without the module:"; cat "$work/run3/out.txt"; exit 1; }
echo "xmodule_check: the window module loads on demand, and only from beside the library"

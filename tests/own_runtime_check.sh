#!/bin/sh
# The library carries its C++ runtime: a C or Fortran program that links it
# loads neither libstdc++ nor libgcc_s, and a C++ program with the shared
# runtime of its own runs beside it.
# Usage: own_runtime_check.sh LIBRARY PROGRAM
set -eu
lib=$1
prog=$2
needed=$(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if echo "$needed" | grep -E '^lib(stdc\+\+|gcc_s)\.' >/dev/null; then
  echo "own_runtime_check: $lib needs the shared C++ runtime:"; echo "$needed"; exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
VELKOR=$work "$prog" >out.txt 2>&1 || { cat out.txt; exit 1; }
grep -q "own_runtime_prog: ok" out.txt || { cat out.txt; exit 1; }
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage own.ps >gs.txt 2>&1 || { cat gs.txt; exit 1; }
echo "own_runtime_check: no shared C++ runtime needed; a C++ program runs beside it"

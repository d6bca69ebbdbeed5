#!/bin/sh
# Programs whose arguments do not match the interface module fail to compile
# with gfortran; one whose arguments match compiles. The module declares the
# kinds of the entries, whatever default kinds it is compiled with.
set -eu
fc=$1
moddir=$2
src=$3/compile
module_source=$4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
status=0
if ! "$fc" -fsyntax-only -I"$moddir" -J"$dir" "$src/right_type.f90" 2>"$dir/err"; then
  echo "check_wrong_type: right_type.f90 does not compile:" >&2
  cat "$dir/err" >&2
  exit 1
fi
for f in "$src"/wrong_*.f90; do
  if "$fc" -fsyntax-only -I"$moddir" -J"$dir" "$f" 2>"$dir/err"; then
    echo "check_wrong_type: $(basename "$f") compiles, but must not" >&2
    status=1
  elif ! grep -q -i -E 'type mismatch|missing actual argument|rank mismatch' "$dir/err"; then
    echo "check_wrong_type: $(basename "$f") fails for another reason:" >&2
    cat "$dir/err" >&2
    status=1
  else
    echo "$(basename "$f"): $(grep -i -m1 -E 'type mismatch|missing actual|rank mismatch' "$dir/err")"
  fi
done
# A build that compiles everything with 8-byte default REAL and INTEGER:
# the module still declares 4-byte arguments, so the program of 4-byte values
# compiles against it and the same program in 8-byte defaults does not.
mkdir "$dir/r8"
"$fc" -fdefault-real-8 -fdefault-integer-8 -fsyntax-only -J"$dir/r8" "$module_source"
if ! "$fc" -fsyntax-only -I"$dir/r8" -J"$dir" "$src/right_type.f90" 2>"$dir/err"; then
  echo "check_wrong_type: right_type.f90 does not compile against a module built with 8-byte defaults:" >&2
  cat "$dir/err" >&2
  status=1
fi
if "$fc" -fdefault-real-8 -fdefault-integer-8 -fsyntax-only -I"$dir/r8" -J"$dir" \
    "$src/right_type.f90" 2>"$dir/err"; then
  echo "check_wrong_type: right_type.f90 in 8-byte defaults compiles, but must not" >&2
  status=1
elif ! grep -q -i 'type mismatch' "$dir/err"; then
  echo "check_wrong_type: right_type.f90 in 8-byte defaults fails for another reason:" >&2
  cat "$dir/err" >&2
  status=1
fi
exit $status

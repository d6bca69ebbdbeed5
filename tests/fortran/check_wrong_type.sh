#!/bin/sh
# Programs whose arguments do not match the interface module fail to compile
# with gfortran; one whose arguments match compiles.
set -eu
fc=$1
moddir=$2
src=$3/compile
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
exit $status

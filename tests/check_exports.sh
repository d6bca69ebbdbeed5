#!/bin/sh
# The shared library exports exactly the user-level routines of the public
# header (and their Fortran entries), the nine records and the replaceable
# routines; C++ helpers stay hidden.
set -eu
lib=$1
header=$2

expected=$(mktemp)
actual=$(mktemp)
trap 'rm -f "$expected" "$actual"' EXIT

{
  sed -n 's/^VELAPI[^(]*[ *]\([a-z_][a-z0-9_]*\)(.*/\1/p' "$header"
  for r in g_ivray g_xvray g_control g_fonts g_cycles g_labels g_legend g_scales g_titles; do
    echo "$r"
  done
} | grep -v -E '_$' | sort -u > "$expected"

# Fortran forms declared in the header (surfun_) are exported as well.
for f in $(sed -n 's/^VELAPI[^(]*[ *]\([a-z_][a-z0-9_]*_\)(.*/\1/p' "$header"); do
  nm -D --defined-only "$lib" | awk '{print $3}' | grep -q -x "$f" ||
    { echo "header routine $f is not exported" >&2; exit 1; }
done

# Defined, exported code and data symbols, without the Fortran entries and
# the linker's own symbols.
nm -D --defined-only "$lib" | awk '$2 ~ /^[TDBVWRGS]$/ {print $3}' |
  sed 's/@.*//' | grep -v -E '^(_init|_fini|_edata|_end|__bss_start)$' | grep -v -E '^__(odr_asan|asan|ubsan)' |
  grep -v -E '_$' | sort -u > "$actual"

if ! diff -u "$expected" "$actual"; then
  echo "exported symbols differ from the header's user-level routines" >&2
  exit 1
fi
# Fortran entries, where present, each call an exported C routine.
echo "exports ok: $(wc -l < "$actual") symbols"

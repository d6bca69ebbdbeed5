#!/bin/sh
# Compares the Fortran entries the library exports with the whole catalogue
# in tools/fortran_entries.txt: every exported entry must be listed, every
# listed entry whose C routine exists must be exported. Lists the entries
# still waiting for their C routines; waiting alone does not fail.
set -eu
lib=$1
top=$(cd "$(dirname "$0")/.." && pwd)
catalogue=$(mktemp)
exported=$(mktemp)
waiting=$(mktemp)
stale=$(mktemp)
trap 'rm -f "$catalogue" "$exported" "$waiting" "$stale"' EXIT

sed 's/#.*//' "$top/tools/fortran_entries.txt" | awk 'NF {print $1 "_"}' | LC_ALL=C sort -u > "$catalogue"
nm -D --defined-only "$lib" | awk '$2 == "T" {print $3}' | sed 's/@.*//' | grep -E '^[a-z0-9]+_$' |
  LC_ALL=C sort -u > "$exported"
python3 "$top/tools/fortgen.py" --list-waiting | LC_ALL=C sort -u > "$waiting"
stale_lines=$(python3 "$top/tools/fortgen.py" --list-stale)
printf '%s\n' "$stale_lines" | awk 'NF {print $1}' | LC_ALL=C sort -u > "$stale"

status=0
extra=$(LC_ALL=C comm -13 "$catalogue" "$exported")
if [ -n "$extra" ]; then
  echo "exported Fortran entries missing from the catalogue:" $extra >&2
  status=1
fi
# Listed, C routine present, not exported.
lost=$(LC_ALL=C comm -23 "$catalogue" "$exported" | LC_ALL=C comm -23 - "$waiting")
if [ -n "$lost" ]; then
  echo "entries whose C routine exists but which are not exported:" $lost >&2
  status=1
fi
early=$(LC_ALL=C comm -12 "$exported" "$waiting")
if [ -n "$early" ]; then
  echo "entries exported without their C routine:" $early >&2
  status=1
fi
echo "catalogue: $(wc -l < "$catalogue") entries, $(wc -l < "$exported") exported," \
  "$(wc -l < "$waiting") waiting for their C routines:"
tr '\n' ' ' < "$waiting" | fold -s -w 100
echo
if [ -s "$stale" ]; then
  echo "$(wc -l < "$stale") entries wait for a run of tools/fortgen.py (their C routines exist):" >&2
  printf '%s\n' "$stale_lines" >&2
  status=1
fi
exit $status

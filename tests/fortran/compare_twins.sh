#!/bin/sh
# Runs a C program and its Fortran twin, each in a fresh directory with
# VELKOR pointing into it, and compares every file they write byte for byte;
# PostScript files and Java applets without their creation dates, which name
# the second. The run log (velkor.log) holds the time of the run and is left
# out. What the programs print must be the same too. With VELKOR_MAP_DATA
# set, each directory gets the map data files as its map folder, as
# tests/run_example.sh gives them.
set -eu
c_program=$1
f_program=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/c" "$dir/f"
if [ -n "${VELKOR_MAP_DATA:-}" ]; then
  ln -s "$VELKOR_MAP_DATA" "$dir/c/map"
  ln -s "$VELKOR_MAP_DATA" "$dir/f/map"
fi
(cd "$dir/c" && VELKOR="$dir/c" "$c_program" </dev/null >../c.out)
(cd "$dir/f" && VELKOR="$dir/f" "$f_program" </dev/null >../f.out)
status=0
rm -f "$dir/c/velkor.log" "$dir/f/velkor.log" "$dir/c/map" "$dir/f/map"
files=$(cd "$dir/c" && ls)
[ -n "$files" ] || { echo "compare_twins: the C program wrote no file" >&2; exit 1; }
if [ "$files" != "$(cd "$dir/f" && ls)" ]; then
  echo "compare_twins: the programs wrote different files: $(echo $files) / $(cd "$dir/f" && echo *)" >&2
  status=1
fi
for f in $files; do
  case $f in
    *.ps | *.eps)
      for side in c f; do
        grep -v '^%%CreationDate:' "$dir/$side/$f" >"$dir/$side/$f.nodate"
        mv "$dir/$side/$f.nodate" "$dir/$side/$f"
      done ;;
    *.java)
      for side in c f; do
        grep -v '^// Date   : ' "$dir/$side/$f" >"$dir/$side/$f.nodate"
        mv "$dir/$side/$f.nodate" "$dir/$side/$f"
      done ;;
  esac
  if ! cmp "$dir/c/$f" "$dir/f/$f"; then
    echo "compare_twins: $f differs" >&2
    status=1
  fi
done
# What they print, with each run directory named alike and without the
# date and time of the end-of-run report.
for side in c f; do
  sed -e "s|$dir/$side|\$VELKOR|g" \
      -e 's/Date    : [0-9.]*   Time    : [0-9:]*/Date    : -   Time    : -/' \
      "$dir/$side.out" >"$dir/$side.txt"
done
if ! cmp "$dir/c.txt" "$dir/f.txt"; then
  echo "compare_twins: the programs print different texts:" >&2
  diff "$dir/c.txt" "$dir/f.txt" >&2 || true
  status=1
fi
[ $status -eq 0 ] || exit 1
echo "compare_twins: $(echo $files) identical"

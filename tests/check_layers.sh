#!/bin/sh
# The layers include downwards only: plot -> draw -> the funnel (output) ->
# devices, with records and checks (core) beneath all. Fails naming every
# include that points up.
set -u
src=${1:?usage: check_layers.sh SOURCE_DIR}/src
status=0
# forbid FOLDER PATTERN: no file of src/FOLDER includes a header matching.
forbid() {
  found=$(grep -rnE --include='*.cpp' --include='*.h' "#include \"($2)/" "$src/$1")
  if [ -n "$found" ]; then
    echo "src/$1 includes headers of a layer above it:"
    echo "$found"
    status=1
  fi
}
forbid core 'options|output|devices|draw|plot|widgets'
forbid devices 'options|output|draw|plot|widgets'
forbid output 'draw|plot|widgets'
forbid draw 'plot|widgets'
[ $status -eq 0 ] && echo "check_layers: every include points down"
exit $status

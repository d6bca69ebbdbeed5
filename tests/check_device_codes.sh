#!/bin/sh
# No device-code comparison outside src/devices/: the funnel, the life cycle
# and the upper layers ask the device table (devices/devtable.h) for a
# capability instead. Fails naming every comparison it finds.
set -u
src=${1:?usage: check_device_codes.sh SOURCE_DIR}/src
# A name with "dev" in it compared with a device code (75..799), or a name
# "code" compared with one of 100..799, on either side of the operator
# (single comparisons and both ends of a range).
code='(7[5-9]|80|[1-7][0-9]{2})'
name='[A-Za-z_.>-]*dev[A-Za-z_]*'
op='(==|!=|<=|>=|<|>)'
found=$(grep -rnE --include='*.cpp' --include='*.h' \
  -e "\\b${name}\\s*${op}\\s*${code}\\b" \
  -e "\\b${code}\\s*${op}\\s*${name}\\b" \
  -e "\\bcode\\s*${op}\\s*[1-7][0-9]{2}\\b" \
  -e "\\b[1-7][0-9]{2}\\s*${op}\\s*code\\b" \
  "$src" | grep -v "^$src/devices/")
if [ -n "$found" ]; then
  echo "device codes compared outside src/devices/ (ask qqdcap instead):"
  echo "$found"
  exit 1
fi
echo "check_device_codes: no device-code comparison outside src/devices/"

#!/bin/sh
# Installs the library into a temporary prefix, moves the installation to
# another place (it must be relocatable), then builds and runs one C program
# through pkg-config and one through CMake's find_package(velkor).
# Usage: install_check.sh BUILD_DIR SOURCE_DIR [extra compiler flags]
set -eu
build=$1
source=$2
shift 2
flags="$*"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix=$work/moved

cat >"$work/prog.c" <<'PROG'
#include <velkor.h>
int main(void) {
  velini();
  xjdraw(100.0f, 100.0f, 3);
  xjdraw(2869.0f, 1999.0f, 2);
  velfin();
  return 0;
}
PROG

# pkg-config
pcdir=$(dirname "$(find "$prefix" -name velf90.pc | head -n 1)")
cflags=$(PKG_CONFIG_PATH=$pcdir pkg-config --cflags velf90)
libs=$(PKG_CONFIG_PATH=$pcdir pkg-config --libs velf90)
case "$cflags" in
  *"$prefix"*) ;;
  *) echo "install_check: pkg-config gives '$cflags', not the moved prefix"; exit 1 ;;
esac
libdir=$(PKG_CONFIG_PATH=$pcdir pkg-config --variable=libdir velf90)
# shellcheck disable=SC2086
cc $flags $cflags "$work/prog.c" -o "$work/prog_pc" $libs -Wl,-rpath,"$libdir"

# CMake package
mkdir "$work/cm"
cp "$work/prog.c" "$work/cm/prog.c"
cat >"$work/cm/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.25)
project(velkor_user LANGUAGES C)
find_package(velkor REQUIRED)
add_executable(prog_cmake prog.c)
target_link_libraries(prog_cmake PRIVATE velkor::velf90)
CM
cmake -S "$work/cm" -B "$work/cm/build" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$work/cm/build" >/dev/null

# Fortran: the installed interface module compiles with the program.
mkdir "$work/f"
cat >"$work/f/prog.f90" <<'PROG'
program prog
  use velkor
  call velini()
  call xjdraw(100.0, 100.0, 3)
  call xjdraw(2869.0, 1999.0, 2)
  call velfin()
end program prog
PROG
incdir=$(PKG_CONFIG_PATH=$pcdir pkg-config --variable=includedir velf90)
# shellcheck disable=SC2086
(cd "$work/f" && gfortran $flags -c "$incdir/velkor.f90" &&
  gfortran $flags prog.f90 velkor.o -o prog_f $libs -Wl,-rpath,"$libdir")

for program in "$work/prog_pc" "$work/cm/build/prog_cmake" "$work/f/prog_f"; do
  run=$(mktemp -d -p "$work")
  (cd "$run" && VELKOR=$run "$program" >stdout.txt)
  if [ ! -s "$run/velkor.met" ]; then
    echo "install_check: $(basename "$program") wrote no velkor.met"; exit 1
  fi
done
echo "install_check: pkg-config, find_package and Fortran programs built and ran from $prefix"

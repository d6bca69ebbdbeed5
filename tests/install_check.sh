#!/bin/sh
# Installs the library into a temporary prefix, moves the installation to
# another place (it must be relocatable), then builds and runs a C program
# through pkg-config and through CMake's find_package(velkor), and a Fortran
# program both ways, as README.md shows.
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

# Fortran through CMake: the module source from the package's include folder.
mkdir "$work/cmf"
cp "$work/f/prog.f90" "$work/cmf/prog.f90"
cat >"$work/cmf/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.25)
project(velkor_user LANGUAGES Fortran)
find_package(velkor REQUIRED)
get_target_property(velkor_include velkor::velf90 INTERFACE_INCLUDE_DIRECTORIES)
add_executable(prog_cmake_f prog.f90 ${velkor_include}/velkor.f90)
target_link_libraries(prog_cmake_f PRIVATE velkor::velf90)
CM
cmake -S "$work/cmf" -B "$work/cmf/build" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_Fortran_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$work/cmf/build" >/dev/null

for program in "$work/prog_pc" "$work/cm/build/prog_cmake" "$work/f/prog_f" \
               "$work/cmf/build/prog_cmake_f"; do
  run=$(mktemp -d -p "$work")
  (cd "$run" && VELKOR=$run "$program" >stdout.txt)
  if [ ! -s "$run/velkor.met" ]; then
    echo "install_check: $(basename "$program") wrote no velkor.met"; exit 1
  fi
done
echo "install_check: C and Fortran programs through pkg-config and find_package built and ran from $prefix"

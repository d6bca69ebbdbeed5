// Output file names and versions, exclusive creation, and the files of the
// installation directory.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "core/records.h"

// Flushes standard output and ends the program with status 1: the fatal
// stops (stop mode, too many versions, a truncated included CGM).
[[noreturn]] void stop_program();

// Prepares a file name for writing by the file mode: trailing blanks
// removed, an existing file replaced or a free version name chosen; stops
// the program in stop mode or past 999 versions. The name's field holds
// `field` characters (the 60 of the record fields by default), which a
// version name must fit. Returns 0 when the name may be created, 1 after
// warning 37 (or warning 36: in delete mode the name is that of a file the
// run is writing).
int gfilnn(char *name, int field = kNameLen);
// Creates a new file exclusively for writing (never opens an existing
// one); null when that fails. A file handed over for the name is returned
// instead.
FILE *create_new_file(const char *name, bool binary);
// Creates the file that gfilnn chose from the name as given. When another
// program creates the chosen name first (programs of a parameter sweep
// started together in one directory), the file mode decides again: the
// next version not taken, the file replaced once more, or the stop. name
// receives the name created. Null after warning 36 or 37.
FILE *create_chosen(char *name, const char *given, int field, bool binary);
// gfilnn and create_chosen: the output file by the file mode.
FILE *create_version(char *name, bool binary, int field = kNameLen);
// A file created ahead for a driver that creates its file by name (the
// raster file of rimage): the next create_new_file of that name returns
// it. take_back_file closes and removes a file that nobody took.
void hand_over_file(FILE *f, const char *name);
void take_back_file();
// Removes name while it is still the regular file that own describes (the
// fstat of a file the run created): in delete mode another program may
// have replaced it with a file of its own.
void remove_own_file(const char *name, const struct stat &own);
// A descriptor the library opened, moved above standard input, output and
// error (closed when it cannot be moved: -1). A program that closed one of
// them gets its next descriptor there; a plot file at descriptor 1 would
// receive everything printed on standard output.
int keep_off_standard(int fd);
// Opens a regular file for reading ("rb") or appending ("a", created when
// missing) without ever blocking: a FIFO, device, directory or socket gives null, as
// does a failed open.
FILE *open_regular(const char *path, const char *mode);
// One character of a stream, as getc; a read that a signal interrupted is
// tried again, so that only the end of input or an error ends a wait for
// the user. Inline, as the window module reads its terminal answers with it.
inline int read_char(FILE *in) {
  for (;;) {
    errno = 0;
    const int c = std::getc(in);
    if (c != EOF || std::feof(in) || errno != EINTR) return c;
    std::clearerr(in);
  }
}
// Opens file n below the installation directory ($VELKOR or
// /usr/local/velkor): 1..17 map data, 18 the usage log, 21..24 GSHHS data.
FILE *sopnfl(int n);

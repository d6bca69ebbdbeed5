// Output file names and versions, exclusive creation, and the files of the
// installation directory.
#pragma once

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
// one); null when that fails.
FILE *create_new_file(const char *name, bool binary);
// create_new_file with warning 36 when it fails.
FILE *qqopnw(const char *name, bool binary);
// Opens a regular file for reading ("rb") or appending ("a", created when
// missing) without ever blocking: a FIFO, device, directory or socket gives null, as
// does a failed open.
FILE *open_regular(const char *path, const char *mode);
// Opens file n below the installation directory ($VELKOR or
// /usr/local/velkor): 1..17 map data, 18 the usage log, 21..24 GSHHS data.
FILE *sopnfl(int n);

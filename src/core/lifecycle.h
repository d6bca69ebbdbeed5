// Internal routines of the library's life cycle: device set-up at velini,
// output file names and versions, the installation directory, the usage
// log and the end-of-run protocol.
#pragma once

#include <cstdio>

// Device parts of velini: X11 windows (codes up to 100); output file and
// line buffer (above 100); device scale and file header (above 100).
void veli01(int code);
void veli02(int code);
void veli03(int code);
// Default axis placement from the page.
void defvar();
// Prints the end-of-run protocol; flag 0 no output file, 1 output file,
// 10 warning file kept, 11 both.
void dprcol(int flag);

// Prepares a file name (a field of 60 characters) for writing by the file
// mode: trailing blanks removed, an existing file replaced or a free
// version name chosen; stops the program in stop mode or past 999
// versions. Returns 0 when the name may be created, 1 after warning 37.
int gfilnn(char *name);
// Creates a new file exclusively for writing (never opens an existing
// one); null when that fails.
FILE *create_new_file(const char *name, bool binary);
// create_new_file with warning 36 when it fails.
FILE *qqopnw(const char *name, bool binary);
// Opens file n below the installation directory ($VELKOR or
// /usr/local/velkor): 1..17 map data, 18 the usage log, 21..24 GSHHS data.
FILE *sopnfl(int n);
// The user name for the usage log.
const char *gusrid();

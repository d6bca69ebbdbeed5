// Internal routines of the library's life cycle: device set-up at velini,
// the usage log and the end-of-run protocol.
#pragma once

// The part of velini before the device opens: the output file (for a device
// that writes its own) and the line buffer.
void veli02(int code);
// Default axis placement from the page.
void defvar();
// Prints the end-of-run protocol; flag 0 no output file, 1 output file,
// 10 warning file kept, 11 both.
void dprcol(int flag);

// The user name for the usage log.
const char *gusrid();

// Remembers whether the run that ends wrote its output file (which file it
// is on disk), so that symfil deletes that file and no other.
void qqnout(bool wrote);

// The window module libvelf90-x11.so.7: the X11 driver and the dialog
// widgets, with the X, Xt and Motif libraries they need, loaded by libvelf90
// when a program first opens a window or a dialog. A program that never
// does so does not load those libraries at all.
//
// The module is looked for only beside libvelf90 itself (the folder of the
// loaded library), never along a search path, so no environment setting can
// make the library load a different module.
#pragma once

#include "devices/devtable.h"

// The name of the module file.
constexpr char kXmoduleName[] = "libvelf90-x11.so.7";

// Entry i of the module's table (src/xmodule/table.cpp), loading the module
// at the first call; nullptr when it cannot be loaded, after a message.
void *qqxent(int i);

// Written by tools/xmodgen.py (src/xmodule/forward.cpp): the number of
// entries, the module's X11 device entries, and the library routines the
// module calls.
int qqxcount();
const DeviceEntries *qqxdev();
void *const *qqxhost(int *count);

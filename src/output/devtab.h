// The device keywords of metafl and the page formats of setpag.
#pragma once

// Extension of the default output file "velkor." + extension for a device
// code; "" for devices that write no file of their own.
const char *qqdext(int code);

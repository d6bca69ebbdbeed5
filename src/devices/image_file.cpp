// rimage and wimage: the picture as the library's raster file, and a raster
// file loaded into the picture, on the raster device or an X11 window.
#include "devices/image_file.h"

#include <cstring>

#include "core/checks.h"
#include "core/files.h"
#include "core/records.h"
#include "devices/devtable.h"
#include "devices/image.h"
#include "velkor.h"

namespace {

// The driver's raster file operation (0 write, 1 read) and its status:
// 1 file error, 2 no image or no memory, 3 not a usable raster file.
int raster_file(const char *name, int op) {
  const int status = qqdev().pixels->raster_file(name, op);
  switch (status) {
    case 0: break;
    case 1: warnin(36); break;
    case 2: warnin(53); break;
    default: warnin(56); break;
  }
  return status;
}

}  // namespace

bool image_file_prepare(const char *file, bool output, char name[kImageNameLen + 1]) {
  if (pixel_device() == 0) {
    warnin(40);
    return false;
  }
  if (jqqptr(file) != 0) return false;
  dev_state();
  size_t len = std::strlen(file);
  while (len > 0 && file[len - 1] == ' ') --len;
  if (len == 0 || len > static_cast<size_t>(kImageNameLen)) {
    warnin(37);
    return false;
  }
  std::memcpy(name, file, len);
  name[len] = '\0';
  return !output || gfilnn(name, kImageNameLen) == 0;
}

int image_write(const char *file) {
  char name[kImageNameLen + 1];
  if (!image_file_prepare(file, true, name)) return 1;
  return raster_file(name, 0) == 0 ? 0 : 1;
}

void rimage(const char *file) {
  if (jqqlev(1, 3, "rimage") != 0) return;
  image_write(file);
}

void wimage(const char *file) {
  if (jqqlev(1, 3, "wimage") != 0) return;
  char name[kImageNameLen + 1];
  if (image_file_prepare(file, false, name)) raster_file(name, 1);
}

// rimage and wimage: the picture as the library's raster file, and a raster
// file loaded into the picture, on the raster device or an X11 window.
#include "devices/image_file.h"

#include <cstring>

#include "core/checks.h"
#include "core/files.h"
#include "core/records.h"
#include "core/util.h"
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

bool image_file_prepare(const char *file, bool output, char name[kImageNameLen + 1],
                        char given[kImageNameLen + 1], int field) {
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
  if (!output) return true;
  if (given) std::memcpy(given, name, len + 1);
  return gfilnn(name, field) == 0;
}

FILE *image_file_create(char name[kImageNameLen + 1], const char *given, const ChosenName *chosen) {
  if (!chosen) return create_chosen(name, given, kImageNameLen, true);
  FILE *f = create_chosen(name, chosen->given, chosen->field, true);
  qqcopy(chosen->name, name, chosen->field);
  return f;
}

int image_write(const char *file, const ChosenName *chosen) {
  char name[kImageNameLen + 1], given[kImageNameLen + 1];
  if (!image_file_prepare(file, true, name, given, chosen ? chosen->field : kImageNameLen)) return 1;
  // The driver writes the file that is created here, under the name taken.
  FILE *f = image_file_create(name, given, chosen);
  if (!f) return 1;
  hand_over_file(f, name);
  const int status = raster_file(name, 0);
  take_back_file();
  return status == 0 ? 0 : 1;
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

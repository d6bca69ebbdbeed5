// velfin: ends the run, closes the output and prints the end-of-run
// protocol.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/checks.h"
#include "core/files.h"
#include "core/fmtnum.h"
#include "core/records.h"
#include "devices/devtable.h"
#include "devices/image.h"
#include "devices/outbuf.h"
#include "devices/zbuffer.h"
#include "output/dispatch.h"
#include "output/lifecycle.h"
#include "velkor.h"

namespace {

// A stream that was closed must not be used again: every field that
// referred to it falls back to standard output (the output stream to none).
void forget_stream(FILE *closed) {
  if (g_control.msg_file == closed) g_control.msg_file = stdout;
  if (g_control.err_file == closed) g_control.err_file = stdout;
  if (g_control.meta_file == closed) g_control.meta_file = nullptr;
}

// Closes the output file; false when a write or the close failed.
bool close_output() {
  qqbfsend();
  FILE *f = g_control.meta_file;
  if (!f || f == stdout) {
    if (f) std::fflush(f);
    return true;
  }
  forget_stream(f);
  const bool written = !std::ferror(f);
  return std::fclose(f) == 0 && written;
}

// Closes the warning file. A write that failed (a full disk) or a failed
// close gives warning 36, and the file is then not named in the protocol;
// whatever reached the file is kept. A file that holds nothing is removed.
// True when the file is complete and holds warnings.
bool close_warning_file(FILE *f) {
  const bool flushed = std::fflush(f) == 0 && !std::ferror(f);
  struct stat own;
  const bool known = fstat(fileno(f), &own) == 0;
  const bool holds = known && own.st_size > 0;
  forget_stream(f);
  const bool closed = std::fclose(f) == 0;
  if (!flushed || !closed) warnin(36);
  if (!holds && known) remove_own_file(g_control.err_name, own);
  return holds && flushed && closed;
}

// Prints one line of the protocol naming a file; the protocol takes nothing
// from the heap, so that it still appears when memory has run out.
void protocol_line(FILE *out, const char *label, const char *name) {
  char text[59 + 1];
  std::snprintf(text, sizeof text, "%s%.48s", label, name ? name : "");
  std::fprintf(out, "\n <<  %-58s  <<", text);
}

}  // namespace

void dprcol(int flag) {
  if (g_ivray.msg_unit == 0 || !g_control.msg_file) return;
  FILE *out = g_control.msg_file;
  char border[66 + 1];
  std::memset(border, '<', 66);
  border[66] = '\0';
  const int plv = getplv();
  const char patch = plv == 0 ? ' ' : static_cast<char>(64 + plv);
  std::fprintf(out, "\n %s", border);
  std::fprintf(out, "\n <<                END OF VELKOR / VERSION %s %c                <<",
               qqfmtf(getver(), 4, 1).c_str(), patch);
  std::fprintf(out, "\n <<  Date    : %8s   Time    : %8s   Pageformat: %4s  <<", dddate(), ddtime(),
               g_control.page_fmt);
  std::fprintf(out, "\n <<  Vectors : %-10d Warnings: %-8d   Fileformat: %4s  <<", g_ivray.vector_count,
               g_ivray.warn_count, g_control.file_fmt);
  if (flag != 10) protocol_line(out, "Metafile: ", flag != 0 ? g_control.meta_name : "");
  if (flag > 9) protocol_line(out, "Err-file: ", g_control.err_name);
  std::fprintf(out, "\n %s\n", border);
  std::fprintf(out, "\n");
  std::fflush(out);
}

void velfin() {
  if (jqqlev(1, 3, "velfin") != 0) return;
  qqstate();
  // The hidden-line filter ends with the run; the horizons stay allocated.
  g_ivray.hidline_active = 0;
  g_ivray.hid_mode = 0;
  // A 3-D axis system, or an axis plane inside it, left open ends too:
  // the next run draws in page coordinates again.
  g_ivray.grf3d_2d = 0;
  g_ivray.plane_ended = 0;
  g_ivray.graf3d_active = 0;
  // The labelled contour pen forgets the direction of the run's last line.
  g_xvray.con_prev_angle = 0.0f;
  zbuffer_close();       // so does a z-buffer the program left open
  pixel_access_close();  // a program's open pixel access ends with the run
  const int code = g_ivray.device;
  const DeviceCode &device = qqdrow(code);
  int flag = device.entries->close ? device.entries->close(code) : 1;

  if (device.caps & kCapLineBuffer) {
    // A file that could not be created, or whose writing failed, is not
    // named in the protocol.
    if ((device.caps & kCapOwnFile) && !g_control.meta_file) flag = 0;
    if (device.caps & kCapBuffered) qqbfend();
    if (!close_output() && flag != 0) {
      warnin(36);
      flag = 0;
    }
    qqbfre();
  }
  qqnout(flag != 0);

  g_ivray.level = 0;
  g_ivray.plotfile_state = 1;
  g_ivray.meta_last_cmd = 0;
  g_ivray.poly_count = 0;
  g_ivray.pen_resume = 0;
  g_xvray.plot_scale = g_xvray.plot_scale_set;
  vellog("c");

  if (device.entries->finish) device.entries->finish(code);

  FILE *err = g_control.err_file;
  if (err && err != stdout) {
    if (g_ivray.msg_unit == 17) {
      g_ivray.msg_unit = 6;
      g_control.msg_file = stdout;
    }
    if (close_warning_file(err)) flag += 10;
  }
  dprcol(flag);
  // A stream the program gave to unit served this run only: from here on
  // the messages go to standard output (still off when unit switched them
  // off), so that the program may close its stream.
  if (g_ivray.msg_unit == 1) g_ivray.msg_unit = 6;
  g_control.msg_file = stdout;
}

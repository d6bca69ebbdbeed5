// velini: opens the library, the device and the output file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/checks.h"
#include "core/files.h"
#include "core/records.h"
#include "core/util.h"
#include "devices/devtable.h"
#include "devices/outbuf.h"
#include "options/resall.h"
#include "output/lifecycle.h"
#include "velkor.h"

namespace {

// The setfil name, kept for every later run of the process.
char kept_name[kNameLen + 1];

[[noreturn]] void stop_no_memory() {
  warnin(53);
  std::fflush(nullptr);
  std::exit(1);
}

void open_line_buffer() {
  if (!qqbfal()) stop_no_memory();
}

void warning_file_setup() {
  const bool needed = g_ivray.win_app == 1 || g_ivray.err_device == 1 || g_control.meta_file == stdout;
  g_control.err_file = stdout;
  if (!needed) return;
  if (g_ivray.errfile_named != 1) qqcopy(g_control.err_name, "velkor.err", kNameLen);
  if (FILE *f = create_version(g_control.err_name, false)) {
    // Each warning reaches the file at once: a child the program forks and
    // ends with exit holds no copy of them to write again.
    std::setvbuf(f, nullptr, _IONBF, 0);
    g_control.err_file = f;
  }
}

}  // namespace

void defvar() {
  g_ivray.axis_len_x_def = static_cast<int>((g_ivray.page_w + 1) * 2.0 / 3.0 + 0.5);
  g_ivray.axis_len_y_def = static_cast<int>((g_ivray.page_h + 1) * 2.0 / 3.0 + 0.5);
  g_ivray.axis_pos_x_def = (g_ivray.page_w - g_ivray.axis_len_x_def) / 2;
  g_ivray.axis_pos_y_def = g_ivray.page_h - 300;
}

void veli02(int code) {
  if (qqdrow(code).caps & kCapStdout) {
    open_line_buffer();
    g_control.meta_file = stdout;
    return;
  }
  if (g_ivray.outfile_state == 1) {
    qqcopy(kept_name, g_control.meta_name, kNameLen);
    g_ivray.outfile_state = 2;
  } else if (g_ivray.outfile_state == 2) {
    qqcopy(g_control.meta_name, kept_name, kNameLen);
  } else {
    const char *ext = qqdext(code);
    char name[kNameLen + 1];
    std::snprintf(name, sizeof name, "velkor%s%s", *ext ? "." : "", ext);
    qqcopy(g_control.meta_name, name, kNameLen);
  }
  open_line_buffer();
  if (qqdrow(code).caps & kCapOwnFile) {
    g_control.meta_file = create_version(g_control.meta_name, qqdrow(code).caps & kCapRecords);
    // The line buffer collects the finished lines in large blocks itself.
    if (g_control.meta_file) std::setvbuf(g_control.meta_file, nullptr, _IONBF, 0);
  }
}

void velini() {
  if (jqqlev(0, 0, "velini") != 0) return;
  qqmemstop();
  g_ivray.level = 1;
  g_ivray.vector_count = 0;
  g_ivray.warn_count = 0;
  g_ivray.plotfile_state = 0;
  g_ivray.poly_count = 0;
  g_ivray.pen_resume = 0;
  // A legend of an earlier run is not this run's: none is open until the
  // run calls legini, no room is kept free for the size it measured, and
  // its entries are blank as in a fresh process.
  g_legend = VelLegend{};
  g_ivray.leg_initialised = 0;
  g_ivray.leg_maxchars = 0;
  g_ivray.leg_max_w = 0;
  g_ivray.leg_max_h = 0;
  if (g_ivray.device == 0) qqddef();
  g_ivray.hwfont_sys = 0;
  vellog("c");
  defvar();
  g_control.meta_file = nullptr;
  g_xvray.plot_scale_set = g_xvray.plot_scale;
  const int code = g_ivray.device;
  // The output file and line buffer, then the device's own opening: its
  // scale and the file header.
  if (qqdrow(code).caps & kCapLineBuffer) veli02(code);
  if (const auto open = qqdrow(code).entries->open) open(code);
  warning_file_setup();
  resall();
}

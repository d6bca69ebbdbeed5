// velini: opens the library, the device and the output file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/checks.h"
#include "core/files.h"
#include "core/records.h"
#include "core/util.h"
#include "devices/cgm.h"
#include "devices/gkskor.h"
#include "devices/outbuf.h"
#include "devices/postscript.h"
#include "devices/raster.h"
#include "devices/x11.h"
#include "options/resall.h"
#include "output/devtab.h"
#include "output/lifecycle.h"
#include "velkor.h"

namespace {

// The setfil name, kept for every later run of the process.
char kept_name[kNameLen + 1];

// Page extent as the device sees it: exchanged for a turned page.
void extent(double &ex, double &ey) {
  ex = g_ivray.page_w;
  ey = g_ivray.page_h;
  if (g_ivray.page_orient == 1) std::swap(ex, ey);
}

// The DOWN scale mode keeps a small page from being enlarged.
void cap_scale(double cap) {
  if (g_ivray.scale_mode == 0) g_xvray.dev_scale = static_cast<float>(std::min<double>(g_xvray.dev_scale, cap));
}

// Screen windows, raster devices and the applet fit the page into their
// pixel size.
void pixel_scale() {
  double ex, ey;
  extent(ex, ey);
  const double w = g_ivray.win_w - 1.0, h = g_ivray.win_h - 1.0;
  g_xvray.dev_scale = static_cast<float>(std::min(w / ex, h / ey));
  cap_scale((ex > ey ? w : h) * g_xvray.plot_scale / 2969.0);
}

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
  if (gfilnn(g_control.err_name) != 0) return;
  if (FILE *f = qqopnw(g_control.err_name, false)) g_control.err_file = f;
}

}  // namespace

void defvar() {
  g_ivray.axis_len_x_def = static_cast<int>((g_ivray.page_w + 1) * 2.0 / 3.0 + 0.5);
  g_ivray.axis_len_y_def = static_cast<int>((g_ivray.page_h + 1) * 2.0 / 3.0 + 0.5);
  g_ivray.axis_pos_x_def = (g_ivray.page_w - g_ivray.axis_len_x_def) / 2;
  g_ivray.axis_pos_y_def = g_ivray.page_h - 300;
}

void veli01(int code) {
  for (int &open : g_control.win_open) open = 0;
  g_ivray.cur_window = code == 80 ? 1 : code - 74;
  if (g_ivray.cur_window < 1 || g_ivray.cur_window > 5) g_ivray.cur_window = 1;
  g_control.win_open[g_ivray.cur_window - 1] = 1;
  // The driver opens the display and the window and leaves the drawing
  // area's size in win_w, win_h.
  int pw = g_ivray.page_w, ph = g_ivray.page_h;
  if (g_ivray.page_orient == 1) std::swap(pw, ph);
  qqwini(&code, &pw, &ph, &g_ivray.win_mode, &g_ivray.win_x, &g_ivray.win_y, &g_ivray.win_w,
         &g_ivray.win_h, &g_ivray.bits_per_pixel, &g_ivray.color_mode, &g_ivray.x11_store,
         &g_ivray.screen_mode);
  pixel_scale();
}

void veli02(int code) {
  if (code == 101 || code == 103) {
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
  if (code <= 600 || code == 701) {
    if (gfilnn(g_control.meta_name) == 0) g_control.meta_file = qqopnw(g_control.meta_name, code == 211);
  }
}

void veli03(int code) {
  const double pw = g_ivray.page_w, ph = g_ivray.page_h;
  const double ps = g_xvray.plot_scale;
  const bool land = ph < pw;
  double ex, ey;
  extent(ex, ey);
  if (code > 100 && code <= 161) {
    g_control.tek_state[0] = 29;
    // Tektronix encoder: reset here, then the terminal start (LN03 start on 161).
  }
  if (code == 101 || code == 103 || code == 151) {
    g_xvray.dev_scale = static_cast<float>(std::min(1023.0 / ex, 791.0 / ey));
    cap_scale((ex > ey ? 1023.0 : 791.0) * ps / 2969.0);
  } else if (code == 161) {
    g_xvray.dev_scale = static_cast<float>(land ? std::min(4095.0 / pw, 3071.0 / ph) : std::min(3071.0 / pw, 4095.0 / ph));
    cap_scale(land ? 4095.0 * ps / 2969.0 : 3071.0 * ps / 2099.0);
  } else if (code == 201) {
    g_xvray.dev_scale = static_cast<float>(1.0 / std::max(pw, ph));
    gksini();
  } else if (code == 211) {
    g_xvray.dev_scale = static_cast<float>(2.0 * ps);
    inicgm(2);
  } else if (code == 301) {
    g_xvray.dev_scale = static_cast<float>(land ? std::min(3390.0 / pw, 2362.0 / ph) : std::min(2362.0 / pw, 3390.0 / ph));
    cap_scale(300.0 * ps / 254.0);
    // Kyocera: the printer start.
  } else if (code == 401) {
    g_xvray.dev_scale = static_cast<float>(4.0 * ps);
    cap_scale(4.0 * ps);
    // HPGL: the " SP1;" line.
  } else if (code >= 402 && code <= 405) {
    static constexpr double kPlotter[4][2] = {{7600, 10870}, {10870, 15970}, {13440, 21360}, {21360, 30280}};
    const double a = kPlotter[code - 402][0], b = kPlotter[code - 402][1];
    g_xvray.dev_scale = static_cast<float>(std::min(a / std::min(pw, ph), b / std::max(pw, ph)));
    cap_scale(4.0 * ps);
    // HPGL: the " SP1;" line.
  } else if (code == 501 || code == 502) {
    const bool fixed = g_ivray.hwpage_set == 1;
    const double a = fixed ? 2.0 * g_ivray.hwpage_w : 3900.0;
    const double b = fixed ? 2.0 * g_ivray.hwpage_h : 5600.0;
    double h = (land && g_ivray.page_orient != 2) ? std::min(a / ph, b / pw) : std::min(a / pw, b / ph);
    if (g_ivray.scale_mode == 0) h = std::min(h, 2.0 * ps);
    g_xvray.dev_scale = fixed ? static_cast<float>(h) : 1.8571428f;
    // The effective factor of this run; velfin gives the program its own back.
    g_xvray.plot_scale = static_cast<float>(h / g_xvray.dev_scale);
    inipsc(g_control.meta_file);
  } else if (code >= 601 && code <= 603) {
    int pw_i = static_cast<int>(ex), ph_i = static_cast<int>(ey);
    qqvini(&pw_i, &ph_i, &g_ivray.win_w, &g_ivray.win_h, &g_ivray.win_mode);
    pixel_scale();
  } else if (code == 701) {
    if (g_ivray.win_mode == 0) {
      g_ivray.win_w = land ? 853 : 603;
      g_ivray.win_h = land ? 603 : 853;
    }
    pixel_scale();
    // Applet writer: the Java applet header.
  }
}

void velini() {
  if (jqqlev(0, 0, "velini") != 0) return;
  g_ivray.level = 1;
  g_ivray.vector_count = 0;
  g_ivray.warn_count = 0;
  g_ivray.plotfile_state = 0;
  g_ivray.poly_count = 0;
  if (g_ivray.device == 0) {
    g_ivray.device = 201;
    qqcopy(g_control.file_fmt, "GKSK", kFmtLen);
  }
  g_ivray.hwfont_sys = 0;
  vellog("c");
  defvar();
  g_control.meta_file = nullptr;
  g_xvray.plot_scale_set = g_xvray.plot_scale;
  const int code = g_ivray.device;
  if (code <= 100) {
    veli01(code);
  } else {
    veli02(code);
    veli03(code);
  }
  warning_file_setup();
  resall();
}

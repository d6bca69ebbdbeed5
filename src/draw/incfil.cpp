// incfil: draws a picture that an earlier run wrote as a GKSKOR or CGM file
// into the current page, in the filbox box or the whole page, keeping its
// proportions. The file is read twice: a first pass checks it whole (and
// finds the extent of a CGM picture), so that a damaged file draws nothing;
// the second pass sends its lines straight to the output funnel.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/checks.h"
#include "core/files.h"
#include "core/records.h"
#include "devices/metafile_read.h"
#include "draw/frame.h"
#include "output/dispatch.h"
#include "velkor.h"

namespace {

// Where the picture goes: s picture units to plot units, placed at the
// upper left corner of the box; h is the picture's height.
struct Placement {
  double s, h, bx, by;
  bool colours;
};

void draw_op(const MetaOp &op, void *ctx) {
  const Placement &p = *static_cast<const Placement *>(ctx);
  if (op.kind == 1) {
    if (p.colours) qqcolr(op.colour);
    return;
  }
  xjdraw(static_cast<float>(op.x * p.s + p.bx), static_cast<float>(p.h * p.s + p.by - op.y * p.s), op.kind);
}

// Opens a regular file for reading without blocking on a FIFO or device;
// the output file of the run itself is refused.
FILE *open_include(const std::string &name) {
  const int fd = keep_off_standard(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd < 0) return nullptr;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  FILE *out = g_control.meta_file;
  struct stat ost;
  if (ok && out && out != stdout && fstat(fileno(out), &ost) == 0 && ost.st_dev == st.st_dev &&
      ost.st_ino == st.st_ino)
    ok = false;
  FILE *f = ok ? fdopen(fd, "rb") : nullptr;
  if (!f) ::close(fd);
  return f;
}

}  // namespace

void incfil(const char *file) {
  if (jqqlev(1, 3, "incfil") != 0) return;
  if (!file) {
    warnin(2);
    return;
  }
  std::string name(file);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  FILE *f = open_include(name);
  if (!f) {
    warnin(36);
    return;
  }
  const MetaKind kind = meta_kind(f);
  if (kind == kMetaEmpty || kind == kMetaForeign) {
    std::fclose(f);
    warnin(56);
    return;
  }
  auto scan = [&](MetaEmit emit, void *ctx) {
    return kind == kMetaCgm ? cgm_scan(f, emit, ctx) : gks_scan(f, emit, ctx);
  };
  const MetaScan check = scan(nullptr, nullptr);
  if (check.status != kMetaComplete && check.status != kMetaIncomplete) {
    std::fclose(f);
    // A CGM that ends before END METAFILE stops the program (status 1),
    // like the other fatal stops; nothing of it has been drawn.
    if (check.status == kMetaTruncated) {
      std::fputs(">>>> Unexpected end of CGM file!\n", stdout);
      stop_program();
    }
    warnin(check.status == kMetaReadError ? 36 : 56);
    return;
  }

  double bx = 0.0, by = 0.0, bw = g_ivray.page_w + 1.0, bh = g_ivray.page_h + 1.0;
  if (g_ivray.filbox_on == 1) {
    bx = g_ivray.filbox_x;
    by = g_ivray.filbox_y;
    bw = g_ivray.filbox_w;
    bh = g_ivray.filbox_h;
  }
  qqstate();
  if (g_ivray.frame_thick != 0) {
    dframe(static_cast<int>(bx), static_cast<int>(by), static_cast<int>(bw), static_cast<int>(bh),
           g_ivray.frame_thick, 0.0f);
    qqstate();
  }
  // A CGM picture without a polyline has no extent; only its colours count.
  const double s = check.w > 0.0 && check.h > 0.0 ? std::min(bw / check.w, bh / check.h) : 1.0;
  Placement place{s, check.h, bx, by, g_ivray.filclr_mode != 1};
  const MetaScan drawn = scan(draw_op, &place);
  std::fclose(f);
  if (drawn.status == kMetaIncomplete) {
    std::fputs(" <<<< The GKSKOR file is not complete!\n", stdout);
    std::fflush(stdout);
  }
}

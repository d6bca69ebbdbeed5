// Stand-alone axes: one labelled axis anywhere on the page, drawn with the
// settings of the X or Y axis and without touching the scaling of an open
// axis system.
#include "core/checks.h"
#include "plot/axis.h"
#include "plot/axisdraw.h"
#include "velkor.h"

namespace {

// kind 1 an X axis, 2 a Y axis; scale 0 linear, 1 logarithmic (a, e, org
// and step are then exponents).
void lone_axis(const char *routine, float a, float e, float org, float step, int len,
               const char *name, int side, int nx, int ny, int scale, int kind) {
  if (jqqlev(1, 3, routine) != 0) return;
  if (!name) {
    warnin(2);
    return;
  }
  if (erraxs(a, e, org, step, len, nx, ny) != 0) return;
  daxis(a, e, org, step, len, name, side, nx, ny, scale, kind);
}

}  // namespace

extern "C" {

void xaxis(float a, float e, float org, float step, int len, const char *name, int side, int nx,
           int ny) {
  lone_axis("xaxis", a, e, org, step, len, name, side, nx, ny, 0, 1);
}

void xaxlg(float a, float e, float org, float step, int len, const char *name, int side, int nx,
           int ny) {
  lone_axis("xaxlg", a, e, org, step, len, name, side, nx, ny, 1, 1);
}

void yaxis(float a, float e, float org, float step, int len, const char *name, int side, int nx,
           int ny) {
  lone_axis("yaxis", a, e, org, step, len, name, side, nx, ny, 0, 2);
}

void yaxlg(float a, float e, float org, float step, int len, const char *name, int side, int nx,
           int ny) {
  lone_axis("yaxlg", a, e, org, step, len, name, side, nx, ny, 1, 2);
}

}  // extern "C"

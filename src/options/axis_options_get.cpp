// Getters of the axis system options and of the current axis scaling. They
// report a wrong level and return the values all the same, except getgrf,
// which needs an open axis system.

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "velkor.h"


void getpos(int *nx, int *ny) {
  chkini("getpos");
  if (jqqptrs(nx, ny) != 0) return;
  *nx = g_ivray.axis_pos_x;
  *ny = g_ivray.axis_pos_y;
}

void getor(int *nx, int *ny) {
  chkini("getor");
  if (jqqptrs(nx, ny) != 0) return;
  *nx = g_ivray.origin_x;
  *ny = g_ivray.origin_y;
}

void getlen(int *nx, int *ny, int *nz) {
  chkini("getlen");
  if (jqqptrs(nx, ny, nz) != 0) return;
  *nx = g_ivray.axis_len_x;
  *ny = g_ivray.axis_len_y;
  *nz = g_ivray.axis_len_z;
}

void getscl(int *ix, int *iy, int *iz) {
  chkini("getscl");
  if (jqqptrs(ix, iy, iz) != 0) return;
  *ix = g_ivray.axis_scale_x;
  *iy = g_ivray.axis_scale_y;
  *iz = g_ivray.axis_scale_z;
}

void gettic(int *nx, int *ny, int *nz) {
  chkini("gettic");
  if (jqqptrs(nx, ny, nz) != 0) return;
  *nx = g_ivray.ticks_x;
  *ny = g_ivray.ticks_y;
  *nz = g_ivray.ticks_z;
}

void gettcl(int *nmaj, int *nmin) {
  chkini("gettcl");
  if (jqqptrs(nmaj, nmin) != 0) return;
  *nmaj = g_ivray.tick_len_major;
  *nmin = g_ivray.tick_len_minor;
}

void getclp(int *nx, int *ny, int *nw, int *nh) {
  chkini("getclp");
  if (jqqptrs(nx, ny, nw, nh) != 0) return;
  const VelIvray &iv = g_ivray;
  *nx = iv.clip_x1;
  *ny = iv.clip_y1;
  *nw = iv.clip_x2 - iv.clip_x1 + 1;
  *nh = iv.clip_y2 - iv.clip_y1 + 1;
}

int getgrc() {
  chkini("getgrc");
  return g_ivray.grace_margin;
}

int getaxc() {
  chkini("getaxc");
  return g_ivray.center_mode;
}

void getgrf(float *a, float *e, float *org, float *step, const char *axis) {
  const char c = axis ? upper_ascii(axis[0]) : '\0';
  const VelXvray &xv = g_xvray;
  struct Scaling {
    float lo, hi, lab0, step;
  } s;
  // Level 3 of a 3-D axis system (not a 2-D plane inside it) has its own
  // scaling; otherwise the 2-D or colour axis system's is meant.
  const bool three_d = g_ivray.level == 3 && g_ivray.graf3d_active == 1;
  if (c == 'X') {
    if (jqqlev(2, 3, "getgrf")) return;
    s = three_d ? Scaling{xv.ax3_x_lo, xv.ax3_x_hi, xv.ax3_x_lab0, xv.ax3_x_step}
                : Scaling{xv.ax_x_lo, xv.ax_x_hi, xv.ax_x_lab0, xv.ax_x_step};
  } else if (c == 'Y') {
    if (jqqlev(2, 3, "getgrf")) return;
    s = three_d ? Scaling{xv.ax3_y_lo, xv.ax3_y_hi, xv.ax3_y_lab0, xv.ax3_y_step}
                : Scaling{xv.ax_y_lo, xv.ax_y_hi, xv.ax_y_lab0, xv.ax_y_step};
  } else if (c == 'Z') {
    if (jqqlev(3, 3, "getgrf")) return;
    s = three_d ? Scaling{xv.ax3_z_lo, xv.ax3_z_hi, xv.ax3_z_lab0, xv.ax3_z_step}
                : Scaling{xv.ax_z_lo, xv.ax_z_hi, xv.ax_z_lab0, xv.ax_z_step};
  } else {
    jqqlev(0, 3, "getgrf");  // names the routine for the warning
    if (jqqptr(axis) == 0) warnc1(2, axis);
    return;
  }
  if (jqqptrs(a, e, org, step) != 0) return;
  *a = s.lo;
  *e = s.hi;
  *org = s.lab0;
  *step = s.step;
}

// Containers and the placement of widgets in them: children of a VERT
// container go one below another, of a HORI container side by side, of a
// FORM container where the program put them (swgpos, swgsiz).
#include <algorithm>

#include "core/checks.h"
#include "velkor.h"
#include "widgets/wgstate.h"

namespace wg {

int qqdsat(long long v) { return static_cast<int>(std::clamp(v, -(1LL << 30), 1LL << 30)); }

namespace {

// The newest record before `before` that is a child of container P; -1 when
// there is none. Top containers are nobody's children.
int newest_child(int parent, int before) {
  for (int i = before - 1; i >= 1; --i)
    if (widgts[i].parent == parent && widgts[i].type != kTop) return i;
  return -1;
}

// The room container c takes. Its own size counts only the widgets placed
// in it; the containers made in it hold their widgets themselves, so it
// grows to take them in, and along its own direction also what was placed
// after them (its cursor has moved past them).
void extent(int c, long long &w, long long &h) {
  const Record &r = widgts[c];
  w = r.geom[kGw];
  h = r.geom[kGh];
  bool nested = false;
  for (int i = c + 1; i < nwid; ++i) {
    const Record &d = widgts[i];
    if (d.parent != c || d.type != kBase) continue;
    nested = true;
    long long dw, dh;
    extent(i, dw, dh);
    w = std::max(w, static_cast<long long>(d.geom[kGx]) - r.geom[kGx] + dw);
    h = std::max(h, static_cast<long long>(d.geom[kGy]) - r.geom[kGy] + dh);
  }
  if (nested && r.layout == kVert) h = std::max(h, static_cast<long long>(r.geom[kGcy]) - r.geom[kGy]);
  if (nested && r.layout == kHori) w = std::max(w, static_cast<long long>(r.geom[kGcx]) - r.geom[kGx]);
}

}  // namespace

void qqdadv(int parent, int before, bool spacing) {
  const int s = newest_child(parent, before);
  if (s < 0 || widgts[s].type > kBase) return;
  Record &p = widgts[parent];
  long long w, h;
  extent(s, w, h);
  if (p.layout == kVert)
    p.geom[kGcy] = qqdsat(p.geom[kGcy] + h + (spacing ? n_vspace : 0));
  else if (p.layout == kHori)
    p.geom[kGcx] = qqdsat(p.geom[kGcx] + w + (spacing ? n_hspace : 0));
}

void qqdorg(int parent, int &x, int &y) {
  // A top container's own x, y place its window on the screen; its
  // children are placed relative to its form.
  const Record &p = widgts[parent];
  x = p.type == kTop ? 0 : p.geom[kGx];
  y = p.type == kTop ? 0 : p.geom[kGy];
}

void qqdgpos(const int *parent, int *form) {
  const int pi = *parent;
  Record &p = widgts[pi];
  int x, y;
  nargs = 0;
  *form = p.layout == kForm ? 1 : 0;
  if (*form) {
    qqdorg(pi, x, y);
    x = qqdsat(static_cast<long long>(x) + nxpos);
    y = qqdsat(static_cast<long long>(y) + nypos);
  } else {
    qqdadv(pi, nwid - 1, false);
    x = p.geom[kGcx];
    y = p.geom[kGcy];
  }
  qqdarg(XmNx, qqdxy(qqdsat(static_cast<long long>(x) + nxmrg[0])));
  qqdarg(XmNy, qqdxy(qqdsat(static_cast<long long>(y) + nxmrg[1])));
  if (*form && isizop) {
    qqdarg(XmNwidth, qqddim(nwidth));
    qqdarg(XmNheight, qqddim(nheight));
  } else {
    qqdarg(XmNwidth, qqddim(p.geom[kGw]));
  }
}

void qqdspos(const int *parent, Widget *w) {
  Record &p = widgts[*parent];
  int *g = p.geom;
  long long width, height;
  if (p.layout == kForm) {
    width = nwidth;
    height = nheight;
  } else {
    Dimension h = 0;
    XtVaGetValues(*w, XmNheight, &h, nullptr);
    width = g[kGw];
    height = h;
  }
  const long long lr = static_cast<long long>(nxmrg[0]) + nxmrg[2];
  const long long tb = static_cast<long long>(nxmrg[1]) + nxmrg[3];
  // A FORM container's cursor stays at its corner; its child lies where the
  // program put it, so the window's extent reaches to there.
  const long long x = g[kGcx] + (p.layout == kForm ? nxpos : 0);
  const long long y = g[kGcy] + (p.layout == kForm ? nypos : 0);
  nxmax = std::max(nxmax, qqdsat(width + x + lr));
  nymax = std::max(nymax, qqdsat(height + y + tb));
  switch (p.layout) {
    case kVert:
      g[kGcy] = qqdsat(g[kGcy] + height + n_vspace + tb);
      if (!p.fixed) g[kGh] = qqdsat(g[kGh] + height + n_vspace);
      break;
    case kHori:
      g[kGcx] = qqdsat(g[kGcx] + width + n_hspace + lr);
      if (!p.fixed) {
        g[kGw] = qqdsat(g[kGw] + width + n_hspace);
        // A row is as high as its highest child, so that what follows the
        // row in a VERT container goes below it.
        g[kGh] = std::max(g[kGh], qqdsat(height + n_vspace));
      }
      break;
    default:
      if (!p.fixed) {
        g[kGh] = std::max(g[kGh], qqdsat(static_cast<long long>(nypos) + nheight + n_vspace));
        g[kGw] = std::max(g[kGw], qqdsat(static_cast<long long>(nxpos) + nwidth + n_hspace));
      }
      break;
  }
}

void qqdplace(int index, int height) {
  const int parent = widgts[index].parent;
  int form;
  qqdgpos(&parent, &form);
  if (!form && height > 0) qqdarg(XmNheight, qqddim(height));
}

Widget qqdmake(int index, const char *name, WidgetClass cls) {
  const int parent = widgts[index].parent;
  Widget w = XtCreateManagedWidget(name, cls, wid[parent], args, static_cast<Cardinal>(nargs));
  wid[index] = w;
  qqdspos(&parent, &w);
  return w;
}

void qqdbas(int *id, const int *parent, const char *copt) {
  *id = -1;
  const int j = jwgind("VERT+HORI+FORM", 3, copt, "WGBAS");
  if (j == 0) return;
  const int pi = *parent;
  if (qqdcip(pi, "WGBAS")) return;
  static constexpr Layout kLayouts[3] = {kVert, kHori, kForm};
  const int i = qqdnew(kBase, pi);
  Record &r = widgts[i];
  r.layout = kLayouts[j - 1];
  *id = i + 1;
  if (ixwin == 0) return;

  wid[i] = wid[pi];
  const Record &p = widgts[pi];
  int *g = r.geom;
  if (p.layout == kForm) {
    int ox, oy;
    qqdorg(pi, ox, oy);
    g[kGx] = qqdsat(static_cast<long long>(ox) + nxpos);
    g[kGy] = qqdsat(static_cast<long long>(oy) + nypos);
    g[kGw] = nwidth;
    g[kGh] = nheight;
    r.fixed = 1;
  } else {
    qqdadv(pi, i, true);
    g[kGx] = p.geom[kGcx];
    g[kGy] = p.geom[kGcy];
    g[kGw] = qqdsat(static_cast<long long>(ndchar) * nwchar);
    g[kGh] = 0;
    r.fixed = 0;
  }
  g[kGcx] = g[kGx];
  g[kGcy] = g[kGy];
}

}  // namespace wg

int wgbas(int ip, const char *copt) {
  if (jqqnul(copt, "wgbas") != 0) return -1;
  const int parent = wg::qqdidx(ip);
  int id;
  wg::qqdbas(&id, &parent, copt);
  return id;
}

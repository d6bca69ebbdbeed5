// The collector of shaded contours: while con_collect is 1, the contour pen
// hands the traced lines here instead of drawing them, and every line that
// closes on itself is filled in the current colour.
#include <cmath>
#include <cstddef>
#include <new>
#include <vector>

#include "core/checks.h"
#include "core/records.h"
#include "draw/area.h"
#include "plot/contour.h"
#include "plot/map.h"
#include "plot/map_shade.h"
#include "velkor.h"

namespace {

// Most points collected of one line.
constexpr int kWorkPoints = 2000;

// xwork and ywork in one allocation of 2 * kWorkPoints floats; the count of
// collected points is con_work_state (-1 not allocated, -2 no memory).
std::vector<float> work;
// A point of the line had no place on the page: the line is not filled.
bool broken = false;
// The user points of the line on an azimuthal map, and whether one of
// them lies behind the globe: such a line is filled cut to the visible cap.
std::vector<float> ulon, ulat;
bool hidden = false;
// One of those points lies in front of the globe.
bool front = false;

// Fills a closed line that reaches behind the globe, cut to its visible
// side. A line that winds around a pole closes on the page where longitude
// -180 meets 180 (or 0 meets 360) but not in longitude and latitude. All of
// it in front, its area holds the pole on the side of the map's centre; all
// of it behind, the pole on the far side, and nothing of it can be seen. In
// between, as a plane polygon, it is closed along the centre's pole.
void fill_behind_globe() {
  const size_t n = ulon.size();
  const bool at_pole = std::fabs(ulat.front()) >= 90.0f && std::fabs(ulat.back()) >= 90.0f;
  if (n > 1 && !at_pole && std::fabs(ulon.back() - ulon.front()) > 180.0f) {
    if (!front) return;
    const float pole = g_xvray.map_pole_lat >= 0.0f ? 90.0f : -90.0f;
    const float first = ulon.front(), last = ulon.back();
    ulon.push_back(last);
    ulat.push_back(pole);
    ulon.push_back(first);
    ulat.push_back(pole);
  }
  map_cap_fill(ulon, ulat);
}

// Fills the line collected so far when it is closed, and starts anew.
void flush_line() {
  int &count = g_ivray.con_work_state;
  if (count > 2 && !broken) {
    float *xwork = work.data(), *ywork = work.data() + kWorkPoints;
    const int last = count - 1;
    if (std::fabs(xwork[0] - xwork[last]) < 1.0f && std::fabs(ywork[0] - ywork[last]) < 1.0f) {
      if (hidden)
        fill_behind_globe();
      else
        dareaf(xwork, ywork, count);
    }
  }
  if (count > 0) count = 0;
  broken = false;
  hidden = false;
  front = false;
  ulon.clear();
  ulat.clear();
}

}  // namespace

void contour_collect(float x, float y, int code) {
  int &count = g_ivray.con_work_state;
  if (count == -2) return;
  if (count == -1) {
    try {
      work.assign(2 * static_cast<std::size_t>(kWorkPoints), 0.0f);
    } catch (const std::bad_alloc &) {
      warnin(53);
      count = -2;
      return;
    }
    count = 0;
    broken = false;
    hidden = false;
    front = false;
    ulon.clear();
    ulat.clear();
  }
  if (code == kPenEnd || code == kPenStart) flush_line();
  if (code == kPenEnd) return;
  const float px = x2dpos(x, y), py = y2dpos(x, y);
  if (!std::isfinite(px) || !std::isfinite(py)) {
    broken = true;
    return;
  }
  if (count < kWorkPoints) {
    work[static_cast<std::size_t>(count)] = px;
    work[static_cast<std::size_t>(kWorkPoints + count)] = py;
    ++count;
    if (map_azimuthal(map_projection())) {
      ulon.push_back(x);
      ulat.push_back(y);
      const bool behind = map_behind_globe(x, y);
      hidden = hidden || behind;
      front = front || !behind;
    }
  }
}

void contour_collect_release() {
  std::vector<float>().swap(work);
  std::vector<float>().swap(ulon);
  std::vector<float>().swap(ulat);
  g_ivray.con_work_state = -1;
  broken = false;
  hidden = false;
  front = false;
}

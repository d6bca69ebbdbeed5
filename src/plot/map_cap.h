// Polygons of map points cut to the visible cap of an azimuthal map: the
// points within the visible radius (map_globe_radius) of the projection's
// centre. Inside and outside of a polygon are those of its longitudes and
// latitudes as a plane polygon (even-odd), so that a polygon closed along a
// pole encloses that pole.
#pragma once

#include <vector>

// One closed ring of a clipped polygon in degrees. coast[i] tells whether
// the edge from point i to the next is a piece of the polygon (else it runs
// along the horizon); rim[i] whether point i lies on the horizon.
struct CapRing {
  std::vector<float> lon, lat;
  std::vector<char> coast, rim;
};

// Cuts the polygon (lon[i], lat[i]) to the visible cap. Edges at index
// coast_edges and beyond (edge i runs from point i to point i + 1) are no
// coast. The rings together, filled by the even-odd rule, cover the visible
// part of the polygon: nothing when it lies behind the globe, the whole cap
// when it encloses it.
std::vector<CapRing> map_cap_clip(const std::vector<float> &lon, const std::vector<float> &lat,
                                  int coast_edges);

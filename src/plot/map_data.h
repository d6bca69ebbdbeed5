// Map data files: the outline files of the installation (line form and
// polygon form) and the shoreline files, read as untrusted input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

// Points one polygon of an outline file can hold.
constexpr int kMapPolyCap = 2000;

// Reads count 32-bit big-endian integers into buf, in host order. Returns
// 1 when the file ends before count values were read (buf then holds
// nothing usable), else 0.
int qqgmap(int32_t *buf, int count, FILE *file);

// One copy of the data on a cylindrical map: a longitude shift and a
// latitude mirror (0 none, 1 beyond the south pole, 2 beyond the north).
struct MapCopy {
  float shift;
  int mirror;
};
// The copies the axis ranges of the current map need.
std::vector<MapCopy> map_copies();
// A latitude as the copy draws it.
float map_copy_lat(const MapCopy &c, float lat);

// Draws line-form file n with the map pen, once in the copy c. Returns 0
// when the file could not be opened or was bad (after the warning), else 1.
int mapdta_copy(int n, const MapCopy &c);

// One polygon of a polygon-form file: its number and its points as
// longitude, latitude pairs in degrees. The visitor returns false to end
// the reading.
using MapPolygonVisitor =
    std::function<bool(int number, const std::vector<float> &lon, const std::vector<float> &lat)>;
// Reads polygon-form file n and hands each polygon to visit. Returns 0
// when the file could not be opened, else 1; a truncated file gives
// warning 101 after its last polygon.
int map_polygons(int n, const MapPolygonVisitor &visit);

// Plot coordinates of a map point for filled areas: on an azimuthal globe
// a point beyond the visible radius is brought onto its edge. false when
// the point has no position.
bool map_area_point(float lon, float lat, float &xp, float &yp);

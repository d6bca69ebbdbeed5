// The continents and European countries of the polygon files as areas.
#pragma once

#include <vector>

// Draws the polygons of file 1 taken by selection s (0 all, else the
// polygon number; 5 takes 3 as well), outlined when area_outline is 1 and
// filled when a pattern is set. Clipping to the axis system is on meanwhile.
void map_continents(int s);

// Fills the polygon (lon[i], lat[i]) of an azimuthal map with the current
// pattern, cut to the visible cap of the globe (plot/map_cap.h): the part
// behind the globe, which the projection would put onto its front, is left
// out.
void map_cap_fill(const std::vector<float> &lon, const std::vector<float> &lat);

// The continents and European countries of the polygon files as areas.
#pragma once

// Draws the polygons of file 1 taken by selection s (0 all, else the
// polygon number; 5 takes 3 as well), outlined when area_outline is 1 and
// filled when a pattern is set. Clipping to the axis system is on meanwhile.
void map_continents(int s);

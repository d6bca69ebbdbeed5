// The hidden-line filter: a floating horizon per page column that hides
// whatever is drawn behind the lines drawn before it.
#pragma once

// Hidden-line filter entry. Code 0 creates (on first use, or larger when
// the page has grown) and empties the horizons; code 3 moves the raster
// position to (x, y); code 2 rasterises the line from there to (x, y) and
// hands its visible runs to qqbldr. Page coordinates, rounded by adding 0.5
// and truncating.
void dhline(float x, float y, int code);

// Number of columns the horizons hold (0 while they do not exist); for
// tests and the surface routines.
long long qqhcols();

// Shapes built from ellipses.
#pragma once

// Polygon of an ellipse or elliptic arc around the plot point (nx, ny) with
// semi-axes na, nb, from angle alpha to beta, turned by theta (degrees,
// counter-clockwise on the page); style 1 keeps the current line pattern, 0
// draws solid; close 1 closes an arc through the centre. Outlined when
// area outlines are on.
void elpsln(int nx, int ny, int na, int nb, float alpha, float beta, float theta, int style,
            int close);

// Map axis systems: the projections, the scaling that fits a projection
// into the axis rectangle, the conversion of map points (longitude,
// latitude in degrees) to plot coordinates, and the map pen.
//
// The user-level routines (grafmp, pos2pt, x2dpos, y2dpos, curvmp, xaxmap,
// yaxmap) are declared in velkor.h.
#pragma once

// Projection classes of the projection code.
inline bool map_cylindrical(int p) { return p >= 0 && p <= 9; }
inline bool map_pseudo_cylindrical(int p) { return p >= 10 && p <= 19; }
inline bool map_conic(int p) { return p >= 20 && p <= 29; }
inline bool map_azimuthal(int p) { return p >= 30 && p <= 39; }

// Polar distance in degrees: 90 - lat, or lat + 90 on a conic map of the
// southern hemisphere.
float poldis(float lat);

// Projects (x, y) by the class of the current projection, in place.
// Cylindrical and pseudo-cylindrical: x is the longitude less the central
// meridian, the result the projected (x, y). Conic: the same x; the result
// is the angle and the radius (theta, rho) on the cone. Azimuthal: x is
// the longitude; the result is the page direction A and the radius
// function of the angular distance from the centre.
void pktprj(float &x, float &y);

// The same in double, the form the conversions use.
void map_project(int projection, double x, double lat, double &px, double &py);

// Azimuthal maps: the page direction a (0 right, pi/2 up) and the angular
// distance c (radians) of a map point from the centre of the projection.
void azipxy(double lon, double lat, double &a, double &c);
// The radius function of the current azimuthal projection at distance c.
double aziprj(double c);
// Plot coordinates of an azimuthal direction and distance.
void azipos(double a, double c, double &xp, double &yp);
// True for a point of an azimuthal map farther from the centre than the
// visible radius (map_sph_rad): the map pen draws nothing there, and its
// projection can fall on the visible side (orthographic, gnomonic).
bool map_hidden(double lon, double lat);
// Plot coordinates of an azimuthal direction a and distance c as the map
// pen places them: on a gnomonic map a point at or beyond 90 degrees lies
// at the edge of the plot range in its own direction.
void map_pen_pos(double a, double c, double &x, double &y);
// True for a point of an azimuthal map farther from the centre than the
// radius of the globe's circle (map_globe_radius): shaded areas are cut
// there, to the visible cap.
bool map_behind_globe(double lon, double lat);
// The radius (radians) of the azimuthal globe that fills its circle:
// map_sph_rad, and at most 85 degrees on the gnomonic globe, whose radius
// function grows without bound towards 90 degrees.
double map_globe_radius();

// The projection that map points are converted by: the chosen projection
// while the 2-D scaling is a map's (grafmp), 0 in a plain system (graf).
int map_projection();

// Plot coordinates of a map point in double; not a number when the point
// has none.
void map_point(double lon, double lat, double &xp, double &yp);

// pos2pt of n points (lon[k], lat[k]) into xp[k], yp[k]; the results may
// not overlap the points. Returns how many points have a place on the page
// (both coordinates finite).
int pos2pt_run(const float *lon, const float *lat, float *xp, float *yp, int n);

// The cone constants are computed again at the next conic projection.
void map_cone_reset();

// Checks the ranges of a map axis system; 1 after a warning, else 0.
int errmap(float xa, float xe, float ya, float ye);

// Stores the scaling of the map axis system.
void setxyp(float xa, float xe, float ya, float ye, float xorg, float xstp, float yorg,
            float ystp);

// Circular frame of an azimuthal globe.
void frammp();

// The map pen: a move, a straight or interpolated draw, and one projected
// draw with the clipping of the azimuthal globe.
void movemp(float lon, float lat);
void drawmp(float lon, float lat);
void pjdraw(float lon, float lat);

// Map axes. xcutmp: 1 and the page x (in *x) where meridian lon crosses
// the row ny inside the axis, else 0; ycutmp likewise for parallel lat and
// the column nx.
int xcutmp(float lon, int ny, int *x);
int ycutmp(float lat, int nx, int *y);
// Ticks of a map axis (axis 1 X, 2 Y): at the crossings of their meridians
// or parallels on projected maps.
void mrkxmp(float a, float e, float org, float step, int len, int minor, int major, int ntick,
            int nx, int ny, int tickpos, int axis);
// Labels of a map axis; returns their extent across the axis.
int labxmp(float a, float e, float org, float step, int len, int side, int nx, int ny, int axis);
// One map axis: line, ticks, labels and name in their colours.
void daxmap(float a, float e, float org, float step, int len, const char *name, int side, int nx,
            int ny, int axis);

// Draws line-form outline file n with the map pen.
void mapdta(int n);

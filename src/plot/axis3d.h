// The three-dimensional axis system: the axis box, the view matrix that
// projects box coordinates onto the page, and the 3-D pen that draws
// straight lines between box points, clipped at the box or at the view
// volume.
//
// The user-level routines (graf3d, pos3pt, abs3pt, strt3d, conn3d, box3d,
// ...) are declared in velkor.h; these are the internal ones that the 3-D
// axes, surfaces and the z-buffer share.
#pragma once

// Homogeneous coordinates of a box point: (X, Y, Z, W) = view matrix times
// (x, y, z, 1), in double from the float matrix.
void qqgsc3(float x, float y, float z, double &X, double &Y, double &Z, double &W);
// 0 when the homogeneous point lies inside the view volume
// (-W <= X, Y <= W and 0 <= Z <= W), else 1; a point that is no number
// lies outside.
int qqcsc3(double X, double Y, double Z, double W);
// Region code of each coordinate of a box point: 1 below -length/2, 2
// inside (bounds included), 3 above +length/2 or no number. Returns the
// number of coordinates outside.
int chkvl3(float x, float y, float z, int &ix, int &iy, int &iz);
// Clips the segment between two homogeneous points at the view volume, in
// place. Returns 1 when a part is visible, 0 when none is.
int qqclp3(double &X1, double &Y1, double &Z1, double &W1, double &X2, double &Y2, double &Z2,
           double &W2);

// Cut of the segment p1 p2 with the plane z = c (xycut3), y = c (xzcut3) or
// x = c (yzcut3): the two other coordinates of the cut point. Returns 1,
// leaving them unchanged, when the segment is parallel to the plane and not
// in it, else 0.
int xycut3(const float p1[3], const float p2[3], float c, float &x, float &y);
int xzcut3(const float p1[3], const float p2[3], float c, float &x, float &z);
int yzcut3(const float p1[3], const float p2[3], float c, float &y, float &z);

// The steps of graf3d: the axis limits and user ranges; the view point and
// focus in box coordinates; the view matrix (double precision, stored as
// floats in g_scales.view_mat).
void setpa3(float xa, float xe, float ya, float ye, float za, float ze);
void svuabs(float xa, float xe, float ya, float ye, float za, float ze);
void trfmat(const double view[3], const double focus[3], double up, double half_angle,
            double front, double back, float matrix[4][4]);

// Plot coordinates of homogeneous coordinates (without the page offset);
// false when they have no place on the page (W not positive or not a
// number). Finite results are limited to +-1e6 plot units.
bool qqpl3d(double X, double Y, double W, float &px, float &py);

// The box axes of graf3d, drawn on the planes of the box that face the
// view point.
void grflab(float xa, float xe, float xorg, float xstp, float ya, float ye, float yorg, float ystp,
            float za, float ze, float zorg, float zstp);

// Maps a page point of the open axis plane's two-dimensional axis area
// (page offset included) onto the plane and projects it, in place.
void proj3d(float &x, float &y);

// strt3d to the first box point, conn3d to the others.
void polyl3(const float *x, const float *y, const float *z, int n);
// Lists each point outside the 3-D user ranges on the message stream,
// while check_scale is on.
void chksc3(const float *x, const float *y, const float *z, int n);
// 1 after warning 27 when an array holds a value <= 0 for its logarithmic
// axis (at most one warning), else 0.
int jqqlg3(const float *x, const float *y, const float *z, int n);

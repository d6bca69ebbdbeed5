// Shielding regions: the forms without a level check that the library's own
// objects (texts, symbols, bars, pies, legends) use to register and remove
// their regions. Plot coordinates; auto_shield names the owner.
#pragma once

// shlrec, shlrct, shlpie without the level check. Each returns 1 when the
// region was stored.
int qqslrec(int nx, int ny, int nw, int nh);
int qqslrct(int nx, int ny, int nw, int nh, float angle);
int qqslpie(int nx, int ny, int nr, float alpha, float beta);
// shlres without the level check: removes the n program regions registered
// last.
void qqslres(int n);
// The modes of shield, in the order of its keywords.
enum ShieldMode { kShieldOn = 1, kShieldOff, kShieldVisible, kShieldHidden, kShieldDelete,
                  kShieldReset };

// What shield does for owner 1..5 (texts, symbols, bars, pies, legends)
// with mode 1..6 (ON, OFF, VIS, NOVI, DELE, RESE).
void qqshown(int owner, int mode);

// Intersection of the line through (x1, y1) at angle a1 with the line
// through (x2, y2) at angle a2 (radians, counter-clockwise on the page).
// Returns 0 when the angles differ by less than 0.001 or both lines are
// vertical.
int qqcut1(double x1, double y1, double x2, double y2, double a1, double a2, double &xs,
           double &ys);

// The outline of the polygon (page coordinates) offset by d to the left of
// the direction its vertices run, drawn as a closed line.
void qqbl08(const float *x, const float *y, int n, float d);

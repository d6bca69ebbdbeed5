/*
 * velkor: scientific plotting library (libvelf90.so.7).
 *
 * The user-level routines, callable from C99 and C++. A program opens the
 * library with velini, draws, and closes it with velfin; routines called in
 * the wrong phase print a numbered warning and do nothing.
 *
 * Every user-level routine is declared below with VELAPI, one per line;
 * the export check of the build reads these lines.
 */
#ifndef VELKOR_H
#define VELKOR_H

#if defined(VELKOR_BUILD)
#define VELAPI __attribute__((visibility("default")))
#else
#define VELAPI
#endif

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- strings, bytes and sorting ---- */
VELAPI void upstr(char *s);
VELAPI int trmlen(const char *s);
VELAPI void swapi2(short *a, int n);
VELAPI void swapi4(int *a, int n);
VELAPI short bitsi2(int n, short v, int s1, short base, int s2);
VELAPI int bitsi4(int n, int v, int s1, int base, int s2);
VELAPI void sortr1(float *a, int n, const char *order);
VELAPI void sortr2(float *x, float *y, int n, const char *order);
/* string copies of the Fortran entries (docs/fortran.md) */
VELAPI int qqwrcp(char *dst, const char *src, int limit, int len);
VELAPI int qqfocp(char *dst, const char *src, int len);

/* ---- life cycle: device, page, start and end ---- */
VELAPI void metafl(const char *keyword);
VELAPI void setpag(const char *name);
VELAPI void velini(void);
VELAPI void velfin(void);
VELAPI void vellog(const char *text);
VELAPI float getver(void);
VELAPI int getplv(void);
VELAPI const char *dddate(void);
VELAPI const char *ddtime(void);

/* ---- output: colour, moves and draws, erasing, pages ---- */
VELAPI void setclr(int n);
VELAPI void xjdraw(float x, float y, int cmd);
VELAPI void xmove(float x, float y);
VELAPI void xdraw(float x, float y);
VELAPI void erase(void);
VELAPI void sendbf(void);
VELAPI void newpag(void);
VELAPI void cmap(void);
VELAPI void sendok(void);
VELAPI int qqdisk(char *name, int size);

/* ---- device, page, window, file and message options ---- */
VELAPI void page(int nw, int nh);
VELAPI void pagmod(const char *keyword);
VELAPI void sclfac(float x);
VELAPI void sclmod(const char *keyword);
VELAPI void hwpage(int nw, int nh);
VELAPI void hworig(int nx, int ny);
VELAPI void scrmod(const char *keyword);
VELAPI void clrmod(const char *keyword);
VELAPI void x11mod(const char *keyword);
VELAPI void window(int nx, int ny, int nw, int nh);
VELAPI void winsiz(int nw, int nh);
VELAPI void winmod(const char *keyword);
VELAPI void winapp(const char *keyword);
VELAPI void errdev(const char *keyword);
VELAPI void errfil(const char *name);
VELAPI void filmod(const char *keyword);
VELAPI void setfil(const char *name);
VELAPI void unit(FILE *stream);
VELAPI int getlev(void);
VELAPI void getpag(int *nw, int *nh);
VELAPI void getwin(int *nx, int *ny, int *nw, int *nh);
VELAPI const char *getfil(void);
VELAPI const char *getmfl(void);
VELAPI FILE *getuni(void);

/* ---- defaults and reset ---- */
VELAPI void reset(const char *key);
VELAPI void resatt(void);

/* ---- line styles and line attributes ---- */
VELAPI void solid(void);
VELAPI void dot(void);
VELAPI void dash(void);
VELAPI void chndsh(void);
VELAPI void chndot(void);
VELAPI void dashm(void);
VELAPI void dotl(void);
VELAPI void dashl(void);
VELAPI void lintyp(int n);
VELAPI void myline(const int *values, int n);
VELAPI void linwid(int n);
VELAPI void penwid(float x);
VELAPI void lncap(const char *cap);
VELAPI void lnjoin(const char *join);
VELAPI void lnmlt(float x);

/* ---- fonts ---- */
VELAPI void velalf(void);
VELAPI void complx(void);
VELAPI void simplx(void);
VELAPI void duplx(void);
VELAPI void triplx(void);
VELAPI void gothic(void);
VELAPI void helve(void);
VELAPI void helves(void);
VELAPI void helvet(void);
VELAPI void serif(void);

/* ---- device fonts ---- */
VELAPI void psfont(const char *name);
VELAPI void hwfont(void);
VELAPI void winfnt(const char *name);
VELAPI void x11fnt(const char *name);
VELAPI void qqchar(void);

/* ---- text strings ---- */
VELAPI void messag(const char *text, int nx, int ny);
VELAPI void rlmess(const char *text, float x, float y);
VELAPI int nlmess(const char *text);
VELAPI void angle(int n);
VELAPI void height(int n);

/* ---- colour tables and colour conversions ---- */
VELAPI void setvlt(const char *name);
VELAPI void myvlt(const float *r, const float *g, const float *b, int n);
VELAPI void setind(int i, float r, float g, float b);
VELAPI void getind(int i, float *r, float *g, float *b);
VELAPI const char *getvlt(void);
VELAPI void setrgb(float r, float g, float b);
VELAPI void getrgb(float *r, float *g, float *b);
VELAPI void revscr(void);
VELAPI void color(const char *name);
VELAPI void hsvrgb(float h, float s, float v, float *r, float *g, float *b);
VELAPI void rgbhsv(float r, float g, float b, float *h, float *s, float *v);
VELAPI void colran(int nlo, int nhi);
VELAPI void getran(int *nlo, int *nhi);

/* ---- 2-D axis system and user coordinates ---- */
VELAPI void graf(float xa, float xe, float xorg, float xstp, float ya, float ye, float yorg, float ystp);
VELAPI void endgrf(void);
VELAPI float xposn(float x);
VELAPI float yposn(float y);
VELAPI int nxposn(float x);
VELAPI int nyposn(float y);
VELAPI void trfrel(float *x, float *y, int n);
VELAPI void rlstrt(float x, float y);
VELAPI void rlconn(float x, float y);
VELAPI float xinvrs(int nx);
VELAPI float yinvrs(int ny);

/* ---- axis system options ---- */
VELAPI void setscl(const float *ray, int n, const char *selector);
VELAPI void nochek(void);
VELAPI void axspos(int nx, int ny);
VELAPI void axsorg(int nx, int ny);
VELAPI void axslen(int nx, int ny);
VELAPI void ax3len(int nx, int ny, int nz);
VELAPI void origin(int nx, int ny);
VELAPI void center(void);
VELAPI void axstyp(const char *keyword);
VELAPI void ax2grf(void);
VELAPI void nograf(void);
VELAPI void setgrf(const char *c1, const char *c2, const char *c3, const char *c4);
VELAPI void noline(const char *selector);
VELAPI void axends(const char *keyword, const char *selector);
VELAPI void frame(int n);
VELAPI void grace(int n);
VELAPI void axsscl(const char *keyword, const char *selector);
VELAPI void scale(const char *keyword, const char *selector);
VELAPI void neglog(float x);
VELAPI void logtic(const char *keyword);
VELAPI void ticks(int n, const char *selector);
VELAPI void ticlen(int nmaj, int nmin);
VELAPI void ticpos(const char *keyword, const char *selector);
VELAPI void axclrs(int n, const char *keyword, const char *selector);
VELAPI void clpbor(const char *keyword);
VELAPI void clpwin(int nx, int ny, int nw, int nh);
VELAPI void getpos(int *nx, int *ny);
VELAPI void getor(int *nx, int *ny);
VELAPI void getlen(int *nx, int *ny, int *nz);
VELAPI void getscl(int *ix, int *iy, int *iz);
VELAPI void gettic(int *nx, int *ny, int *nz);
VELAPI void gettcl(int *nmaj, int *nmin);
VELAPI void getclp(int *nx, int *ny, int *nw, int *nh);
VELAPI int getgrc(void);
VELAPI int getaxc(void);
VELAPI void getgrf(float *a, float *e, float *org, float *step, const char *axis);

/* ---- pen: lines in plot coordinates ---- */
VELAPI void strtpt(float x, float y);
VELAPI void connpt(float x, float y);
VELAPI void line(int nx1, int ny1, int nx2, int ny2);
VELAPI void rline(float x1, float y1, float x2, float y2);
VELAPI void pagera(void);

/* ---- pixels, raster files and TIFF files ---- */
VELAPI void imgini(void);
VELAPI void imgfin(void);
VELAPI void wpixel(int x, int y, int c);
VELAPI void wpixls(const unsigned char *array, int x, int y, int w, int h);
VELAPI void wpxrow(const unsigned char *array, int x, int y, int n);
VELAPI void rpixel(int x, int y, int *c);
VELAPI void rpixls(unsigned char *array, int x, int y, int w, int h);
VELAPI void rpxrow(unsigned char *array, int x, int y, int n);
VELAPI void rimage(const char *file);
VELAPI void wimage(const char *file);
VELAPI void rtiff(const char *file);
VELAPI void wtiff(const char *file);
VELAPI void tiforg(int nx, int ny);
VELAPI void tifwin(int nx, int ny, int w, int h);

/* ---- curves, error bars, shaded curves, histograms, statistics, splines ---- */
VELAPI void curve(const float *x, const float *y, int n);
VELAPI void chnatt(void);
VELAPI void errbar(const float *x, const float *y, const float *e1, const float *e2, int n);
VELAPI void shdcrv(const float *xa, const float *ya, int na, const float *xb, const float *yb, int nb);
VELAPI void histog(const float *x, int n, float *xh, float *yh, int *nh);
VELAPI float moment(const float *x, int n, const char *opt);
VELAPI void bezier(const float *xp, const float *yp, int n, float *xs, float *ys, int m);
VELAPI void spline(const float *x, const float *y, int n, float *xs, float *ys, int *m);

/* ---- curve options ---- */
VELAPI void polcrv(const char *keyword);
VELAPI void splmod(int k, int n);
VELAPI void incmrk(int n);
VELAPI void marker(int n);
VELAPI void thkcrv(int n);
VELAPI void gapcrv(float x);
VELAPI void chncrv(const char *keyword);
VELAPI void inccrv(int n);
VELAPI void lincyc(int i, int n);
VELAPI void clrcyc(int i, int n);
VELAPI void patcyc(int i, int n);
VELAPI void noarln(void);
VELAPI void circsp(int n);
VELAPI int getclr(void);
VELAPI int getlin(void);
VELAPI int gettyp(void);
VELAPI int getpat(void);

/* ---- bar and pie options ---- */
VELAPI void barwth(float x);
VELAPI void bargrp(int n, float x);
VELAPI void barpos(const char *keyword);
VELAPI void bartyp(const char *keyword);
VELAPI void pieexp(void);
VELAPI void chnpie(const char *keyword);
VELAPI void pielab(const char *text, const char *keyword);
VELAPI void pievec(int n, const char *keyword);

/* ---- legend options ---- */
VELAPI void legclr(void);
VELAPI void mixleg(void);
VELAPI void legtit(const char *text);
VELAPI void legpos(int nx, int ny);
VELAPI void legopt(float x1, float x2, float x3);
VELAPI void legpat(int ilt, int ith, int isym, int iclr, int ipat, int ilin);

/* ---- legend ---- */
/* legini clears the first character of cbuf, which holds nlin lines of
   nmaxln characters each, without terminators. */
VELAPI void legini(char *cbuf, int nlin, int nmaxln);
/* leglin copies text into line i of cbuf, padded with blanks; legend,
   nxlegn and nylegn read only the lines leglin filled. */
VELAPI void leglin(char *cbuf, const char *text, int i);
VELAPI void legend(const char *cbuf, int ncor);
VELAPI int nxlegn(const char *cbuf);
VELAPI int nylegn(const char *cbuf);

/* ---- bar graphs and pie charts ---- */
/* bars, vbars and hbars overwrite the positions or start values in the
   caller's arrays when barpos asks for bars at the labels or the axis. */
VELAPI void bars(float *x, float *y1, float *y2, int n);
VELAPI void vbars(float *x, float *y1, float *y2, int n);
VELAPI void hbars(float *x1, float *x2, float *y, int n);
VELAPI void piegrf(const char *cbuf, int nlin, const float *xray, int n);
/* Called by piegrf once per segment; a program defines its own usrpie to
   change radius, offset, direction, label shift and visibility. */
VELAPI void usrpie(int i, float v, float p, int *r, int *e, float *phi, int *dy, int *seg, int *lab);

/* ---- titles, grids, frames and stand-alone axes ---- */
VELAPI void title(void);
VELAPI void grid(int nx, int ny);
VELAPI void grdpol(int nc, int ns);
VELAPI void axgit(void);
VELAPI void xaxgit(void);
VELAPI void yaxgit(void);
VELAPI void cross(void);
VELAPI void xcross(void);
VELAPI void ycross(void);
VELAPI void box2d(void);
VELAPI void xaxis(float a, float e, float org, float step, int len, const char *name, int side, int nx, int ny);
VELAPI void xaxlg(float a, float e, float org, float step, int len, const char *name, int side, int nx, int ny);
VELAPI void yaxis(float a, float e, float org, float step, int len, const char *name, int side, int nx, int ny);
VELAPI void yaxlg(float a, float e, float org, float step, int len, const char *name, int side, int nx, int ny);

/* ---- title, text and symbol options ---- */
VELAPI void titlin(const char *text, int n);
VELAPI void titjus(const char *keyword);
VELAPI void lfttit(void);
VELAPI void titpos(const char *keyword);
VELAPI void htitle(int n);
VELAPI void vkytit(int n);
VELAPI void linesp(float x);
VELAPI void txtjus(const char *keyword);
VELAPI void frmess(int n);
VELAPI void chaang(float x);
VELAPI void chawth(float x);
VELAPI void chaspc(float x);
VELAPI void fixspc(float x);
VELAPI void iangle(int n);
VELAPI void basalf(const char *keyword);
VELAPI void mixalf(void);
VELAPI void setmix(const char *c, const char *keyword);
VELAPI void newmix(void);
VELAPI void setbas(float x);
VELAPI void setexp(float x);
VELAPI void smxalf(const char *keyword, const char *c1, const char *c2, int n);
VELAPI void eushft(const char *keyword, const char *c);
VELAPI void shdcha(void);
VELAPI void chabox(void);
VELAPI void hsymbl(int n);
VELAPI void symrot(float x);
VELAPI int getang(void);
VELAPI int gethgt(void);
VELAPI void getsym(int *nsym, int *nsize);
VELAPI int getcen(void);
VELAPI void getvk(int *nytit, int *nxbar, int *nybar);

/* ---- axis label, number and axis name options ---- */
/* getlab writes each label type name with its terminator: give it buffers
   of at least five characters. digits is a second name of labdig. */
VELAPI void labels(const char *keyword, const char *selector);
VELAPI void labdig(int n, const char *selector);
VELAPI void digits(int n, const char *selector);
VELAPI void intax(void);
VELAPI void labdis(int n, const char *selector);
VELAPI void labpos(const char *keyword, const char *selector);
VELAPI void labtyp(const char *keyword, const char *selector);
VELAPI void labjus(const char *keyword, const char *selector);
VELAPI void labclr(int n, const char *object);
VELAPI void rgtlab(void);
VELAPI void mylab(const char *text, int n, const char *selector);
VELAPI void timopt(void);
VELAPI void numfmt(const char *keyword);
VELAPI void numode(const char *cdec, const char *cgrp, const char *csgn, const char *cfix);
VELAPI void name(const char *text, const char *selector);
VELAPI void namdis(int n, const char *selector);
VELAPI void namjus(const char *keyword, const char *selector);
VELAPI void hname(int n);
VELAPI void rvynam(void);
VELAPI void getdig(int *nx, int *ny, int *nz);
VELAPI void getsp1(int *nx, int *ny, int *nz);
VELAPI void getsp2(int *nx, int *ny, int *nz);
VELAPI void getlab(char *cx, char *cy, char *cz);

/* ---- areas and shading patterns ---- */
VELAPI void mypat(int angle, int type, int density, int cross);
VELAPI void shdpat(int n);
VELAPI void areaf(const int *nx, const int *ny, int n);
VELAPI void rlarea(const float *x, const float *y, int n);

/* ---- shapes ---- */
VELAPI void circle(int nx, int ny, int nr);
VELAPI void ellips(int nx, int ny, int na, int nb);
VELAPI void arcell(int nx, int ny, int na, int nb, float alpha, float beta, float theta);
VELAPI void pie(int nx, int ny, int nr, float alpha, float beta);
VELAPI void rectan(int nx, int ny, int nw, int nh);
VELAPI void rndrec(int nx, int ny, int nw, int nh, int iopt);
VELAPI void recfll(int nx, int ny, int nw, int nh, int ncol);
VELAPI void point(int nx, int ny, int nw, int nh, int ncol);
VELAPI void sector(int nx, int ny, int nr1, int nr2, float alpha, float beta, int ncol);

/* ---- numbers ---- */
/* fcha writes flen(x, ndig) characters and a terminator into buf (at most
   141 characters with 100 decimals); intcha at most 11 and a terminator. */
VELAPI void number(float x, int ndig, int nx, int ny);
VELAPI void rlnumb(float x, int ndig, float xp, float yp);
VELAPI int nlnumb(float x, int ndig);
VELAPI int fcha(float x, int ndig, char *buf);
VELAPI int flen(float x, int ndig);
VELAPI int intcha(int n, char *buf);
VELAPI int intlen(int n);
VELAPI void paghdr(const char *text1, const char *text2, int corner, int dir);

/* ---- shielding regions ---- */
/* Regions of the page that lines drawn later leave free; plot coordinates,
   angles in degrees. shield switches the automatic regions of texts, symbols,
   bars, pies and legends ("MESS", "SYMB", "BARS", "PIE", "LEGE"). */
VELAPI void shlrec(int nx, int ny, int nw, int nh);
VELAPI void shlrct(int nx, int ny, int nw, int nh, float angle);
VELAPI void shlcir(int nx, int ny, int nr);
VELAPI void shlell(int nx, int ny, int na, int nb, float angle);
VELAPI void shlpie(int nx, int ny, int nr, float alpha, float beta);
VELAPI void shlpol(const int *nxray, const int *nyray, int n);
VELAPI void shield(const char *cobj, const char *cmode);
VELAPI void shlvis(int id, const char *copt);
VELAPI void shldel(int id);
VELAPI void shlres(int n);
VELAPI int shlind(void);

/* ---- symbols ---- */
VELAPI void symbol(int n, int nx, int ny);
VELAPI void rlsymb(int n, float x, float y);

/* ---- contour lines ---- */
/* z holds the value of grid point (i, j) at z[i * ny + j]; at most 128000
   points. conpts returns the lines: nlin lines, ilen[k] points of line k,
   one after the other in xc, yc. */
VELAPI void contur(const float *x, int nx, const float *y, int ny, const float *z, float zlev);
VELAPI void conmat(const float *z, int nx, int ny, float zlev);
VELAPI void concrv(const float *x, const float *y, int n, float zlev);
VELAPI void conpts(const float *x, int nx, const float *y, int ny, const float *z, float zlev, float *xc, float *yc, int maxpts, int *ilen, int maxlin, int *nlin);
/* Shaded contours: the bands between the levels zlev[nlev] in the colours
   of the colour scale; shdmod chooses cells (CELL) or polygons (POLY). */
VELAPI void conshd(const float *x, int nx, const float *y, int ny, const float *z, const float *zlev, int nlev);

/* ---- 3-D, surface, colour-plot and contour options ---- */
VELAPI void axis3d(float x, float y, float z);
VELAPI void view3d(float x, float y, float z, const char *keyword);
VELAPI void vfoc3d(float x, float y, float z, const char *keyword);
VELAPI void vup3d(float a);
VELAPI void vang3d(float a);
VELAPI void vclp3d(float front, float back);
VELAPI void clip3d(const char *keyword);
VELAPI void flab3d(void);
VELAPI void nohide(void);
VELAPI void shlsur(void);
VELAPI void survis(const char *keyword);
VELAPI void surmsh(const char *keyword);
VELAPI void surclr(int ctop, int cbot);
VELAPI void sursze(float xa, float xe, float ya, float ye);
VELAPI void shdmod(const char *option, const char *object);
VELAPI void mdfmat(int nx, int ny, float w);
VELAPI void setres(int nx, int ny);
VELAPI void autres(int nx, int ny);
VELAPI void nobar(void);
VELAPI void widbar(int n);
VELAPI void vkxbar(int n);
VELAPI void vkybar(int n);
VELAPI void expzlb(const char *keyword);
VELAPI void nobgd(void);
VELAPI void zscale(float zmin, float zmax);
VELAPI void conlab(const char *text);
VELAPI void conang(float x);
VELAPI void congap(float x);
VELAPI void conmod(float xfac, float xquot);
VELAPI void getres(int *nx, int *ny);
VELAPI int getwid(void);

/* ---- map, logo and transformation options ---- */
VELAPI void projct(const char *keyword);
VELAPI void mappol(float xpol, float ypol);
VELAPI void mapref(float ylower, float yupper);
VELAPI void mapsph(float x);
VELAPI void mapbas(const char *keyword);
VELAPI void maplev(const char *keyword);
VELAPI void mapmod(const char *keyword);
VELAPI void clpmod(const char *keyword);
VELAPI void noclip(void);
VELAPI void zolpos(int nx, int ny);
VELAPI void zolcor(int nx, int ny);
VELAPI void zolsiz(int n);
VELAPI void zolang(float x);
VELAPI void zolclr(int ic1, int ic2);
VELAPI void colzol(int ic1, int ic2);
VELAPI void nofill(void);
VELAPI void btrini(void);
VELAPI void trfres(void);
VELAPI void trfshf(int nx, int ny);
VELAPI void trfscl(float xs, float ys);
VELAPI void trfrot(float a, int nx, int ny);

/* ---- colour axis system and colour plots ---- */
VELAPI void graf3(float xa, float xe, float xorg, float xstp, float ya, float ye, float yorg, float ystp, float za, float ze, float zorg, float zstp);
VELAPI void curve3(const float *x, const float *y, const float *z, int n);
VELAPI void curvx3(const float *x, float y, const float *z, int n);
VELAPI void curvy3(float x, const float *y, const float *z, int n);
VELAPI void crvmat(const float *z, int nx, int ny, int ixp, int iyp);
VELAPI void colray(const float *z, int *ncol, int n);
/* The colour index of a Z value in the current colour scale: the Z range
   maps onto the colour range of colran (1 to 254 by default). Total: values
   below the range give the table's lowest colour, 0 (its highest for a
   descending range), values above it the highest, NaN the lowest. */
VELAPI int nzposn(float z);
VELAPI void zaxis(float a, float b, float org, float step, int nl, const char *name, int it, int ndir, int nx, int ny);
VELAPI void zaxlg(float a, float b, float org, float step, int nl, const char *name, int it, int ndir, int nx, int ny);

/* ---- 3-D axis system, view, projection and clipping ---- */
VELAPI void graf3d(float xa, float xe, float xorg, float xstp, float ya, float ye, float yorg, float ystp, float za, float ze, float zorg, float zstp);
VELAPI void pos3pt(float x, float y, float z, float *xp, float *yp, float *zp);
VELAPI float x3dpos(float x, float y, float z);
VELAPI float y3dpos(float x, float y, float z);
VELAPI float z3dpos(float x, float y, float z);
VELAPI void abs3pt(float x, float y, float z, float *xp, float *yp);
VELAPI float x3dabs(float x, float y, float z);
VELAPI float y3dabs(float x, float y, float z);
VELAPI void rel3pt(float x, float y, float z, float *xp, float *yp);
VELAPI float x3drel(float x, float y, float z);
VELAPI float y3drel(float x, float y, float z);
VELAPI void strt3d(float x, float y, float z);
VELAPI void conn3d(float x, float y, float z);
VELAPI void box3d(void);
VELAPI void vectr3(float x1, float y1, float z1, float x2, float y2, float z2, int ivec);
VELAPI void grfini(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3);
VELAPI void grffin(void);

/* ---- hidden lines, 3-D grids and curves, mesh surfaces and gridding ---- */
/* Matrices hold the value of grid point (i, j) at z[i * ny + j]. surfun
   calls zfun(x, y); surfun_ is its Fortran form, every argument by
   reference, and calls zfun(&x, &y). getmat's imat and wmat are work
   arrays of nx * ny elements. */
VELAPI void hidlin(const char *copt);
VELAPI void grid3d(int nx, int ny, const char *opt);
VELAPI void curv3d(const float *x, const float *y, const float *z, int n);
VELAPI void surfce(const float *x, int nx, const float *y, int ny, const float *z);
VELAPI void surmat(const float *z, int nx, int ny, int ixp, int iyp);
VELAPI void surfun(float (*zfun)(float, float), int ixpts, float xdel, int iypts, float ydel);
VELAPI void surfun_(float (*zfun)(float *, float *), const int *ixpts, const float *xdel, const int *iypts, const float *ydel);
VELAPI void getmat(const float *x, const float *y, const float *z, int n, float *zmat, int nx, int ny, float zval, int *imat, float *wmat);

/* ---- z-buffer and shaded surfaces ---- */
/* zbfini opens the z-buffer on a window or raster device and returns 0, or
   1 (level, device, memory) or 2 (already open); zbffin closes it. zbflin
   and zbftri draw user points into it: zbftri takes three corners and a
   colour per corner. surshd shades the matrix z[i * ny + j]; surfcp shades
   the surface whose user coordinates zfun(p, q, iopt) gives (x for iopt 1,
   y for 2, z for 3); surfcp_ is its Fortran form, every argument by
   reference, and calls zfun(&p, &q, &iopt). shdmod(..., "SURFACE") chooses
   FLAT or SMOOTH. */
VELAPI int zbfini(void);
VELAPI void zbffin(void);
VELAPI void zbflin(float x1, float y1, float z1, float x2, float y2, float z2);
VELAPI void zbftri(const float *x, const float *y, const float *z, const int *ic);
VELAPI void surshd(const float *x, int nx, const float *y, int ny, const float *z);
VELAPI void surfcp(float (*zfun)(float, float, int), float pmin, float pmax, float pstp, float qmin, float qmax, float qstp);
VELAPI void surfcp_(float (*zfun)(const float *, const float *, const int *), const float *pmin, const float *pmax, const float *pstp, const float *qmin, const float *qmax, const float *qstp);

/* ---- arrows ---- */
VELAPI void vector(int nx1, int ny1, int nx2, int ny2, int ivec);
VELAPI void field(const float *x1, const float *y1, const float *x2, const float *y2, int n, int ivec);
VELAPI void rlvec(float x1, float y1, float x2, float y2, int ivec);

/* ---- shapes in user coordinates ---- */
VELAPI void rlcirc(float x, float y, float r);
VELAPI void rlell(float x, float y, float a, float b);
VELAPI void rlarc(float x, float y, float a, float b, float alpha, float beta, float theta);
VELAPI void rlpie(float x, float y, float r, float alpha, float beta);
VELAPI void rlrec(float x, float y, float w, float h);
VELAPI void rlrnd(float x, float y, float w, float h, int iopt);
VELAPI void rlpoin(float x, float y, int nw, int nh, int ncol);
VELAPI void rlsec(float x, float y, float r1, float r2, float alpha, float beta, int ncol);

/* ---- map axis systems and map projections ---- */
VELAPI void grafmp(float xa, float xe, float xorg, float xstp, float ya, float ye, float yorg, float ystp);
VELAPI void pos2pt(float lon, float lat, float *xp, float *yp);
VELAPI float x2dpos(float lon, float lat);
VELAPI float y2dpos(float lon, float lat);
VELAPI void curvmp(const float *x, const float *y, int n);
VELAPI void xaxmap(float a, float e, float org, float step, const char *name, int side, int ny);
VELAPI void yaxmap(float a, float e, float org, float step, const char *name, int side, int nx);

/* ---- map grid, map data and the logo ---- */
VELAPI void gridmp(int ixgrid, int iygrid);
VELAPI void map(const char *area, const char *kind);
VELAPI void world(void);
VELAPI void shdmap(const char *area);
VELAPI void shdeur(const int *ids, const int *patterns, const int *colours, int n);
VELAPI void zolbpl(int corner);

/* ---- dialog widgets: session, layout and basic widgets ---- */
VELAPI int wgini(const char *copt);
VELAPI int wgbas(int ip, const char *copt);
VELAPI int wgfin(void);
VELAPI void swgpop(const char *copt);
VELAPI void swgpos(int nx, int ny);
VELAPI void swgsiz(int nw, int nh);
VELAPI void swgwin(int nx, int ny, int nw, int nh);
VELAPI void swgmrg(int ival, const char *copt);
VELAPI void swgoff(int ival, int idx);
VELAPI void swgmod(const char *copt);
VELAPI void swgtit(const char *ctitle);
VELAPI void swgfnt(const char *cfont);
VELAPI void swgwth(int nchars);
VELAPI int wglab(int ip, const char *clab);
VELAPI int wgbut(int ip, const char *clab, int ival);
VELAPI int wgpbut(int ip, const char *clab);
VELAPI int wgcmd(int ip, const char *clab, const char *ccmd);
VELAPI int wgok(int ip);
VELAPI int wgquit(int ip);
VELAPI int wgtxt(int ip, const char *cstr);
VELAPI int wgltxt(int ip, const char *clab, const char *cstr, int iper);
VELAPI int wgfil(int ip, const char *clab, const char *cfil, const char *cmask);
VELAPI int wgpop(int ip, const char *clab);
VELAPI int wgapp(int ip, const char *clab);
VELAPI void swgjus(const char *copt, const char *cwidget);

/* ---- dialog widgets: choices, item lists, values, callbacks, one-shot dialogs ---- */
VELAPI int wgscl(int ip, const char *clab, float xmin, float xmax, float xval, int ndez);
VELAPI int wglis(int ip, const char *clis, int isel);
VELAPI int wgbox(int ip, const char *clis, int isel);
VELAPI void swgtyp(const char *copt, const char *cwidget);
VELAPI void swgmix(const char *c, const char *copt);
VELAPI int itmcnt(const char *clis);
VELAPI const char *itmstr(const char *clis, int n);
VELAPI void itmcat(char *clis, const char *cstr);
VELAPI int gwgbut(int id);
VELAPI int gwglis(int id);
VELAPI int gwgbox(int id);
VELAPI float gwgscl(int id);
VELAPI void gwgtxt(int id, char *cstr);
VELAPI void gwgfil(int id, char *cfil);
VELAPI void swgbut(int id, int ival);
VELAPI void swglis(int id, int isel);
VELAPI void swgbox(int id, int isel);
VELAPI void swgscl(int id, float xval);
VELAPI void swgtxt(int id, const char *cstr);
VELAPI void swgfil(int id, const char *cfil);
VELAPI void swgcb(int id, void (*routine)(int id, intptr_t data), intptr_t data);
VELAPI void msgbox(const char *cstr);
VELAPI void swghlp(const char *cstr);
VELAPI void dwgmsg(const char *cstr);
VELAPI int dwgbut(const char *cstr, int ival);
VELAPI const char *dwgfil(const char *clab, const char *cfil, const char *cmask);
VELAPI int dwglis(const char *clab, const char *clis, int ilis);
VELAPI const char *dwgtxt(const char *clab, const char *cstr);

/* ---- binary data files, coordinate conversions, date and time ---- */
VELAPI int openfl(const char *file, int unit, int mode);
VELAPI int closfl(int unit);
VELAPI int readfl(int unit, unsigned char *buf, int n);
VELAPI int writfl(int unit, const unsigned char *buf, int n);
VELAPI int skipfl(int unit, int n);
VELAPI int posifl(int unit, int n);
VELAPI int tellfl(int unit);
VELAPI void trfco1(float *a, int n, const char *from, const char *to);
VELAPI void trfco2(float *x, float *y, int n, const char *from, const char *to);
VELAPI void trfco3(float *x, float *y, float *z, int n, const char *from, const char *to);
VELAPI void dattim(char *date, char *time);
VELAPI float amin1(float a, float b);

/* ---- metafile include and print ---- */
VELAPI void incfil(const char *file);
VELAPI void filbox(int nx, int ny, int w, int h);
VELAPI void filclr(const char *keyword);
VELAPI void symfil(const char *device, const char *option);

/* ---- extra windows and window identifiers ---- */
VELAPI void opnwin(int n);
VELAPI void clswin(int n);
VELAPI void selwin(int n);
VELAPI int winid(void);
VELAPI void wintit(const char *title);
VELAPI const char *getdsp(void);
VELAPI int getxid(const char *kind);
VELAPI void setxid(int id, const char *kind);
VELAPI int getbpp(void);

#ifdef __cplusplus
}
#endif

#endif /* VELKOR_H */

// PostScript header, prolog and polylines.
#include "devices/postscript.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/fmtnum.h"
#include "core/records.h"
#include "devices/polyrun.h"
#include "output/dispatch.h"
#include "velkor.h"

namespace {

// PostScript points per device unit; the prolog's procedure cm says the same.
constexpr double kPointsPerUnit = 0.14226378;

// The prolog: the procedures every later record of the file calls. Written
// line by line as they stand; none of them is ever used as a format.
constexpr const char *kProlog[] = {
    "%%EndComments",
    "2 setlinecap 2 setlinejoin",
    "/cm {0.14226378 mul} def /rgb {255 div} def /lc 1 string def",
    "/u  { /y exch cm def /x exch cm def newpath  x y moveto } def",
    "/d  { /y exch cm def /x exch cm def x y lineto } def",
    "/p  { stroke } def",
    "/e { /b exch rgb def /g exch rgb def",
    " /r exch rgb def /v exch cm def /w exch cm def /y exch cm def",
    " /x exch cm def gsave r g b setrgbcolor newpath x y moveto",
    " w y lineto w v lineto x v lineto closepath fill grestore } def",
    "/f { /b exch rgb def /g exch rgb def",
    " /r exch rgb def r g b setrgbcolor } def",
    "/text { /c1 exch def /a exch def /y exch cm def /x exch cm def",
    " /Name exch def gsave x y moveto x y translate a rotate c1 0 gt",
    " { Name stringwidth 2 div neg exch 2 div neg exch rmoveto }",
    " {} ifelse Name show grestore } def /font { /h exch def",
    " /s exch def s findfont h scalefont setfont } def",
    "/c { /a exch def /y exch cm def /x exch cm def /i exch def",
    " gsave x y moveto x y translate a rotate lc 0 i put lc",
    " stringwidth 2 div neg exch 2 div neg exch rmoveto lc show",
    " grestore } def",
    "/sec { /b exch rgb def /g exch rgb def /r exch rgb def",
    " /a2 exch def /a exch def /r2 exch cm def /r1 exch cm def",
    " /y exch cm def /x exch cm def gsave r g b setrgbcolor newpath",
    " x y r1 a a2 arc x y r2 a2 a arcn closepath fill grestore } def",
    "/Reencsmalldict 12 dict def",
    "/ReEncodeSmall",
    "{ Reencsmalldict begin",
    "  /NewCodesAndNames exch def",
    "  /NewFontName exch def",
    "  /BaseFontName exch def",
    "  /BaseFontDict",
    "  BaseFontName findfont def",
    "  /NewFont BaseFontDict",
    "  maxlength dict def",
    "  BaseFontDict",
    "  { exch dup /FID ne",
    "    { dup /Encoding eq",
    "      { exch dup length array copy",
    "        NewFont 3 1 roll put",
    "      }",
    "      { exch NewFont 3 1 roll put",
    "      } ifelse",
    "      }",
    "      {pop pop} ifelse",
    "    } forall",
    "    NewFont",
    "    /FontName NewFontName put",
    "    NewCodesAndNames aload pop",
    "    NewCodesAndNames",
    "    length 2 idiv",
    "    { NewFont /Encoding get",
    "    3 1 roll put  } repeat",
    "    NewFontName NewFont",
    "    definefont pop end } def",
    " /GermanVec [ 8#177 /Adieresis",
    " 8#200 /Odieresis 8#201 /Udieresis 8#202 /adieresis",
    " 8#203 /odieresis 8#204 /udieresis 8#205 /germandbls",
    " 8#206 /Aring     8#207 /Oslash    8#210 /AE",
    " 8#211 /aring     8#212 /oslash    8#213 /ae",
    " 8#214 /Ntilde    8#215 /ntilde    8#216 /Ccedilla",
    " 8#217 /ccedilla  8#220 /Edieresis 8#221 /Idieresis",
    " 8#222 /edieresis 8#223 /idieresis 8#224 /Aacute",
    " 8#225 /Eacute    8#226 /Iacute    8#227 /Oacute",
    " 8#230 /Uacute    8#231 /aacute    8#232 /eacute",
    " 8#233 /iacute    8#234 /oacute    8#235 /uacute",
    " 8#236 /Agrave    8#237 /Egrave    8#240 /Igrave",
    " 8#241 /Ograve    8#242 /Ugrave    8#243 /agrave",
    " 8#244 /egrave    8#245 /igrave    8#246 /ograve",
    " 8#247 /ugrave      8#250 /Acircumflex 8#251 /Ecircumflex",
    " 8#252 /Icircumflex 8#253 /Ocircumflex 8#254 /Ucircumflex",
    " 8#255 /acircumflex 8#256 /ecircumflex 8#257 /icircumflex",
    " 8#260 /ocircumflex 8#261 /ucircumflex ] def",
};

PolylineRun run;         // the polyline being collected

// A landscape page is turned on the PostScript page unless the page
// orientation is fixed (NONE).
bool turned() {
  return g_ivray.page_h < g_ivray.page_w && g_ivray.page_orient != 2;
}

// Device coordinate of a position: v + 0.5 truncated, saturated to 32 bits
// so that no position can wrap.
int32_t round_unit(double v) { return qqdrnd(v, INT32_MIN, INT32_MAX); }

void write_run(const DevicePoint *points, int n) {
  char record[32];
  for (int i = 0; i < n; ++i) {
    const int len = std::snprintf(record, sizeof record, "%5d %5d %c ", points[i].x,
                                  points[i].y, i == 0 ? 'u' : 'd');
    qpsbuf(record, len);
  }
  qpsbuf("p ", 2);
}

}  // namespace

void inipsc(FILE *stream) {
  run.reset();
  if (!stream) return;
  const VelIvray &iv = g_ivray;
  const bool landscape = turned();

  // Page margin in device units.
  long long ma = 150, mb = 200;
  if (iv.hworig_set == 1) {
    ma = 2LL * iv.hworig_x;
    mb = 2LL * iv.hworig_y;
  }
  const double w = landscape ? iv.page_h : iv.page_w;
  const double h = landscape ? iv.page_w : iv.page_h;
  const double extent = static_cast<double>(g_xvray.dev_scale) * g_xvray.plot_scale;
  const double k = kPointsPerUnit;
  const double scale = g_xvray.plot_scale;

  // Numbers go through qqfmtf, which writes a decimal point in any locale.
  std::string text = "%!PS-Adobe-2.0\n";
  text += "%%BoundingBox: ";
  for (double v : {ma * k, mb * k, (w * extent + ma) * k, (h * extent + mb) * k}) {
    text += ' ';
    text += qqfmtf(v, 10, 2);
  }
  text += "\n";
  text += "%%Creator: VELKOR ";
  text += ' ';
  text += qqfmtf(getver(), 4, 1);
  text += landscape ? " L\n" : " P\n";
  text += "%%CreationDate:";
  text += std::string(" ") + dddate() + " , " + ddtime() + "\n";
  for (const char *line : kProlog) {
    text += line;
    text += '\n';
  }

  char origin[64] = "  150 cm   200 cm translate 5 cm setlinewidth";
  if (iv.hworig_set == 1)
    std::snprintf(origin, sizeof origin, "%5lld cm %5lld %s", ma, mb,
                  "cm translate 5 cm setlinewidth");
  text += origin;
  text += ' ';
  text += qqfmtf(scale, 10, 6);
  text += qqfmtf(scale, 10, 6);
  text += " scale\n";

  // Colour PostScript shows the picture on the screen's black background.
  if (iv.device == 502 && iv.screen_mode != 2) {
    const double ds = g_xvray.dev_scale;
    const int32_t ph = round_unit(iv.page_h * ds);
    const int32_t pw = round_unit(iv.page_w * ds);
    char fill[64];
    if (landscape)
      std::snprintf(fill, sizeof fill, "0 0 %d %d 0 0 0 e \n", ph, pw);
    else
      std::snprintf(fill, sizeof fill, "0 %d %d 0 0 0 0 e \n", ph, pw);
    text += fill;
  }
  std::fputs(text.c_str(), stream);
}

void drwpsc(float x, float y, int cmd) {
  run.add(round_unit(x), round_unit(y), cmd, write_run);
}

void finpsc() {
  drwpsc(0.0f, 0.0f, 999);
  qpsbuf("showpage ", 9);
}

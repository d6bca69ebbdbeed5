// The dialog layer's process-wide state: the widget table, the session and
// its levels, the options that shape later windows, and the internal
// routines the widget files share.
//
// The layer reads no plotting record and gives no numbered warning; its
// messages go to standard output as ">>>> ..." (a refused call) or
// "<<<< ..." (a wrong value, identifier or terminal answer).
#pragma once

#include <X11/Intrinsic.h>
#include <Xm/Xm.h>

#include <cstddef>
#include <cstdint>

namespace wg {

constexpr int kMaxWidgets = 200;  // records of all open levels together
constexpr int kMaxLevels = 8;     // nested sessions
constexpr int kMaxArgs = 20;      // toolkit argument pairs per widget
constexpr int kTitleLen = 80;
constexpr int kTextLen = 132;  // text field, file name, command
constexpr int kMaskLen = 80;   // file mask
constexpr int kFontLen = 80;   // font pattern of swgfnt
constexpr int kAnswerLen = 79;  // one terminal answer
constexpr const char *kDefaultFont = "*-Helvetica-Bold-R-Normal--14*1";

// Widget kinds (code 10 is not used).
enum WidgetType : std::uint8_t {
  kTop = 0,      // wgini
  kBase = 1,     // wgbas
  kLabel = 2,    // wglab
  kToggle = 3,   // wgbut
  kPush = 4,     // wgpbut
  kCommand = 5,  // wgcmd
  kList = 6,     // wglis
  kBox = 7,      // wgbox
  kText = 8,     // wgtxt, wgltxt
  kFile = 9,     // wgfil
  kScale = 11,   // wgscl
  kOk = 12,      // wgok
  kQuit = 13,    // wgquit
  kPopup = 14,   // wgpop
  kEntry = 15,   // wgapp
  // A radio box's toggle in X mode: a slot of its own after the box, no
  // widget of the program's; no routine accepts its ID.
  kBoxToggle = 255,
};

// Level of a record whose window has been shown and closed: it belongs to
// no open level any more.
constexpr std::uint8_t kGone = 255;

// Container layouts.
enum Layout : std::uint8_t { kHori = 0, kVert = 1, kForm = 2 };

// Geometry block of a container (pixels): position, size and the cursor
// where the next child goes. A top container's x, y are the window's place
// on the screen.
enum Geometry { kGx = 0, kGy, kGw, kGh, kGcx, kGcy };

// A program's callback, kept untyped: sessions opened from C call it as
// void (int id, intptr_t data), sessions opened from Fortran as
// void (int *id, intptr_t data) (see qqdcall). The data word is
// pointer-sized, so that a program can pass an address in it.
using Callback = void (*)();

// One widget record. The values are kept in typed fields; text, file name,
// mask and command live in storage the record owns (freed by qqdfree when
// the slot is reused).
struct Record {
  std::uint8_t type = 0;
  std::uint8_t layout = 0;  // containers: kHori, kVert, kForm
  std::uint8_t fixed = 0;   // containers: size given, does not grow
  std::uint8_t level = 0;   // session level at creation
  int parent = 0;           // record index of its container (0 for a top)
  int ival = 0;             // toggle state, selected item
  int ival2 = 0;            // number of items (lists, radio boxes), decimals (scales)
  float xval = 0.0f;        // scale value
  char *text = nullptr;     // text, file name or command (kTextLen + 1)
  char *mask = nullptr;     // file mask (kMaskLen + 1)
  int geom[6] = {};         // containers in X mode
  Callback callback = nullptr;
  intptr_t data = 0;        // word passed to the callback
  std::uint8_t calling = 0; // 1 while the callback runs
  long long call_event = 0; // events taken when it was called
};

// --- widget table ---
extern Record widgts[kMaxWidgets];
extern Widget wid[kMaxWidgets];  // the Motif widget of each record
extern Arg args[kMaxArgs];       // filled anew for every widget
extern int nargs;

// --- per level (index = level - 1) ---
extern Widget app[kMaxLevels];        // the level's top-level shell
extern Widget menu_bar[kMaxLevels];
extern Widget menu_pane[kMaxLevels];  // pulldown of the level's "File" menu
extern int ifilop[kMaxLevels];        // 1 once that menu exists
extern int ipidx[kMaxLevels];         // record index of the top container
extern int nwids[kMaxLevels];         // records when the level's wgfin started
extern int ilp[kMaxLevels];           // 1 ends the level's event loop
extern int irun[kMaxLevels];          // 1 while the level's event loop runs
extern int nxmaxs[kMaxLevels], nymaxs[kMaxLevels];  // extent of a shown level

// --- session ---
extern int nwid;    // records in use
extern int nlevel;  // current level 1..8, 0 before the first session
extern int iwgini;  // 0 no session yet, 1 open, 2 the outermost wgfin returned
extern int ixwin;   // 1 X mode, 0 terminal mode
extern int ilang;   // 1 callbacks get values (C), 0 the identifier's address
extern int nxmax, nymax;  // extent of the current level's contents
extern int iwgusr;  // 1 from wgini until wgfin returns, 2 afterwards

// --- options of later windows and widgets ---
extern int iwgmod;  // 0 AUTO, 1 XWIN, 2 ASCI
extern int ndchar;  // default widget width in characters
extern int iposop, nxpos, nypos;     // position of the next window or FORM child
extern int isizop, nwidth, nheight;  // size of the next window or FORM child
extern int nxmrg[4];                 // margins left, top, right, bottom
extern char ctitle[kTitleLen + 1];
extern int iok_pop, iquit_pop, ihelp_pop;
extern char inewln;  // item separator of the widget layer (lists, boxes, dialog texts)
extern int ilistp;   // list variant: 0 AUTO (scrolled above 8 items), 1 SCRO, 2 NOSC
extern int iboxtp;   // radio box orientation: 0 vertical, 1 horizontal
extern int iscltp;   // scale orientation: 1 vertical, 0 horizontal
extern int ilabjs, ibutjs;  // alignment of labels, toggle buttons: 0 left, 1 centre, 2 right

// --- display, font and metrics (X mode) ---
extern XtAppContext app_context;
extern Display *display;
extern char cfont[kFontLen + 1];  // font pattern of the dialogs
extern XmFontList fontListe;      // nullptr when no font could be loaded
extern const char *c_font;        // tag of compound strings
extern int nhchar, nwchar, n_left, n_top, n_vspace, n_hspace;

// --- table and checks (wgtable.cpp) ---
// Record index of a widget identifier (-1 for any identifier below 1).
inline int qqdidx(int id) { return id > 0 ? id - 1 : -1; }
// Matches the first four characters of keyword against n entries of list
// ("VERT+HORI+FORM"); the entry's number from 1, or 0 after the warning.
int jwgind(const char *list, int n, const char *keyword, const char *routine);
// Parent check of the creators; 0 when it passes, else 1 after the message.
int qqdcip(int index, const char *routine);
// Widget identifier check; 0 when it passes, else 1 after the message.
int qqdcid(int index, const char *routine);
// Appends a record (the caller has checked that the table has room) and
// returns its index.
int qqdnew(int type, int parent);
// Common start of the creators that take a parent container: the parent
// check under routine's name, storage of text and mask bytes (0: none),
// then a new record owning it; its index, or -1 after the message.
int qqdleaf(int ip, int type, const char *routine, std::size_t text = 0, std::size_t mask = 0);
// Releases the storage of records from..nwid-1.
void qqdfree(int from);
// A file mask as the file selector takes it: cut at kMaskLen characters,
// trailing blanks removed (a blank-padded mask would match no file).
void qqdmsk(char *dst, const char *mask);
// A record is still shown or being built: it belongs to an open level.
bool qqdlive(int index);

// --- display (wgdisplay.cpp) ---
// stage 0 before the window is made: decides the mode, opening the display
// once per process; stage 1 after the shell is made: font and metrics.
void qqdixt(const int *mode, const int *stage);
// Compound string of a text, line breaks at newlines, tagged with c_font.
XmString qqdstr(const char *text);
// Appends a toolkit argument (ignored beyond kMaxArgs).
void qqdarg(const char *name, XtArgVal value);
// Appends the font list when one was loaded.
void qqdfarg();
// A toolkit dimension or position from a computed pixel count.
XtArgVal qqddim(int v);
XtArgVal qqdxy(int v);

// --- layout (wglayout.cpp) ---
// Layout sums are taken in 64 bits from values a program passes in (widths,
// margins, positions), then kept well inside the int range.
int qqdsat(long long v);
// Fills args with the position and width (and for a FORM parent after
// swgsiz the height) of the next child of container P; *form is 1 when P
// is FORM (then the creator gives no height).
void qqdgpos(const int *parent, int *form);
// Accounts for a created child of container P.
void qqdspos(const int *parent, Widget *w);
// Starts the arguments of leaf record index: place and width in its
// container, and height pixels unless the container is FORM or height <= 0.
void qqdplace(int index, int height);
// Creates and manages the Motif widget of leaf record index in its
// container with the arguments built so far, and accounts for it.
Widget qqdmake(int index, const char *name, WidgetClass cls);
// The record index behind a toolkit callback's client data when widget w is
// still that record's widget and of the given type; -1 otherwise.
int qqdwho(Widget w, XtPointer client, int type);
// Client data of a record index.
inline XtPointer qqdcli(int index) { return reinterpret_cast<XtPointer>(static_cast<intptr_t>(index)); }
// A container sibling's size is known only once later widgets arrive: the
// cursor of container P moves past its newest child before record `before`
// when that child is a container, with or without spacing.
void qqdadv(int parent, int before, bool spacing);
// Top-left corner of container P for its FORM children, relative to the form.
void qqdorg(int parent, int &x, int &y);

// --- session (wgsession.cpp) ---
void qqdini(int *id, const char *copt, const int *lang);
void qqdbas(int *id, const int *parent, const char *copt);
void qqdfin(int *n);
// OK action of a level: takes the fields' values and ends the level's loop
// and every deeper one.
void qqdcb2(Widget w, XtPointer level, XtPointer call);
// Quit: ends the process with exit status 0.
void qqdcb1(Widget w, XtPointer client, XtPointer call);

// --- callbacks (wgcallback.cpp) ---
extern char *chelp;  // help text of the Help entry, nullptr when none
// Calls the program's callback of record index, when one is set.
void qqdcall(int index);
// Takes the next event of the display and dispatches it (the event loops of
// wgfin and of the one-shot dialogs); ievent counts them.
void qqdevent();
extern long long ievent;
// Help entry of a window's menu bar.
void qqdcb3(Widget w, XtPointer client, XtPointer call);
// swgcb: sets the callback of widget *id (the Fortran entry calls it too;
// the session's language flag decides how the callback is called).
void qqdacb(const int *id, Callback routine, const intptr_t *data);
void qqdmsg(const char *text);  // msgbox
void qqdhlp(const char *text);  // swghlp
// A copy of text with every item separator made a line break (free()).
char *qqdnln(const char *text);

// --- item lists (wgitems.cpp) ---
// Number of items of list with the widget layer's separator.
int qqdnls(const char *list);
// Item n of list (widget layer's separator) in a static buffer of 99
// characters; the last item after "<<<< Not allowed index in QQDCLS!".
const char *qqdcls(const char *list, int n);
constexpr int kItemLen = 99;     // one item inside the layer
constexpr int kListShown = 200;  // items shown by one list

// --- choice widgets (wgchoice.cpp) ---
void qqdscl(int *id, const int *ip, const char *clab, const float *xmin, const float *xmax, const float *xval,
            const int *ndez);
void qqdlis(int *id, const int *ip, const char *clis, const int *isel);
void qqdbox(int *id, const int *ip, const char *clis, const int *isel);
void qqdtyp(const char *copt, const char *cwidget);
void qqdmix(const char *c, const char *copt);
// 10 to the power of a scale's decimals (1 for none), and a value in the
// scale's toolkit units: rounded half away from zero, kept in the int range.
double qqdsf(int ndez);
int qqdsv(double value, int ndez);
// Terminal question of lists, radio boxes and dwglis: the items, then the
// number; the default at the end of input.
int qqdopt(const char *title, const char *list, int deflt);

// --- creators (every argument by address; *id is the new ID or -1) ---
void qqdlab(int *id, const int *ip, const char *clab);
void qqdbut(int *id, const int *ip, const char *clab, const int *ival);
void qqdpbut(int *id, const int *ip, const char *clab);
void qqdcmd(int *id, const int *ip, const char *clab, const char *ccmd);
void qqdok(int *id, const int *ip);
void qqdquit(int *id, const int *ip);
void qqdtxt(int *id, const int *ip, const char *cstr);
void qqdltxt(int *id, const int *ip, const char *clab, const char *cstr, const int *iper);
void qqdfil(int *id, const int *ip, const char *clab, const char *cfil, const char *cmask);
void qqdpup(int *id, const int *ip, const char *clab);
void qqdapp(int *id, const int *ip, const char *clab);
// Activation of push buttons, menu entries, text and file fields.
void qqdcb14(Widget w, XtPointer client, XtPointer call);

// --- one-shot dialogs (wgoneshot.cpp) ---
void qqddms(const char *cstr);
void qqddbt(const char *cstr, int *ival);
const char *qqddfl(const char *clab, const char *cfil, const char *cmask);
int qqddls(const char *clab, const char *clis, const int *ilis);
const char *qqddtx(const char *clab, const char *cstr);

// --- terminal mode (wgterm.cpp) ---
// Reads one line of standard input (after flushing standard output), keeps
// up to max characters without the line end; -1 at end of input.
int qqdlin(char *buf, int max);
// Asks for a text with default text (the label's line first when label is
// not null), reads an answer of up to answer characters and stores it, when
// not empty, as up to max characters.
void qqdask(char *text, int max, int answer, const char *label);
// Asks a yes/no question; returns 1 or 0, the default at end of input.
int qqdyes(const char *question, int deflt);
// The scale's question: keeps *value at an empty answer or the end of input.
void qqdnum(const char *title, float xmin, float xmax, float *value);

}  // namespace wg

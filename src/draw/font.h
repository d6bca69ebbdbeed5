// Font selection and access to the glyph tables of the six alphabet slots.
//
// A font routine (velalf ... serif) starts a font with lcinit and registers
// the six slots in order with lcsets. Before a character is drawn, salfpa
// loads its slot's scales and tables; the glyph record is found with gcfind
// and read stroke by stroke with gconpa; gcspec maps the character positions
// of the alphabets that do not use them as glyph numbers.
#pragma once

#include <cstdint>

// The tables registered in the slots (element i - 1 for slot i), with their
// sizes so that no reading leaves them.
extern const int16_t *ixptr[6];  // point table (x table of an outline font)
extern const int16_t *iyptr[6];  // y table (outline fonts; ixptr otherwise)
extern const int16_t *ikptr[6];  // glyph index table
extern int16_t ibopt[6];         // 1 packed points, 0 separate x and y tables
extern int ixlen[6];             // points in the point table
extern int iklen[6];             // words in the index table

// The tables of the slot loaded by salfpa.
extern const int16_t *nxptr, *nyptr, *nkptr;
extern int16_t nbopt;
extern int nxlen, nklen;

// Starts font set `type`: resets the registration and sets the metrics of
// the six slots.
void lcinit(int type);
// Registers the next slot. npts > 0: packed points; npts < 0: -npts points
// in separate x and y tables; npts = 0: slot 1's points. nk = 0: slot 1's
// index table.
void lcsets(const int16_t *xtab, const int16_t *ytab, int npts, const int16_t *ktab,
            int nk, int nchar);

// Registrars of the shared alphabets.
void lcmath();  // mathematical symbols
void lcomcy();  // Cyrillic
void lcomsc();  // script
void lcomro();  // complex Roman
void lcomgr();  // complex Greek
void lcomit();  // complex italic
void lcital();  // italic as slot 1 slanted: registers no table
void lgroma();  // gothic Roman
void lgital();  // gothic italic
void lgscri();  // gothic script
// Registers the fixed-pitch font of velalf without a level check (used when
// a slot is needed before any font was chosen).
void load_default_font();

// Loads the scales, the gap and the tables of a slot (1..6); nothing when
// that slot is loaded already.
void salfpa(int slot);
// Reads the stroke entry at word pos of the record at word rec of the loaded
// index table: n points from the 0-based point start, moved by (dx, dy) =
// f times the offset bytes; pos advances past the entry. Returns 0, or 1
// with n = 0 when the entry or its points lie outside the tables.
int gconpa(int rec, int &pos, float f, int &start, int &n, float &dx, float &dy);
// Maps character position k (code - 31) of the current alphabet to a glyph
// number, or sets flag = 1: take the character from slot 1 (k may change).
void gcspec(int &k, int &flag);
// Finds glyph g (the record g - 1 of the chain, g >= 2) in the loaded index
// table: its first word rec and its length len. Returns 0, or 1 when the
// chain ends before it or is broken.
int gcfind(int g, int &rec, int &len);

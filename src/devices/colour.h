// The colour table: the predefined tables, the named colours, the foreground
// colour of each device, and the HSV conversion they share.
#pragma once

#include <array>

// The predefined tables, numbered as color_table stores them (their position
// in kTableList minus one).
enum ColourTableId { kVltSmal = 0, kVltRain, kVltSpec, kVltGrey, kVltRrai, kVltRspe, kVltRgre, kVltVga };

// Keyword list of setvlt, in the order of ColourTableId.
inline constexpr char kTableList[] = "SMAL+RAIN+SPEC+GREY+RRAI+RSPE+RGRE+VGA ";
inline constexpr int kTableCount = 8;

struct Rgb {
  int r, g, b;  // 0..255
};

constexpr int pack_rgb(Rgb c) { return c.r * 65536 + c.g * 256 + c.b; }

// SMAL: entries 0 to 8; a load leaves entries 9 and up as they were.
inline constexpr Rgb kSmalTable[9] = {
    {0, 0, 0},     {255, 255, 255}, {255, 0, 0},   {0, 255, 0},   {0, 0, 255},
    {255, 255, 0}, {255, 85, 0},    {0, 255, 255}, {255, 0, 255},
};

// VGA: entries 0 to 15; a load leaves entries 16 and up as they were.
inline constexpr Rgb kVgaTable[16] = {
    {0, 0, 0},      {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},    {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},   {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},  {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
};

// RAIN: the anchor entries; the entries between two anchors are their linear
// interpolation. Entry 0 is black and entry 255 white.
struct RainAnchor {
  int entry;
  Rgb c;
};
inline constexpr RainAnchor kRainAnchors[] = {
    {1, {34, 0, 68}},     {5, {51, 0, 102}},    {13, {51, 0, 170}},   {18, {34, 0, 204}},
    {22, {34, 0, 238}},   {26, {17, 0, 255}},   {30, {0, 0, 255}},    {43, {0, 51, 255}},
    {50, {0, 76, 255}},   {68, {0, 147, 255}},  {75, {0, 172, 255}},  {96, {0, 255, 255}},
    {102, {0, 255, 234}}, {117, {0, 255, 170}}, {125, {0, 255, 102}}, {130, {0, 255, 68}},
    {138, {0, 255, 0}},   {146, {68, 255, 0}},  {156, {109, 255, 0}}, {162, {132, 255, 0}},
    {183, {221, 255, 0}}, {189, {242, 255, 0}}, {192, {255, 255, 0}}, {208, {255, 187, 0}},
    {214, {255, 166, 0}}, {237, {255, 68, 0}},  {243, {255, 47, 0}},  {254, {255, 0, 0}},
};

// SPEC entries that are exact primaries instead of their computed hue.
struct SpecSnap {
  int entry;
  Rgb c;
};
inline constexpr SpecSnap kSpecSnaps[] = {
    {52, {0, 0, 255}}, {102, {0, 255, 255}}, {153, {0, 255, 0}}, {204, {255, 255, 0}},
};

// Named colours WHIT RED GREE YELL BLUE ORAN CYAN MAGE BLAC, per plain table
// (the reversed tables derive theirs from RAIN, SPEC and GREY).
inline constexpr int kNamedSmal[9] = {1, 2, 3, 5, 4, 6, 7, 8, 1};
inline constexpr int kNamedRain[9] = {255, 254, 138, 192, 30, 223, 96, 13, 0};
inline constexpr int kNamedSpec[9] = {255, 254, 154, 205, 53, 235, 103, 1, 0};
inline constexpr int kNamedGrey[9] = {255, 230, 185, 150, 95, 215, 175, 110, 255};
inline constexpr int kNamedVga[9] = {15, 4, 2, 14, 1, 12, 3, 5, 0};

// The full 256-entry tables, packed, built once.
const std::array<int, 256> &grey_table();
const std::array<int, 256> &rain_table();
const std::array<int, 256> &spec_table();

// setvlt without its level check and keyword: loads predefined table
// `table` (ColourTableId) with everything derived from it and selects its
// foreground colour; while the library is closed no device is touched.
void qqsvlt(int table);

// Fills named_colors (9 entries) for the table id.
void named_colours_of(int table, int named[9]);

// The colour cycle of curve attribute steps 1..30 from the named colours:
// WHIT, RED, GREE, YELL, BLUE, ORAN, CYAN, MAGE, then again from WHIT.
void default_color_cycle();

// The entry a reversed screen or revscr swaps with entry 0, by the table
// alone: 1 for SMAL, 15 for VGA, 255 otherwise.
int foreground_entry(int table);
// The colour a device draws with by default (index 0 on white paper).
int foreground_colour(int device, int table);

// HSV (hue in degrees, s and v 0..1) to RGB 0..1 without checks; the inputs
// must already lie in their ranges.
void hsv_to_rgb(float h, float s, float v, float &r, float &g, float &b);

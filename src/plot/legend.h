// The legend: the entries that plotting routines record for it.
#pragma once

// Records the current line style, colour, pattern, thickness and symbol
// as legend entry i (1..30) of the current axis system; the kind of item
// (line or area) is in leg_item_kind. Nothing is recorded after legpat.
void slegnd(int i);

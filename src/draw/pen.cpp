// The pen pipeline's flush.
//
// Nothing collects points into the polyline buffer yet, so the flush only
// empties it; the moves, draws and the stroker come with the pipeline.
#include "draw/pen.h"

#include "core/records.h"

void qqstrk() { g_ivray.poly_count = 0; }

// The pen pipeline: moves and draws in page coordinates, collected in a
// polyline buffer and flushed to the output dispatch.
#pragma once

// Flushes the polyline buffer to the device and empties it. Every routine
// that changes something the output depends on calls it first.
void qqstrk();

// Line styles: the draw entry of the pen pipeline.
#pragma once

// Draws from the pen to a plot point (origin added).
void connqq(float x, float y);

// Definitions of the nine global records (zero-filled at load time).
#include "core/records.h"

extern "C" {
VELAPI VelIvray g_ivray;
VELAPI VelXvray g_xvray;
VELAPI VelControl g_control;
VELAPI VelFonts g_fonts;
VELAPI VelCycles g_cycles;
VELAPI VelLabels g_labels;
VELAPI VelLegend g_legend;
VELAPI VelScales g_scales;
VELAPI VelTitles g_titles;
}

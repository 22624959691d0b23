// The DF plots are not drawn yet; the map redraw calls in here so that drawing them needs no
// change elsewhere.
#include "display/range_plots.h"

#include "core/program.h"

namespace display {

void DrawRequestedDfPlot(Program& p) { (void)p; }

}  // namespace display

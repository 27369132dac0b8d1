#pragma once

#include "dials/planar/PlanarCoordinateList.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"

namespace skiagraf {

struct DialPlotRequest;

// The plot-file routine of the planar and umbrella dials: the placements of the
// drawing window converted to page units, the grid, the angles table and the
// coordinate list handed to the HPGL writer of the planar dials.
bool WritePlanarDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& request,
                         CoordinateListTarget* list);

}  // namespace skiagraf

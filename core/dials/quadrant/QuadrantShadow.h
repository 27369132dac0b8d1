#pragma once

#include "dials/planar/PlanarDial.h"
#include "model/DialSettings.h"
#include "shadow/ShadowModel.h"

namespace skiagraf {

// The quadrant as an instrument: the quarter disc held upright in the plane of the
// sun, its upper edge (from the far end to the corner) aimed at the sun along the
// sights; the plumb line hangs from the corner straight down, and the bead on it,
// set to the day's radius of the date scale, marks the point that is read. No point
// for a day its date scale cannot stand for (the half-year calendar band of mean
// time, the folded declination scale, whose two halves share their arcs).
DialShadowModel QuadrantShadowModel(const DialSettings& s, double width, double height, const DrawingView& view);

}  // namespace skiagraf

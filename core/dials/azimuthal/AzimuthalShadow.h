#pragma once

#include "dials/planar/PlanarDial.h"
#include "model/DialSettings.h"
#include "shadow/ShadowModel.h"

namespace skiagraf {

// The azimuthal dial with date circles as an instrument: a level plate, south at the
// bottom, with one circle per day of the year (or per declination of the sun). The
// point the user reads, the "tip", is the point of the day's circle that lies from the
// plate's centre in the direction of the sun's azimuth (the plate is turned until its
// line from the centre points at the sun).
DialShadowModel AzimuthalShadowModel(const DialSettings& s, double width, double height, const DrawingView& view);

}  // namespace skiagraf

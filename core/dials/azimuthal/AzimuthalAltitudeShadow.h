#pragma once

#include "dials/planar/PlanarDial.h"
#include "model/DialSettings.h"
#include "shadow/ShadowModel.h"

namespace skiagraf {

// The azimuthal dial with altitude circles as an instrument: a level plate, south at
// the bottom, on which the user finds the sun's point from its azimuth (the line from
// the centre opposite the shadow of a vertical pin) and its altitude (the circle of
// that altitude). The "tip" is that point. For the horizontoscope it is where the eye,
// at the observer's distance above the centre, sees the sun reflected in the mirroring
// dome over the plate, carried along the line of sight down to the plate.
DialShadowModel AzimuthalAltitudeShadowModel(const DialSettings& s, double width, double height,
                                             const DrawingView& view);

}  // namespace skiagraf

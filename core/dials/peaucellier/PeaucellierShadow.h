#pragma once

#include "dials/planar/PlanarDial.h"
#include "model/DialSettings.h"
#include "shadow/ShadowModel.h"

namespace skiagraf {

// The hybrid Peaucellier dial as an instrument: a level plate with a vertical gnomon
// at O whose shadow, a ray from O away from the sun's azimuth, is read where it meets
// the line of the day's declination (at R / (1 + k tan delta) from the meridian, on
// the side of the shadow). Within an hour of noon the shadow runs so nearly along the
// date lines that it meets the day's line only beyond the dial, where the drawn date
// lines have turned across the meridian: there it reads nothing and says why.
DialShadowModel PeaucellierShadowModel(const DialSettings& s, double width, double height, const DrawingView& view);

}  // namespace skiagraf

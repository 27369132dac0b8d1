#pragma once

#include "dials/DialShadow.h"

namespace skiagraf {

// The mean-time cone dial as an instrument: the nodus on the cone's axis, its shadow
// cast onto the inside of the cone in 3-D and developed onto the drawing's page.
DialShadowModel MeanTimeShadowModel(const DialSettings& s, double width, double height, const DrawingView& view);

}  // namespace skiagraf

#pragma once

#include "dials/planar/PlanarDial.h"
#include "model/DialSettings.h"
#include "shadow/ShadowModel.h"

namespace skiagraf {

// The bifilar dial as an instrument: the level plate and the two threads stretched
// over it (their ends as the construction places them: thread 1 put into the
// north-south plane and made level, heights scaled). The time is marked where the
// shadows of the two threads cross on the plate.
DialShadowModel BifilarShadowModel(const DialSettings& s, double width, double height, const DrawingView& view);

}  // namespace skiagraf

#pragma once

#include "dials/planar/PlanarDial.h"
#include "model/DialSettings.h"
#include "shadow/ShadowModel.h"

namespace skiagraf {

// The Habermel dials as instruments: the disc hangs vertically and is turned to face
// the sun; a horizontal pin of length L square to the disc stands at its root (kind I:
// in the slot at the day's date; kind II: at the centre, the disc hung from the ring
// set to the date on its rim). The tip is the shadow of the pin's end on the disc.
DialShadowModel HabermelShadowModel(const DialSettings& s, double width, double height, const DrawingView& view);

}  // namespace skiagraf

#pragma once

#include <memory>

#include "dials/planar/PlanarDial.h"
#include "model/DialSettings.h"
#include "shadow/ShadowModel.h"

namespace skiagraf {

// The biazimuthal dial as an instrument at one of its two positions (0: A, the
// record's site; 1: B, the second site): the plate on that position's face, turned in
// its plane as the drawn line at the position's rod says, and a rod square to the
// plate at that point. The time is read where the rod's shadow line meets the day's
// date line; that point is found without the drawn lines, as the crossing with the
// shadow line that the other rod casts at the same instant with the plate at its own
// position (both pass through the map point of the sun's antipode).
// The sun given to Cast is the sun at the position's own site.
std::shared_ptr<const ShadowInstrument> BiazimuthalInstrument(const DialSettings& s, const Drawing& drawing,
                                                              int position);

// The drawing window's model: the plate at position A.
DialShadowModel BiazimuthalShadowModel(const DialSettings& s, double width, double height, const DrawingView& view);

}  // namespace skiagraf

#pragma once

#include <memory>

#include "dials/planar/PlanarDial.h"
#include "model/DialSettings.h"
#include "shadow/ShadowModel.h"

namespace skiagraf {

// The planar dials as instruments: a flat face of the design's inclination and wall
// declination, and a gnomon of the drawn height standing on it at the foot P. The
// plain dials mark the time by the shadow of the gnomon's tip; the umbrella dials by
// the edge of their disk's shadow (disk parallel to the face, the inclined umbrella
// with a vertical rod and a level disk over its sloping face).
std::shared_ptr<const ShadowInstrument> PlanarInstrument(const DialSettings& s, MmPoint foot, double zoomUsed);

// The drawing window's construction on a canvas of width x height pixels with the
// view's foot and zoom, and the instrument placed on it.
DialShadowModel PlanarShadowModel(const DialSettings& s, double width, double height, const DrawingView& view);

}  // namespace skiagraf

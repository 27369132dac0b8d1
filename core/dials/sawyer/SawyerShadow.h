#pragma once

#include "dials/DialTypeRegistry.h"
#include "dials/planar/PlanarDial.h"
#include "shadow/ShadowModel.h"

namespace skiagraf {

// Sawyer's equiangular dial as an instrument: a vertical pin of the design's height
// stands on the date scale where the design puts it for the sun's declination; its
// shadow on the horizontal plate is read where it crosses the day's drawn date line
// (between the two drawn lines around the day, shared by the declination, or by the
// day when the lines carry the equation of time). The tip is that crossing, the
// outline the pin's shadow from its foot to the shadow of its top.
DialShadowModel SawyerShadowModel(const DialSettings& s, double width, double height, const DrawingView& view);

}  // namespace skiagraf

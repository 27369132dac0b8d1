#pragma once

#include "dials/DialTypeRegistry.h"
#include "dials/planar/PlanarDial.h"
#include "shadow/ShadowModel.h"

namespace skiagraf {

// Sawyer's equiangular dial as an instrument: a vertical pin of the design's height
// stands on the date scale where the design puts it for the sun's declination (or, when
// the scale carries the equation of time, for the day); its shadow on the horizontal
// plate is read where it crosses the day's own date line, worked out from the plate's
// geometry for the day the pin is set to, as the line would be drawn for that day. The
// tip is that crossing, the outline the pin's shadow from its foot to the shadow of its
// top. With half figure-eights of mean time the reading goes along the day's own line,
// handed to the reader with the drawing of the day.
DialShadowModel SawyerShadowModel(const DialSettings& s, double width, double height, const DrawingView& view);

}  // namespace skiagraf

#pragma once

#include "dials/planar/PlanarDial.h"
#include "model/DialSettings.h"
#include "shadow/ShadowModel.h"

namespace skiagraf {

// The ring dial as an instrument: a ring of the design's diameter and width hangs
// from its cord, its plane upright; the sun's ray passes the hole of the day's half
// of the year and meets the inside of the band on the far side, where the unrolled
// band is read. With the deflection considered (or both shown) the ring is turned
// about the cord until the spot lies on the day's date line, and the spot is the
// point read. With the deflection ignored the ring's plane is turned into the sun, the
// spot falls on the hole's line, and the point read is the one on the day's date line
// straight across the band from it. The outline joins the hole's line to that point.
// Morning and afternoon hours the same time from noon read the same line, which the
// drawing numbers with both and tags with the morning hour; the model says so, and the
// reading takes the afternoon hour while the sun stands in the west. The band is read as
// its user reads it: the hour along the day's date line, the date across the date lines.
DialShadowModel RingShadowModel(const DialSettings& s, double width, double height, const DrawingView& view);

}  // namespace skiagraf

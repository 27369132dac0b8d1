#pragma once

#include "dials/planar/PlanarDial.h"
#include "model/DialSettings.h"
#include "shadow/ShadowModel.h"

namespace skiagraf {

// The hat dial as an instrument: an upright cylinder whose rim, unrolled, is the
// drawn scale box (its centre column faces south in the north, north in the south;
// east lies to the right), and a level gnomon that the user sets on the rim at the
// sun's azimuth, pointing at the sun. The tip's shadow falls straight below the rim.
DialShadowModel HatShadowModel(const DialSettings& s, double width, double height, const DrawingView& view);

// The fixed cylinder with nodus and polar style as an instrument: an upright cylinder
// of the design's radius and a level rod of the gnomon's length standing out from it
// towards the wall declination, its tip the nodus; the surface is unrolled around
// the rod's foot (the drawing window's foot).
DialShadowModel PolarCylinderShadowModel(const DialSettings& s, double width, double height,
                                         const DrawingView& view);

}  // namespace skiagraf

#pragma once

#include "dials/planar/PlanarDial.h"
#include "model/DialSettings.h"
#include "shadow/ShadowModel.h"

namespace skiagraf {

// The analemmatic dial as an instrument: a gnomon perpendicular to the face (upright
// on the ground, level on a wall) stands on the date scale where the day's
// declination puts it, M tan(declination) along the image of the earth's axis; the
// hour ellipse is the image, along the gnomon, of a circle of radius M in the plane of
// the equator. The point the user reads, the "tip", is where the shadow of the gnomon
// (a half-line from its foot, away from the sun) meets the ellipse. Built for the dials
// of apparent and zone time, and of mean time with the equation of time in the date
// scale (the gnomon stands beside the day's declination mark, moved along the face's
// horizontal so that the shadow of apparent noon meets the hour point of the mean
// sun). With the equation of time in the hour points the gnomon stands on the plain
// date scale, and the hour points of the sun's day (between the ticks of the date
// marks on each hour's arc) are the ones read.
DialShadowModel AnalemmaticShadowModel(const DialSettings& s, double width, double height, const DrawingView& view);

}  // namespace skiagraf

#pragma once

#include "dials/planar/PlanarDial.h"
#include "model/DialSettings.h"
#include "shadow/ShadowModel.h"

namespace skiagraf {

// The shepherd's dial as an instrument: an upright cylinder whose circumference,
// unrolled, is the drawn date scale, and a level gnomon on its top rim that the user
// turns to the day's column and then turns, with the cylinder, towards the sun. The
// gnomon's tip casts its shadow straight below the gnomon's foot, the deeper the
// higher the sun.
DialShadowModel ShepherdShadowModel(const DialSettings& s, double width, double height, const DrawingView& view);

// The horizontal altitude dial as an instrument: a level plate (and, where the design
// has it, an upright plate at its far end) with a shadow-casting edge of the design's
// height standing across its near end; the user sets the plate along the sun's
// azimuth, the edge towards the sun, and reads the edge's shadow in the row of the
// day.
DialShadowModel HorizontalAltitudeShadowModel(const DialSettings& s, double width, double height,
                                              const DrawingView& view);

// The place of the instant's day on the date scale of either dial, in days after the
// scale's first day: the day itself where the scale holds it; on a scale of half the
// year, the day of the same declination (at noon) within it, as the user reads such
// a scale; nothing for a day the scale cannot stand for (a scale of half the year
// with the equation of time, whose lines differ on the days of equal declination).
std::optional<double> AltitudeScaleDay(const DialSettings& s, const SunRay& sun);

// The same for any date scale from day `first` to day `last` of the reference year
// (`halfYear`: the scale stands for the other half of the year too, through the days
// of equal declination, as long as the hour lines are not of mean time).
std::optional<double> ScaleDay(const DialSettings& s, const SunRay& sun, int first, int last, bool halfYear,
                               bool meanTime);

}  // namespace skiagraf

#pragma once

#include "dials/azimuthal/AzimuthalDial.h"
#include "draw/Drawing.h"
#include "horizon/HorizonProfile.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"

namespace skiagraf {

struct DialPlotRequest;
class CoordinateListTarget;

// The azimuthal dial with altitude circles: a level plate, south at the bottom and
// west on the left, that charts the sky seen from above. The sun at azimuth A and
// altitude h stands at the point (C.x - r(h) sin A, C.y + r(h) cos A) around the
// centre C, on the circle of its altitude; the hour lines join the sun's points of one
// time over the year, the date lines are the sun's paths over one day. The circles of
// equal altitude are spaced by `AltitudeCircleSpacing`:
//   0  in equal steps:            r = R (90 - h) / 90
//   1  after Tonne's horizontoscope: the sky seen in a mirroring dome from an eye at
//      `AzimuthObserverDistance` above the centre, projected along the line of sight
//      onto the plate (see AltitudeCircleRadius)
//   2  stereographic:             r = R tan((90 - h) / 2)
// R is the radius of the horizon circle.

// The horizon circle's share of the plate radius; outside it lie the azimuth ticks
// and the compass words.
constexpr double kAltitudeHorizonShare = 0.86;

// The projection of one design: spacing, horizon radius R (mm) and, for the
// horizontoscope, the eye's height above the plate and the radius of the mirroring
// dome that brings the horizon to R.
struct AltitudeCircleProjection {
  int spacing = 0;
  double horizon = 80;
  double eye = 300;
  double dome = 0;
};
AltitudeCircleProjection AltitudeCircleProjectionFor(int spacing, double horizonRadius, double eyeHeight);

// The radius of the circle of altitude h (degrees; slightly negative altitudes, a
// skyline below the horizon, lie just outside R).
double AltitudeCircleRadius(const AltitudeCircleProjection& p, double altitude);

// The whole construction on the page; with a loaded `profile` and DiagramShowProfile
// the skyline is drawn over the horizon circle. Refused (with its notice) for temporal
// hours beyond 66 degrees of latitude.
Drawing BuildAzimuthalAltitudeDial(const DialSettings& s, const AzimuthalPage& page,
                                   const HorizonProfile* profile = nullptr);

// The profile the dial draws: the program's loaded profile where the design asks for it.
const HorizonProfile* AzimuthalDialProfile(const DialSettings& s);

// Registry routines.
void DrawAzimuthalAltitudeDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);
bool WriteAzimuthalAltitudeDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& request,
                                    CoordinateListTarget* list);

}  // namespace skiagraf

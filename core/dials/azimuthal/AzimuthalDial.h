#pragma once

#include "dials/common/DialSheet.h"
#include "dials/planar/PlanarDial.h"
#include "draw/Drawing.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"

namespace skiagraf {

struct DialPlotRequest;
class CoordinateListTarget;

// The azimuthal dial with date circles: a horizontal base plate on which concentric
// circles stand for the days of the year (or for the sun's declination); the point
// of the day's circle in the direction of the sun's azimuth from the centre marks the
// time. South is at the bottom, west on the left: a sun azimuth A (from south, west
// positive) and a radius r give the point (C.x - r sin A, C.y + r cos A).

// The radii of the plate, for a plate radius R0 (mm).
struct AzimuthalRadii {
  double perDay = 0;   // k0 = R0 / 480 * 365 / 410
  double outer = 0;    // ro = R0 - 45 k0
  double inner = 0;    // ri = ro - 365 k0
};
AzimuthalRadii AzimuthalDialRadii(double plateRadius);

// The radius of a day of the year (calendar circles) or of a declination (zodiac
// circles), with the order of the circles reversed by SummerArcOutside.
double AzimuthalCalendarRadius(const DialSettings& s, const AzimuthalRadii& r, double day);
double AzimuthalDeclinationRadius(const DialSettings& s, const AzimuthalRadii& r, double delta);

// The page of the drawing.
struct AzimuthalPage : DialSheet {
  double plateRadius = 90;  // R0 as drawn, mm
};

// The whole construction. Refused (with its notice on the face) for temporal hours
// beyond 66 degrees of latitude.
Drawing BuildAzimuthalDial(const DialSettings& s, const AzimuthalPage& page);

AzimuthalPage CanvasAzimuthalPage(const DialSettings& s, double width, double height, bool onScreen,
                                  const DrawingView& view);
AzimuthalPage PlotAzimuthalPage(const DialSettings& s);

// Registry routines.
void DrawAzimuthalDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);
bool WriteAzimuthalDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& request,
                            CoordinateListTarget* list);

}  // namespace skiagraf

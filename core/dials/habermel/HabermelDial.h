#pragma once

#include "dials/common/DialSheet.h"
#include "dials/planar/PlanarDial.h"
#include "draw/Drawing.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"

namespace skiagraf {

struct DialPlotRequest;
class CoordinateListTarget;

// The Habermel altitude dials: a round disc of diameter D hangs from a ring, so that
// it hangs vertically, and is turned to face the sun until the shadow of its gnomon, a
// horizontal pin of length L square to the disc, falls straight down. The tip of that
// shadow lies L tan h below the pin's root (h the sun's altitude); the date enters
// through where the root stands:
//
// - kind I: the pin slides in a horizontal slot near the top of the disc; the slot
//   carries the date scale, the hour lines lie below it, and the disc always hangs
//   from the same ring at the top;
// - kind II: the pin stands at the centre of the disc; the hanging ring is set to the
//   date on a scale round the upper rim, so that the disc hangs turned and the pin's
//   shadow falls along the date's radius, one of a fan of radial date lines.
//
// Both date scales run evenly in the sun's declination from the winter solstice (left
// end) to the summer solstice (right end); a mark serves the date in spring and the one
// in autumn with the same declination. In the southern hemisphere the summer solstice
// is that of December. Coordinates on the disc: millimetres from its centre, x to the
// right, y downwards, at true size.

// Where a declination lies on the date scale: -1 at the winter solstice, 0 at the
// equinoxes, +1 at the summer solstice.
double HabermelDatePosition(double declination, double latitude, double obliquity);

// The disc of one design as it is drawn on a page.
struct HabermelLayout {
  int kind = 1;               // 1 slot with a sliding pin, 2 pin at the centre
  double radius = 100;        // R = D / 2, true size, mm
  double usable = 92.5;       // R - 7.5: the hour lines stay inside this circle
  double gnomon = 60;         // L, mm
  double slotY = -50;         // kind I: the slot, mm below the centre (negative: above)
  double halfWidth = 60;      // kind I: the slot from -halfWidth (winter) to +halfWidth (summer)
  double fanAngle = 80;       // kind II: the date radii from -fanAngle to +fanAngle (degrees)
  MmPoint centre;             // the disc's centre on the page
  double scale = 1;           // page mm per mm of the disc (1: true size)

  // The point on the page of a disc point (mm from the centre).
  MmPoint OnPage(double x, double y) const { return {centre.x + scale * x, centre.y + scale * y}; }
  // Kind I: where the pin's root stands for a date position; kind II: the centre.
  MmPoint GnomonRoot(double datePosition) const;
  // Kind II: the direction, on the disc, in which the pin's shadow falls for a date
  // position (the date's radius), as (sin, cos) of its angle from the downward
  // vertical; (0, 1) for kind I.
  MmPoint DateDirection(double datePosition) const;
};

// The gnomon of the design: from the diameter by the relation of the parameter window
// (kind I: L = (D - 15) / (tan(90 - phi - eps) + tan(90 - phi + eps)), kind II:
// L = (D - 15) / 2 / tan(90 - phi + eps)), with phi the latitude's size.
double HabermelGnomon(const DialSettings& s);

// Why a design cannot be built (empty when it can): a diameter outside 30 .. 200 mm
// (named with its range), the sun passing the zenith within the tropics, and beyond 85
// degrees of latitude a sun that stays too low.
std::string HabermelRefusal(const DialSettings& s);

// The layout for a page: the disc's centre and the largest radius it may take there
// (it is drawn at true size when that fits, smaller otherwise).
HabermelLayout MakeHabermelLayout(const DialSettings& s, MmPoint centre, double roomRadius);

// The page of the canvas / printer and of the plot file.
struct HabermelPage : DialSheet {
  HabermelLayout layout;
};
HabermelPage CanvasHabermelPage(const DialSettings& s, double width, double height, bool onScreen,
                                const DrawingView& view);
HabermelPage PlotHabermelPage(const DialSettings& s);

// The whole construction on the page: disc, date scale and date lines, hour lines with
// their numbers, gnomon, and the title block beside the disc.
Drawing BuildHabermelDial(const DialSettings& s, const HabermelPage& page);

// Registry routines: the canvas construction and the plot file.
void DrawHabermelDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);
bool WriteHabermelDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& request,
                           CoordinateListTarget* list);

}  // namespace skiagraf

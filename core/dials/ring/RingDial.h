#pragma once

#include <optional>
#include <vector>

#include "dials/common/DialSheet.h"
#include "dials/planar/PlanarDial.h"
#include "draw/Drawing.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"

namespace skiagraf {

struct DialPlotRequest;
class CoordinateListTarget;

// The ring dial (farmer's ring, "Bauernring"): a ring of diameter D and band width W
// hangs from a cord at its suspension point S. A small hole, alpha degrees around the
// ring from S, lets a spot of sunlight fall on the inside of the band on the far side.
// With the ray in the ring's plane the spot lies R (alpha + 2 h) along the band from S
// (R = D / 2, h the sun's altitude, inscribed-angle theorem), whatever the date.
//
// The date runs across the band: the declination d of the sun maps linearly to the
// distance u from the band's middle line (the solstice lines lie `scaleHalfWidth`
// from it). The hole sits on the line of one declination: one hole for a band of the
// whole year, or two holes, one for the summer half of the year (d >= 0) and one for
// the winter half (d <= 0), each with its own band of hour lines.
//
// The spot is brought onto today's date line by turning the ring about its cord by an
// angle psi: the ray then leaves the ring's plane and reaches the far side beside the
// hole's line ("deflection"). Seen in the ring's plane the ray falls at the altitude
// h' = atan(tan h / cos psi), so the spot lies R (alpha + 2 h') along the band, and
// 2 R sin(alpha + h') cos h sin psi / m across it (m = |projection of the unit ray
// on the plane|). With the deflection ignored the hour lines are drawn for the ray in
// the ring's plane: the ring is then turned until the spot lies on the hole's own line,
// and the hour is read on today's date line straight across the band from the spot.

// The design in millimetres on the band.
struct RingHole {
  double declination = 0;       // the date line the hole sits on
  double fromDeclination = -90;  // the band of hour lines that this hole serves
  double toDeclination = 90;
};

struct RingDesign {
  double radius = 75;          // R, mm
  double width = 80;           // W, mm
  double holeAngle = 30;       // alpha, degrees from S
  double solstice = 23.44;     // epsilon, degrees
  double scaleHalfWidth = 36;  // mm from the middle line to a solstice line
  double latitude = 47;
  std::vector<RingHole> holes;  // one (year-round band) or two (summer, winter)

  double Length() const;                      // the whole band, 2 pi R
  double Across(double declination) const;    // u of a date line, mm (+ towards the band's upper edge)
  double HoleAlong() const;                   // the hole's place along the band from S, mm
  const RingHole& HoleFor(double declination) const;
};

// The design of the record: RingDiameter, RingWidth, RingHolePosition, the hole
// offsets (RingHoleOffset with YearRoundBand, else RingHoleOffsetMax and
// RingHoleOffsetMin) and the site's latitude.
RingDesign RingDesignOf(const DialSettings& s);

// Where the light spot lies along the band (mm from S) for a sun at `altitude`
// degrees, when the spot has to land `across` mm beside the hole's line: with the
// deflection considered the ring is turned until it does; ignored, the ray stays in
// the ring's plane. Nothing when the sun is down or the spot cannot get that far.
std::optional<double> RingSpotAlong(const RingDesign& d, double altitude, double across, bool deflection);

// Where the unrolled band lies on the page: strip A is the half from S away from the
// hole (the scale), strip B the half that carries the hole; B goes on where A ends.
struct RingLayout {
  double scale = 1;     // page mm per band mm (1: true size)
  MmPoint stripA;       // top left corner of strip A (S at its left end)
  MmPoint stripB;       // top left corner of strip B
  double halfLength = 0;  // pi R, band mm
  double width = 0;       // W, band mm
  // A place on the band (along from S, across from the middle line) on the page.
  MmPoint OnPage(double along, double across) const;
};

// The page of the drawing: a sheet with the band's layout on it.
struct RingPage : DialSheet {
  RingLayout layout;
  bool reduced = false;   // the band is shown smaller than true size
  bool tooLarge = false;  // the printer page: the band does not fit at true size
  bool plotFile = false;  // the plot file's page: degrees written as " Grad" / " deg"
};

RingPage CanvasRingPage(const DialSettings& s, double width, double height, bool onScreen, const DrawingView& view);
// The plot file's page: exactly the band's drawing, at true size.
RingPage PlotRingPage(const DialSettings& s);

// The whole construction. Refused with its notice for temporal hours beyond the
// latitude limit, and on a printer page too small for the band at true size.
Drawing BuildRingDial(const DialSettings& s, const RingPage& page);

// Registry routines.
void DrawRingDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);
bool WriteRingDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& request,
                       CoordinateListTarget* list);

}  // namespace skiagraf

#pragma once

#include "dials/planar/PlanarDial.h"
#include "draw/Drawing.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"

namespace skiagraf {

struct DialPlotRequest;
class CoordinateListTarget;

// The biazimuthal dial (compressed gnomonic sundial): one plate that is read at two
// positions, A (the record's site and face) and B (the second site and face). A rod
// stands square to the plate at the point of each position; at position A the shadow
// of rod A, at position B that of rod B, crosses the day's date line on the hour line
// of the time. The plate is the two-point azimuthal map of the sun's antipode: the
// gnomonic projection about the middle of the two points where the plate normals of
// A and B meet the sky, compressed along the line joining them by the cosine of half
// their distance, so that the direction from either rod to any point of the map is
// the direction of that point seen from the rod at its position.

// Plates whose two positions lie further apart than this (the angle between the
// plate normals, degrees) are refused: the map loses too much of either face.
constexpr double kBiazimuthalFocusLimit = 120.0;

// One position of the plate: the site (longitude east negative) and the face.
struct BiazimuthalPosition {
  double latitude = 0, longitude = 0;
  int orientation = 0;      // 0 horizontal, 1 vertical, 2 inclining
  double inclination = 0;   // degrees from the horizontal (0 horizontal, 90 vertical)
  double declination = 0;   // of the face normal from south, west positive (0 for horizontal)
};

// Position A (0) or B (1) of the record: A the record's site with the plane of
// `ConeOrientation` (modulo 3), `WallDeclination` and, inclining, `WallInclination`;
// B the second site with a vertical face of `SecondWallDeclination` when
// `SecondVertical`, else a horizontal one.
BiazimuthalPosition BiazimuthalPositionOf(const DialSettings& s, int which);

// The place on the earth where the plate of a position lies horizontal (its normal
// points to that place's zenith): latitude, longitude east negative.
struct BiazimuthalPlace {
  double latitude = 0, longitude = 0;
};
BiazimuthalPlace BiazimuthalEquivalentPlace(const DialSettings& s, int which);

// The angle between the plate normals of A and B, degrees.
double BiazimuthalFocusDistance(const DialSettings& s);

struct BiazimuthalPage {
  double width = 280, height = 198;
  double unit = 0.25;   // one device unit in millimetres
  double font = 3.5;    // texts, millimetres
  double margin = 0;    // lines keep this far inside the page
};

struct BiazimuthalRequest {
  BiazimuthalPage page;
  MmPoint centre;        // the midpoint between the two rods
  bool centreSet = false;  // false: the construction centres the dial on the page
  double scale = 1;      // multiplies the map radius
};

// The map radius in millimetres: 50 mm at a drawing scale of 100 %.
double BiazimuthalRadius(const DialSettings& s, double scale);

// The whole dial: date lines, hour lines of the chosen position's time (straight for
// apparent time; figure-eights of mean time with the equation of time), the two rod
// points with the line that points up the face (north on a horizontal face) at each
// position, and the legend. A refused design draws nothing and says why.
Drawing BuildBiazimuthalDial(const DialSettings& s, const BiazimuthalRequest& request);

BiazimuthalRequest CanvasBiazimuthalRequest(const DialSettings& s, double width, double height, bool onScreen,
                                            const DrawingView& view);

void DrawBiazimuthalDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);

bool WriteBiazimuthalDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& request,
                              CoordinateListTarget* list);

}  // namespace skiagraf

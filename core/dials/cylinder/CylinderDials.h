#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dials/planar/PlanarDial.h"
#include "draw/Drawing.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"

namespace skiagraf {

struct DialPlotRequest;
class CoordinateListTarget;

// The two cylinder dials besides the shepherd's dial ('z'):
// - the hat dial (CylinderKind 1): a vertical cylinder whose rim carries an azimuth
//   scale; a horizontal gnomon of length L set at the rim point of the sun's azimuth
//   throws its tip's shadow L tan h below the rim. The unrolled surface shows the
//   azimuth across and the shadow depth downwards.
// - the fixed cylinder with nodus and polar style (CylinderKind 2): a gnomon of length
//   g stands out radially from a cylinder of radius R in the horizontal direction D;
//   the shadow of its tip falls on the unrolled surface around the gnomon's foot.
// Each construction returns a Drawing in millimetres; the canvas, the printer page,
// the SVG and the plot file all paint that one drawing.

// The page a cylinder dial is laid out on, in millimetres.
struct CylinderPage {
  double width = 280, height = 198;
  double margin = 0;        // the frame stands this far inside the page
  double unit = 0.25;       // one device unit, for small offsets
  double dialScale = 1;     // page millimetres per millimetre of the dial
  double labelFont = 3;     // scale numbers, hour numbers, the lines of the title block
  double titleFont = 4;     // the title
  // Where the dial's reference point stands when it is placed (the plot file's
  // centre, or the origin the user moved): the hat dial's centre column at its top
  // edge, the polar-style dial's gnomon foot. Without it the layout rules place it.
  std::optional<MmPoint> origin;
};

struct CylinderDialRequest {
  CylinderPage page;
  double zoom = 1;  // scaling factor of the drawing window: multiplies L, or R and g
  bool grid = false;  // the polar-style dial's 10 mm grid through the gnomon's foot
};

// Whether the record asks for temporal hours at a latitude where they cannot be
// constructed: the canvas then shows a notice instead of the dial, the plot file
// refuses.
bool CylinderDialRefused(const DialSettings& s);

// The page of the drawing window (`onScreen`: pixels; else the printer page in tenths
// of a millimetre with its margin of 50) for a surface of width x height units; the
// hat dial's lengths are fitted to the screen (W / 305 pixels per millimetre), the
// polar-style dial's drawn at the screen's millimetre scale.
CylinderDialRequest CanvasCylinderRequest(const DialSettings& s, double width, double height, bool onScreen,
                                          const DrawingView& view);

// --- Hat dial ---

// Longest unrolled rim the hat dial draws; a longer one is reduced with a note.
constexpr int kHatCircumferenceLimit = 300;

// The column of a sun azimuth A (from south, west positive) in degrees from the
// centre: -A in the north (south at the centre, east to the right), 180 - A or
// -A - 180 in the south (north at the centre).
double HatColumn(double azimuth, double latitude);
// The azimuth written above column a (the inverse of HatColumn).
double HatColumnAzimuth(double column, double latitude);
// Shadow depth below the rim: L tan h, 100000 when |cos h| <= 1e-5.
double HatShadowDepth(double gnomon, double altitude);

// The hat dial's drawing.
Drawing BuildHatDial(const DialSettings& s, const CylinderDialRequest& request);

// The information box about a reduced circumference is shown only the first time
// after the program starts; tests start over with this.
void ResetHatReductionBoxForTests();

// --- Fixed cylinder with nodus and polar style ---

// Largest central angle (radians) that a ray through the nodus reaches: arccos(R / (R + g)).
double PolarCylinderTau(double radius, double gnomon);
// The shadow of the nodus for a sun at azimuth A and altitude h on the unrolled
// surface, in millimetres from the gnomon's foot (x along the circumference, y
// downwards); none where the ray misses the reachable part of the cylinder.
std::optional<MmPoint> PolarCylinderShadow(double azimuth, double altitude, double radius, double gnomon,
                                           double declination);

// The polar-style cylinder dial's drawing.
Drawing BuildPolarCylinderDial(const DialSettings& s, const CylinderDialRequest& request);

// --- Outputs ---

// Canvas constructions of the registry: screen or printer page.
void DrawHatDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);
void DrawPolarCylinderDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);

// The plot-file routine of both: header, the optional grid through the centre, the
// drawing for the plotter page (centre at 8200 / 9700 plotter units, or at the origin
// the user placed on the screen), the radius line of the polar-style dial's legend.
// Returns false, with the construction's message and without writing, when temporal
// hours cannot be constructed at the latitude.
bool WriteCylinderDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& request,
                           CoordinateListTarget* list);

// The plotter page's centre of the cylinder dials, in plotter units before the unit
// multiplier (x across, y up).
constexpr double kCylinderPlotCentreX = 8200;
constexpr double kCylinderPlotCentreY = 9700;

}  // namespace skiagraf

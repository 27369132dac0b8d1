#pragma once

#include "dials/altitude/AltitudeDialGeometry.h"
#include "dials/planar/PlanarDial.h"
#include "draw/Drawing.h"
#include "draw/Surface.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"

namespace skiagraf {

// The shepherd's dial (cylinder dial, letter 'z' kind 0) and the horizontal altitude
// dial (letter 'k'). One construction per dial lays the geometry of
// AltitudeDialGeometry.h out on a page and returns it as a Drawing in millimetres,
// each element tagged; the canvas, the printer page and the plot file are three
// pages of the same construction.

// The page an altitude dial is laid out on. The layout counts in device units of the
// page (`unitsPerMm` of them to the millimetre): screen pixels fitted to the canvas,
// tenths of a millimetre on the printer page, plotter units in the plot file, so that
// places keep their whole-unit rounding; the drawing itself is in millimetres.
struct AltitudePage {
  double width = 280, height = 198;  // millimetres
  double unitsPerMm = 10;            // device units per millimetre
  double margin = 0;                 // device units: the frame stands this far inside the page
  double labelHeight = 12;           // device units: labels of scales and hour lines
  double titleFont = 16;             // device units
  bool plotFile = false;             // the plot file's layout: fixed places, its legend texts
};

struct AltitudeDialRequest {
  AltitudePage page;
  double zoom = 1.0;  // multiplies the gnomon length (edge height); the plot file keeps 1
};

// The page of the drawing window (`onScreen`: pixels of a W x H canvas fitted to the
// dial; else the printer page in tenths of a millimetre with its margin of 50), and of
// the plot file (plotter units, 40 per millimetre, before the unit multiplier).
AltitudeDialRequest CanvasAltitudeRequest(AltitudeDialKind kind, double width, double height, bool onScreen,
                                          const DrawingView& view);
AltitudeDialRequest PlotFileAltitudeRequest();
// The transform from the drawing's millimetres to the canvas of that request.
PageTransform AltitudePageTransform(const AltitudeDialRequest& request);

// The constructions: frame, scales, date marks, the altitude scale, hour curves with
// their numbers, title block and gnomon (edge) figure, in millimetres on the page.
// Temporal hours beyond the latitude limit give a drawing with only the notice on it
// and the error message (Drawing::Refused); the range checks of the hour families come
// back as messages. `measure` gives the text sizes of the device the drawing is for.
Drawing BuildShepherdsDial(const DialSettings& s, const AltitudeDialRequest& request, TextMeasure& measure);
Drawing BuildHorizontalAltitudeDial(const DialSettings& s, const AltitudeDialRequest& request, TextMeasure& measure);

// Canvas constructions: build the drawing for the canvas and paint it. The zoom of the
// view scales the gnomon length (edge height). The messages go to the view's list, or
// are shown when it has none.
void DrawShepherdsDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);
void DrawHorizontalAltitudeDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);

// Writes either dial into the open plot file ("IN;VS 1;PA;" ... ";IN;"): the drawing of
// the plot-file page, with the command texts of the file format. The shepherd's dial
// uses the writer's unit multiplier, the altitude dial always plain plotter units.
// Returns false, writing nothing, when temporal hours are asked for at a latitude
// where they cannot be constructed. The construction's messages (that refusal among
// them) are added to `messages`; nothing is shown.
bool WriteAltitudeDialHpgl(HpglWriter& writer, const DialSettings& s, bool shepherd, DrawingMessages& messages);

// The title written below the notice that replaces a dial with impossible temporal
// hours ("ZYLINDER - SONNENUHR " or "Höhensonnenuhr (horiz.)").
std::string AltitudeDialRefusalTitle(bool shepherd);

}  // namespace skiagraf

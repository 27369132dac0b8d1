#pragma once

#include "dials/planar/HourLineAngles.h"
#include "draw/Drawing.h"
#include "draw/Surface.h"
#include "model/DialSettings.h"

namespace skiagraf {

struct HamAid;

// The view state of the drawing window that a construction reads.
struct DrawingView {
  PointD foot;               // gnomon foot P on the surface (screen pixels or printer units)
  PointD textAnchor;         // top-left of the text block
  double zoom = 1.0;         // multiplies the gnomon height; raised when the gnomon gets too small
  bool a3 = false;           // screen format: the canvas width stands for 420 mm instead of 280 mm
  bool grid = false;         // draw the 10 mm grid
  PointD gridOffset;         // left and top border offsets of the drawing
  bool wideScreen = true;    // screen width of 1000 pixels or more
  bool largeFont = false;    // font resolution of 120 pixels per inch or more
  // The hour-line angles table once it has been computed: the footer text and the
  // limits of the lines continued to S come from it.
  const HourLineAngleTable* angles = nullptr;
  // Where a construction puts its messages for the window, which shows them once per
  // user action (a redraw after a resize shows none); without it they are shown as
  // the construction is drawn.
  DrawingMessages* messages = nullptr;
  // The ham-dial aid, drawn in addition to the dial while the window's ham mode is on.
  HamAid* ham = nullptr;
};

// Default gnomon foot and text anchor of a planar dial on a canvas of A x B.
void DefaultPlanarPlacement(const DialSettings& s, double width, double height, DrawingView& view);

// The page a planar dial is laid out on, everything in millimetres: its size, the
// frame's distance from the edge, and the sizes and distances of its texts and marks.
// The canvas and the printer page each have their own (CanvasPlanarPage).
struct PlanarPage {
  double width = 280, height = 198;
  double margin = 0;               // the frame stands this far inside the page (a clip)
  double unit = 0.25;              // one unit of the device, for the small offsets of labels and marks
  double halfWidth = 140, halfHeight = 99;  // half the framed area, in whole device units
  double footCross = 10;           // size of the cross at the gnomon foot
  double textFont = 4;             // title, hour numbers, letters
  double smallFont = 3.25;         // site lines, captions, date labels
  double narrowFont = 2.33;        // the caption on a narrow screen with large fonts
  double gnomonFont = 4;           // caption of the gnomon bar
  double markRadius = 0.5;         // date marks on the figure-eight line
  double barTick = 1.25;           // end tick of the gnomon bar
  double gridFootHalf = 1.75;      // half the square around the foot on the grid
  double titleGap = 2.35;          // space below the title, in small-font heights
  bool titleAtAnchor = false;      // the title block stands at the text anchor (printer)
  bool screenNotices = false;      // notices that only the screen shows
  bool narrowLargeFont = false;    // a narrow screen with large fonts
};

// The page of the drawing window (`onScreen`: pixels; else the printer page in tenths
// of a millimetre with its margin of 50), for a surface of width x height units, and
// the transform from its millimetres to the surface.
PlanarPage CanvasPlanarPage(double width, double height, bool onScreen, const DrawingView& view);
PageTransform CanvasPageTransform(double width, bool onScreen, const DrawingView& view);

// What the planar construction is asked for.
struct PlanarDialRequest {
  PlanarPage page;
  MmPoint foot;               // gnomon foot P on the page
  MmPoint textAnchor;         // top left of the title block where the page puts it there
  double zoom = 1.0;
  bool grid = false;          // the 10 mm grid through the foot
  MmPoint gridOffset;         // left and top border of the grid within the frame
  const HourLineAngleTable* angles = nullptr;
};

struct PlanarDialDrawing {
  Drawing drawing;
  double zoomUsed = 1.0;  // the zoom after the minimum gnomon height was applied
};

// The construction of a planar dial ('h', 'v', 'i', with or without the umbrella flag):
// frame, grid, horizon, gnomon foot, title block, date lines, gnomon figure, the hour
// families, their numbers and labels and the polar style, in millimetres on the page,
// each element tagged; the messages of the construction are in the drawing. `measure`
// gives the text sizes of the device the drawing is meant for.
PlanarDialDrawing BuildPlanarDial(const DialSettings& s, const PlanarDialRequest& request, TextMeasure& measure);

// The request for the drawing window's canvas (`onScreen`) or the printer page of
// width x height units.
PlanarDialRequest CanvasPlanarRequest(double width, double height, bool onScreen, const DrawingView& view);

// Draws a planar dial on the surface: screen mode (margin 0, fitted to the canvas) or
// print mode (tenths of a millimetre, margin 50, true size). The construction's
// messages go to the view's message list, or are shown when it has none.
void DrawPlanarDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);

// Palette pen k as a surface colour.
Rgb PaletteColor(const DialSettings& s, int pen);

// Palette pen k as a stroke of the design's line width (at least 1), made heavier by
// `extraWeight`.
Stroke LineWidthPen(const DialSettings& s, int pen, int extraWeight = 0);

}  // namespace skiagraf

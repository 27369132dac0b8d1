// The canvas, printer and plot-file outputs of the hat dial and the polar-style
// cylinder dial: each builds the construction's drawing for its page and paints it.
#include "dials/cylinder/CylinderDials.h"

#include "base/NumberFormat.h"
#include "dials/DialPlotFile.h"
#include "dials/altitude/AltitudeDialGeometry.h"
#include "dials/common/DialText.h"
#include "plot/DrawingHpgl.h"
#include "text/Texts.h"

namespace skiagraf {

bool CylinderDialRefused(const DialSettings& s) { return PlanHourLines(s, AltitudeDialKind::Shepherd).refused; }

namespace {

bool PolarStyle(const DialSettings& s) { return s.CylinderKind == 2; }

Drawing BuildCylinderDial(const DialSettings& s, const CylinderDialRequest& request) {
  return PolarStyle(s) ? BuildPolarCylinderDial(s, request) : BuildHatDial(s, request);
}

PageLayout LayoutOf(const CylinderPage& page) {
  PageLayout layout;
  layout.widthMm = page.width;
  layout.heightMm = page.height;
  layout.marginMm = page.margin;
  layout.labelInsetMm = 2 * page.unit;
  return layout;
}

// The construction's messages go to the window's list, or are shown now.
void Deliver(const DrawingMessages& messages, DrawingMessages* list) {
  if (list) list->insert(list->end(), messages.begin(), messages.end());
  else ShowDrawingMessages(messages);
}

void DrawCylinderDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  const CylinderDialRequest request = CanvasCylinderRequest(s, surface.Width(), surface.Height(), onScreen, view);
  const Drawing drawing = BuildCylinderDial(s, request);
  Deliver(drawing.Messages(), view.messages);
  const PageTransform transform = onScreen ? PageTransform::Screen(surface.Width(), view.a3) : PageTransform::Printer(0);
  PaintDrawing(drawing, surface, transform, LayoutOf(request.page));
}

}  // namespace

CylinderDialRequest CanvasCylinderRequest(const DialSettings& s, double W, double H, bool onScreen,
                                          const DrawingView& view) {
  const PageTransform t = onScreen ? PageTransform::Screen(W, view.a3) : PageTransform::Printer(0);
  const double px = 1.0 / t.unitsPerMm;
  CylinderDialRequest r;
  CylinderPage& p = r.page;
  p.width = W * px;
  p.height = H * px;
  p.margin = (onScreen ? 0 : 50) * px;
  p.unit = px;
  p.labelFont = (onScreen ? 12 : 27) * px;
  p.titleFont = (onScreen ? (view.largeFont ? 23 : 16) : 40) * px;
  if (PolarStyle(s)) {
    // Millimetres of the screen (280 or 420 mm across the canvas), or true size; the
    // origin is the gnomon foot of the drawing window.
    p.dialScale = 1;
    p.origin = t.ToMm(view.foot);
  } else {
    // Fitted to the screen: W / 305 pixels per millimetre of the dial, or H * 1.42 / 305
    // on a wide canvas.
    const double perMm = W > 1.414 * H ? H * 1.42 / 305 : W / 305;
    p.dialScale = onScreen ? perMm * px : 1;
  }
  r.zoom = view.zoom;
  r.grid = view.grid;
  return r;
}

void DrawHatDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  DrawCylinderDial(surface, onScreen, view, s);
}

void DrawPolarCylinderDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  DrawCylinderDial(surface, onScreen, view, s);
}

bool WriteCylinderDialPlot(HpglWriter& w, const DialSettings& s, const DialPlotRequest& r, CoordinateListTarget*) {
  if (CylinderDialRefused(s)) {
    Deliver({{Caption(CaptionKind::Error), Message(64), MessageIcon::Error}}, r.view.messages);
    return false;
  }
  const double k = w.K();
  constexpr double perMm = hpgl::kUnitsPerMm;
  // The centre in page units of an HPGL file: fixed, or where the user placed the
  // origin on the screen.
  PointD centre{kCylinderPlotCentreX, kCylinderPlotCentreY};
  if (r.footPlaced)
    centre = {static_cast<double>(ScreenToPageX(r.view.foot.x, r.canvasWidth)),
              static_cast<double>(ScreenToPageY(r.view.foot.y, r.canvasHeight))};

  CylinderDialRequest request;
  CylinderPage& page = request.page;
  page.width = static_cast<double>(hpgl::kPageWidth) / perMm;
  page.height = static_cast<double>(hpgl::kPageHeight) / perMm;
  page.unit = 1.0 / perMm;
  page.dialScale = 1;
  // Cells of the characters SI 0.2,0.28 and 0.3,0.45 (cm).
  page.labelFont = 2.8 / 0.7;
  page.titleFont = 4.5 / 0.7;
  page.origin = MmPoint{centre.x / perMm, (hpgl::kPageHeight - centre.y) / perMm};
  request.zoom = r.view.zoom;
  const Drawing drawing = BuildCylinderDial(s, request);
  Deliver(drawing.Messages(), r.view.messages);

  w.Header();
  if (r.grid.millimetres > 0) WriteGrid(w, centre.x * k, centre.y * k, r.grid.millimetres * perMm * k);
  WriteDrawingHpgl(w, drawing, LayoutOf(page));
  if (PolarStyle(s)) {
    // The legend's line that only the plot file carries.
    w.LineWidthForTexts();
    w.SelectPen(4);
    w.CharacterSize(0.2 * k, 0.28 * k, 5, 2);
    w.PenUp(0.4 * page.width * perMm * k, 0.95 * page.labelFont * perMm * k);
    w.Label(std::string(Bilingual("Zylinderradius", "Cylinder Radius")) + " = " +
            FormatReal(s.CylinderRadius * r.view.zoom, 3, 2) + " mm");
  }
  w.Write(";SP 0;IN;");
  return true;
}

}  // namespace skiagraf

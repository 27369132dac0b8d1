/*
 * Turns the record's construction into an SVG document by one of three routes: the analemmatic
 * dial's own writer; drawing onto an SVG surface in pixels for other constructions or a view with
 * the ham aid; or building the planar drawing in millimetres and converting it with a page layout.
 */
#include "dials/DialSvg.h"

#include "dials/DialDispatch.h"
#include "dials/analemmatic/AnalemmaticDial.h"
#include "draw/SvgSurface.h"

namespace skiagraf {

std::optional<std::string> DialSvg(const DialSettings& s, DrawingView& view, double width, double height,
                                   bool onScreen, std::string* rejection) {
  const DialConstruction construction = ConstructionFor(s);
  if (!construction) return std::nullopt;
  if (rejection) rejection->clear();
  if (construction == &DrawAnalemmaticDial) return AnalemmaticDialSvg(s, view, width, height, onScreen, rejection);
  // A planar dial whose view carries the ham aid goes through the surface route like the other
  // constructions, in pixels.
  if (construction != &DrawPlanarDial || view.ham) {
    SvgSurface surface(width, height);
    ConstructDial(surface, onScreen, view, s);  // with the ham-dial aid when the view has one
    if (rejection) *rejection = surface.Rejection();
    return surface.Document();
  }
  const PlanarDialRequest request = CanvasPlanarRequest(width, height, onScreen, view);
  // Texts are measured as the SVG surface estimates them, in millimetres.
  SvgSurface metrics(request.page.width, request.page.height);
  SurfaceTextMeasure measure(metrics, PageTransform::Millimetres());
  const PlanarDialDrawing built = BuildPlanarDial(s, request, measure);
  // The zoom the builder actually used is written back into the caller's view.
  view.zoom = built.zoomUsed;
  const DrawingMessages& messages = built.drawing.Messages();
  if (view.messages) view.messages->insert(view.messages->end(), messages.begin(), messages.end());
  else ShowDrawingMessages(messages);
  PageLayout layout;
  layout.widthMm = request.page.width;
  layout.heightMm = request.page.height;
  layout.marginMm = request.page.margin;
  layout.labelInsetMm = 2 * request.page.unit;
  // A refused design still yields a document, an empty page-sized drawing, with the refusal
  // reported through rejection.
  if (built.drawing.Refused()) {
    if (rejection) *rejection = RejectionOf(built.drawing);
    return DrawingToSvg(Drawing(request.page.width, request.page.height), layout);
  }
  return DrawingToSvg(built.drawing, layout, rejection);
}

}  // namespace skiagraf

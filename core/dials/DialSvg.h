#pragma once

#include <optional>
#include <string>

#include "dials/planar/PlanarDial.h"
#include "model/DialSettings.h"

namespace skiagraf {

// The construction of the drawing window as an SVG document, for a canvas of
// width x height pixels (`onScreen`) or the printer page of width x height tenths of
// a millimetre. A construction that returns a drawing (the planar dials) is
// written in millimetres: the canvas stands for its page (280 mm wide, 420 mm in the
// A3 format), the viewBox is that page in millimetres and every element carries its
// kind as its class. The other constructions are written as they draw on the canvas,
// in its pixels. Nothing when the dial type has no construction. `rejection` (when
// given) receives why the document is no dial to write to a file: the construction
// refused the design or stopped, a point is not finite, or nothing of the
// construction lies on the page (DrawSurface::Reject); empty when it may be written.
std::optional<std::string> DialSvg(const DialSettings& s, DrawingView& view, double width, double height,
                                   bool onScreen = true, std::string* rejection = nullptr);

}  // namespace skiagraf

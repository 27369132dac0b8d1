#pragma once

#include <optional>

#include "dials/DialTypeRegistry.h"
#include "dials/planar/PlanarDial.h"
#include "shadow/ShadowModel.h"

namespace skiagraf {

// Whether the record's dial type has an instrument model (its registry entry's
// `shadowModel`).
bool HasShadowModel(const DialSettings& s);

// The record's construction on a canvas of width x height pixels with the view's foot
// and zoom, and its instrument; nothing for a type without an instrument model.
std::optional<DialShadowModel> ShadowModelFor(const DialSettings& s, double width, double height,
                                              const DrawingView& view);

}  // namespace skiagraf

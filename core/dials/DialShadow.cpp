/*
 * Looks up the record's registry entry; a missing entry or missing instrument routine gives false
 * or nothing, otherwise the entry's routine builds the model.
 */
#include "dials/DialShadow.h"

namespace skiagraf {

bool HasShadowModel(const DialSettings& s) {
  const DialTypeEntry* e = FindDialType(s);
  return e && e->shadowModel;
}

std::optional<DialShadowModel> ShadowModelFor(const DialSettings& s, double width, double height,
                                              const DrawingView& view) {
  const DialTypeEntry* e = FindDialType(s);
  if (!e || !e->shadowModel) return std::nullopt;
  return e->shadowModel(s, width, height, view);
}

}  // namespace skiagraf

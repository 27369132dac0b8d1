// libFuzzer target: the HPGL-to-DXF converter over arbitrary bytes.
//
// The input is the HPGL text (Windows-1252) as the converter reads it from a plot
// file; its length picks the unit scale (40, 1000, 1 or an invalid 0) and the
// line-width setting, so that seeds stay whole. After each conversion it checks
// that
//   - an input without any letter gives no DXF, and one with a letter gives one,
//   - the DXF is a well-formed drawing (DxfFault: CR LF lines, integer group codes,
//     numbers where numbers belong, plain layer names, closed polylines, EOF),
//   - converting the same text again gives the same drawing.
// Crashes, hangs and undefined behaviour are caught by libFuzzer and the sanitizers.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "plot/DxfConverter.h"

using namespace skiagraf;
using namespace skiagraf::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilentUserInterface ui;
  ScopedUserInterface scoped(ui);
  const std::string_view hpgl(reinterpret_cast<const char*>(data), size);
  static const double kScales[] = {40, 1000, 1, 0};
  const double scale = kScales[size % 4];
  const int lineWidth = static_cast<int>((size / 4) % 4);

  const DxfConversion result = ConvertHpglText(hpgl, lineWidth, scale);
  bool anyLetter = false;
  for (unsigned char c : hpgl) anyLetter = anyLetter || c > 64;
  if (result.isHpgl != anyLetter) Fail("dxf", "isHpgl does not tell whether the input holds a letter");
  if (!result.isHpgl) {
    if (!result.dxf.empty() || result.converted) Fail("dxf", "a DXF was made from an input without a letter");
    return 0;
  }
  if (const auto fault = DxfFault(result.dxf)) Fail("dxf", "malformed DXF: " + *fault);
  if (ConvertHpglText(hpgl, lineWidth, scale).dxf != result.dxf) Fail("dxf", "a second conversion differs");
  return 0;
}

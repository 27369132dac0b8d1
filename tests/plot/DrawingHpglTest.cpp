#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "DxfTestReader.h"
#include "draw/Drawing.h"
#include "plot/DrawingHpgl.h"
#include "plot/DxfConverter.h"
#include "text/Encoding.h"

namespace skiagraf {
namespace {

Drawing Sample() {
  Drawing d(100, 50);
  d.Line({ElementKind::HourLine, LineFamily::Apparent, 9.0}, Stroke{2}, {{10, 10}, {10, 40}, {60, 40}});
  d.Line({ElementKind::DateLine}, Stroke{1}, {{0, 25}, {100, 25}});
  TextStyle font;
  font.sizeMm = 5;
  d.Text({ElementKind::HourNumber}, Stroke{4}, {20, 5}, "9", font);
  return d;
}

// Pens come from the elements, units from the page (40 per mm times k, y up), and
// the DXF converter reads the file without a fault, one layer per pen.
TEST(DrawingHpglTest, PensFromTheTagsUnitsFromThePageReadByTheDxfConverter) {
  for (int k : {1, 25}) {
    std::ostringstream out;
    HpglWriter w(out, k);
    w.Header();
    PageLayout layout;
    layout.marginMm = 2;
    WriteDrawingHpgl(w, Sample(), layout);
    const std::string h = out.str();
    const double u = 40.0 * k;
    auto pair = [&](double x, double y) { return HpglInt(x * u) + " " + HpglInt(y * u); };
    EXPECT_NE(h.find(";SP 2;;PU " + pair(10, 40) + ";PD " + pair(10, 10) + ";PD " + pair(60, 10)), std::string::npos)
        << h;
    EXPECT_NE(h.find(";SP 1;;PU " + pair(0, 25) + ";PD " + pair(100, 25)), std::string::npos);
    EXPECT_NE(h.find(";IW " + pair(2, 2) + " " + pair(98, 48) + ";"), std::string::npos);
    EXPECT_NE(h.find("LB9\x03"), std::string::npos);
    const DxfConversion dxf = ConvertHpglText(Utf8ToCp1252(h), 1, 40.0 * k);
    EXPECT_TRUE(dxf.faults.empty()) << k;
    const auto polylines = testing::DxfPolylines(dxf.dxf);
    ASSERT_GE(polylines.size(), 2u);
    bool hourLine = false;
    for (const auto& p : polylines) {
      if (p.layer != "L_2") continue;
      hourLine = true;
      ASSERT_EQ(p.points.size(), 3u);
      EXPECT_NEAR(p.points[2].first, 60, 1e-6);  // millimetres in the DXF, whatever k
      EXPECT_NEAR(p.points[2].second, 10, 1e-6);
    }
    EXPECT_TRUE(hourLine) << k;
  }
}

}  // namespace
}  // namespace skiagraf

/*
 * Checks the parts under the drawing layer and its painters: Angle conversions and
 * degree-minute-second text, each PageTransform's mapping from millimetres to device units and
 * back, and how PaintDrawing and DrawingToSvg render one Drawing. Both painter tests use the
 * drawing built by Sample, so its coordinates fix the device numbers they expect.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "base/Angles.h"
#include "draw/Drawing.h"
#include "draw/RecordingSurface.h"

namespace skiagraf {
namespace {

TEST(AngleTest, DegreesAndRadiansNameTheirUnit) {
  EXPECT_DOUBLE_EQ(Angle::Degrees(180).Rad(), 3.141592653589793);
  EXPECT_DOUBLE_EQ(Angle::Radians(3.141592653589793 / 2).Deg(), 90);
  EXPECT_NEAR(Angle::Degrees(30).Sin(), 0.5, 1e-15);
  EXPECT_EQ((Angle::Degrees(10) - Angle::Degrees(25)).Deg(), -15);
  EXPECT_LT(Angle::Degrees(-1), Angle::Degrees(0));
}

TEST(AngleTest, DegreesMinutesSeconds) {
  struct Case {
    double degrees;
    int decimals;
    const char* text;
  };
  // The sign stays even when the degree part is zero, as -0.5 gives -0°30'. For 7.25013, 0.25013 ×
  // 60 = 15.0078 minutes, and 0.0078 × 60 ≈ 0.47 seconds, shown with one decimal as 00.5.
  const Case cases[] = {
      {48.125, 0, "48\u00b007'30\""},       {-48.125, 0, "-48\u00b007'30\""},
      {-0.5, 0, "-0\u00b030'00\""},         {0, 0, "0\u00b000'00\""},
      {10.999999, 0, "11\u00b000'00\""},    // 59.9964" rounds up into the degree
      {7.25013, 1, "7\u00b015'00.5\""},
  };
  for (const Case& c : cases) EXPECT_EQ(Angle::Degrees(c.degrees).Dms(c.decimals), c.text) << c.degrees;
}

TEST(PageTransformTest, EachDeviceMapsMillimetresBothWays) {
  struct Case {
    const char* name;
    PageTransform page;
    MmPoint mm;
    PointD device;
  };
  // These cases fix each scale. The screen gives 1120 / 280 = 4 or 1260 / 420 = 3 units per mm.
  // The printer gives 10 units per mm plus 50 on both axes, so 20 mm becomes 250. The plotter
  // gives 40 × k units per mm, with y measured down from 200 mm, so y 50 becomes (200 − 50) × 40 =
  // 6000, and with k 25 y 200 becomes 0.
  const Case cases[] = {
      {"screen 280 mm", PageTransform::Screen(1120, false), {70, 10}, {280, 40}},
      {"screen A3", PageTransform::Screen(1260, true), {140, 30}, {420, 90}},
      {"printer", PageTransform::Printer(50), {20, 5}, {250, 100}},
      {"plotter", PageTransform::Plotter(1, 200), {10, 50}, {400, 6000}},
      {"plotter k 25", PageTransform::Plotter(25, 200), {10, 200}, {10000, 0}},
      {"svg", PageTransform::Millimetres(), {12.5, 3}, {12.5, 3}},
  };
  for (const Case& c : cases) {
    const PointD d = c.page.ToDevice(c.mm);
    EXPECT_NEAR(d.x, c.device.x, 1e-9) << c.name;
    EXPECT_NEAR(d.y, c.device.y, 1e-9) << c.name;
    const MmPoint back = c.page.ToMm(d);
    EXPECT_NEAR(back.x, c.mm.x, 1e-9) << c.name;
    EXPECT_NEAR(back.y, c.mm.y, 1e-9) << c.name;
  }
}

Drawing Sample() {
  Drawing d(200, 100);
  ElementTag hour{ElementKind::HourLine, LineFamily::Apparent, 12.0};
  d.Line(hour, Stroke{2, Rgb{0, 0, 255}, 2}, {{100, 10}, {100, 90}});
  ElementTag frame{ElementKind::Frame};
  Element box;
  box.shape = Shape::Rectangle;
  box.tag = frame;
  box.points = {{5, 5}, {195, 95}};
  d.Add(box);
  TextStyle font;
  font.sizeMm = 5;
  d.Text({ElementKind::TitleBlock}, Stroke{4}, {20, 20}, "Title", font);
  // A number whose first place is taken by the title: it takes its second place.
  Element number;
  number.shape = Shape::Text;
  number.tag = {ElementKind::HourNumber, LineFamily::Apparent, 12.0};
  number.points = {{21, 21}, {150, 50}};
  number.text = "12";
  number.font = font;
  d.Add(number);
  // The message is counted by Messages(), but no text op is painted for it: only the title and the
  // number are expected below.
  d.Tell({"Warnung", "careful", MessageIcon::Warning});
  return d;
}

TEST(PaintDrawingTest, LinesFirstTextsOnFreePlacesMarginsClipped) {
  const Drawing d = Sample();
  ASSERT_EQ(d.OfKind(ElementKind::HourLine).size(), 1u);
  EXPECT_EQ(d.Messages().size(), 1u);
  RecordingSurface surface(2000, 1000);
  PageLayout layout;
  layout.marginMm = 5;
  // Printer(0) gives 10 device units per mm with no offset. So the hour line at x 100 mm lands at
  // 1000, the number at (150, 50) mm lands at (1500, 500), and the 5 mm font becomes 50 units
  // high.
  PaintDrawing(d, surface, PageTransform::Printer(0), layout);
  // The margin is a clip, which the painter lifts when it is done.
  EXPECT_TRUE(surface.Clip().empty());
  const auto lines = surface.OpsOfKind(RecordingSurface::Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->points[0], (PointD{1000, 100}));
  EXPECT_EQ(lines[0]->points[1], (PointD{1000, 900}));
  EXPECT_EQ(lines[0]->pen.palettePen, 2);
  EXPECT_EQ(lines[0]->element, "hour-line apparent-time");
  const auto texts = surface.OpsOfKind(RecordingSurface::Kind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, "Title");
  EXPECT_EQ(texts[0]->points[0], (PointD{200, 200}));
  EXPECT_DOUBLE_EQ(texts[0]->font.height, 50);
  EXPECT_EQ(texts[1]->element, "hour-number apparent-time");
  EXPECT_EQ(texts[1]->points[0], (PointD{1500, 500}));
  // Texts come after every line.
  const auto& ops = surface.Ops();
  // firstText starts past the end, so a drawing with no text still passes. Rectangles count as
  // lines here.
  std::size_t firstText = ops.size(), lastLine = 0;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (ops[i].kind == RecordingSurface::Kind::Text) firstText = std::min(firstText, i);
    if (ops[i].kind == RecordingSurface::Kind::Line || ops[i].kind == RecordingSurface::Kind::Rectangle) lastLine = i;
  }
  EXPECT_LT(lastLine, firstText);
}

TEST(PaintDrawingTest, SvgIsInMillimetresWithTheTagsAsClasses) {
  PageLayout layout;
  layout.marginMm = 5;
  const std::string svg = DrawingToSvg(Sample(), layout);
  // The page size is in mm and the viewBox uses the same numbers, so one user unit is one
  // millimetre and points are written unscaled.
  EXPECT_NE(svg.find("width=\"200mm\" height=\"100mm\" viewBox=\"0 0 200 100\""), std::string::npos);
  EXPECT_NE(svg.find("<path d=\"M100 10 L100 90\" fill=\"none\" class=\"hour-line apparent-time\" "),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("class=\"frame\""), std::string::npos);
  EXPECT_TRUE(std::regex_search(svg, std::regex("<text [^>]*class=\"title-block\"[^>]*>Title</text>")));
  // The margin is a clip path around the drawing, not white boxes over it.
  EXPECT_NE(svg.find("<clipPath id=\"clip1\"><rect x=\"5\" y=\"5\" width=\"190\" height=\"90\"/></clipPath>"),
            std::string::npos);
  // No white filled rectangle with a stroke may appear, which is how a masking margin box would
  // show.
  EXPECT_EQ(svg.find("fill=\"#ffffff\" stroke"), std::string::npos);
  // The thinnest line is a quarter millimetre, not one unit.
  EXPECT_NE(svg.find("class=\"frame\" stroke=\"#000000\" stroke-width=\"0.25\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("class=\"hour-line apparent-time\" stroke=\"#0000ff\" stroke-width=\"0.5\""), std::string::npos);
}

}  // namespace
}  // namespace skiagraf

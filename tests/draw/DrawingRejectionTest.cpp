// The shared rule of what may be written to a file: a refused drawing, a point that is
// not finite, and a drawing whose construction lies wholly off its page are rejected
// on every surface, and the SVG writer refuses a point that is not finite instead of
// writing it as 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "draw/Drawing.h"
#include "draw/RecordingSurface.h"
#include "draw/SvgSurface.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A page 100 x 80 mm with its frame, a title and one hour line.
Drawing Page(std::vector<MmPoint> hourLine, ElementKind kind = ElementKind::HourLine) {
  Drawing d(100, 80);
  Element frame;
  frame.shape = Shape::Rectangle;
  frame.tag = ElementTag(ElementKind::Frame);
  frame.points = {{1, 1}, {99, 79}};
  d.Add(frame);
  d.Text(ElementTag(ElementKind::TitleBlock), Stroke(4), {10, 10}, "Title", TextStyle{});
  d.Line(ElementTag(kind), Stroke(3), std::move(hourLine));
  return d;
}

TEST(DrawingRejectionTest, ConstructionOnItsPageByTheTaggedLines) {
  struct Case {
    const char* name;
    std::vector<MmPoint> line;
    bool onPage;
  } const cases[] = {
      {"inside", {{10, 10}, {20, 20}}, true},
      {"crossing the page from far outside", {{-1e5, 40}, {1e5, 40}}, true},
      {"one end inside", {{50, 40}, {500, 400}}, true},
      {"wholly left of it", {{-300, -10}, {-200, 90}}, false},
      {"passing a corner outside", {{-10, 95}, {-5, 85}}, false},
      {"far below", {{-3e5, -3e5}, {3e5, -3e5}}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConstructionOnPage(Page(c.line)), c.onPage) << c.name;
    EXPECT_EQ(RejectionOf(Page(c.line)).empty(), c.onPage) << c.name;
  }
  // The frame and the texts are no construction: a page with only those is not judged
  // (a map layer or a legend drawn on its own), a grid line off the page neither.
  Drawing frameOnly(100, 80);
  frameOnly.Text(ElementTag(ElementKind::TitleBlock), Stroke(4), {10, 10}, "Title", TextStyle{});
  EXPECT_TRUE(ConstructionOnPage(frameOnly));
  EXPECT_TRUE(ConstructionOnPage(Page({{-300, -10}, {-200, 90}}, ElementKind::Grid)));
  // Inside the page but within the margin only: not on the page.
  EXPECT_FALSE(ConstructionOnPage(Page({{2, 2}, {2, 70}}), 5));
}

TEST(DrawingRejectionTest, APointThatIsNotFiniteIsRejectedAndNotDrawn) {
  SetCurrentLanguage(Language::English);
  for (double bad : {kNaN, kInf, -kInf}) {
    const Drawing d = Page({{10, 10}, {bad, 20}, {30, 30}});
    EXPECT_FALSE(AllPointsFinite(d));
    EXPECT_EQ(RejectionOf(d), NotFiniteReason());
    RecordingSurface surface(100, 80);
    PaintDrawing(d, surface, PageTransform::Millimetres(), PageLayout{});
    ASSERT_EQ(surface.Rejections().size(), 1u);
    EXPECT_EQ(surface.Rejections()[0], NotFiniteReason());
    for (const auto& op : surface.Ops())
      for (const PointD& p : op.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    std::string rejection;
    const std::string svg = DrawingToSvg(d, PageLayout{}, &rejection);
    EXPECT_EQ(rejection, NotFiniteReason());
  }
  // The SVG writer on its own: a point that is not finite is no 0.
  SvgSurface svg(100, 80);
  svg.MoveTo({10, 10});
  svg.LineTo({kNaN, 5});
  EXPECT_EQ(svg.Rejection(), NotFiniteReason());
  SvgSurface fine(100, 80);
  fine.MoveTo({10, 10});
  fine.LineTo({20, 5});
  EXPECT_TRUE(fine.Rejection().empty());
}

TEST(DrawingRejectionTest, ARefusedDrawingShowsItsNoticeAndSaysWhy) {
  SetCurrentLanguage(Language::English);
  Drawing d = Page({{10, 10}, {20, 20}});
  d.Text(ElementTag(ElementKind::Message), Stroke(0), {5, 40}, "No construction here", TextStyle{});
  d.Tell({"Information", "a note first", MessageIcon::Information});
  d.Tell({"Problem", "Both shadowcasting objects are parallel", MessageIcon::Error});
  d.Refuse();
  EXPECT_EQ(RejectionOf(d), "Both shadowcasting objects are parallel");
  RecordingSurface surface(100, 80);
  PaintDrawing(d, surface, PageTransform::Millimetres(), PageLayout{});
  ASSERT_EQ(surface.Rejections().size(), 1u);
  EXPECT_EQ(surface.Rejections()[0], "Both shadowcasting objects are parallel");
  // The notice and the frame, not the hour line or the title.
  EXPECT_TRUE(surface.HasText("No construction here"));
  EXPECT_FALSE(surface.HasText("Title"));
  EXPECT_TRUE(surface.OpsOfKind(RecordingSurface::Kind::Line).empty());
  EXPECT_EQ(surface.OpsOfKind(RecordingSurface::Kind::Rectangle).size(), 1u);
  // Without a message the notice on the face is the reason.
  Drawing silent = Page({{10, 10}, {20, 20}});
  silent.Text(ElementTag(ElementKind::Message), Stroke(0), {5, 40}, "Nothing to draw", TextStyle{});
  silent.Refuse();
  EXPECT_EQ(RejectionOf(silent), "Nothing to draw");
  // A drawing that may be written is not rejected.
  RecordingSurface clean(100, 80);
  PaintDrawing(Page({{10, 10}, {20, 20}}), clean, PageTransform::Millimetres(), PageLayout{});
  EXPECT_TRUE(clean.Rejections().empty());
}

}  // namespace
}  // namespace skiagraf

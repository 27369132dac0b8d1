#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "astro/Ephemeris.h"
#include "astro/SunPosition.h"
#include "base/UserInterface.h"
#include "dials/DialDispatch.h"
#include "dials/planar/HourLineAngles.h"
#include "dials/planar/PlanarDial.h"
#include "dials/planar/PlanarGeometry.h"
#include "dials/planar/PlanarHourLines.h"
#include "dials/planar/PlanarInfoText.h"
#include "dials/planar/PlanarTracer.h"
#include "draw/LabelBoard.h"
#include "draw/RecordingSurface.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

using Kind = RecordingSurface::Kind;

// Pens with colours that nothing else on the drawing uses, so that the lines of one
// family can be told apart.
ColorRef Unique(int pen) { return static_cast<ColorRef>(0x010203 * pen + 0x101010); }

// A horizontal dial at 47 degrees with every line family off.
DialSettings Bare(char type = 'h') {
  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = type;
  s.UmbrellaMode = false;
  s.Latitude = 47;
  s.Longitude = -9.5;
  s.ZoneMeridian = -15;
  s.WallDeclination = 0;
  s.WallInclination = 0;
  s.GnomonHeight = 35;
  s.ApparentTimeLines = s.MeanTimeLines = s.MarkAnalemma = false;
  s.TemporalHours = s.BabylonianHours = s.ItalianHours = s.AltitudeLines = false;
  s.WholeHourDateLines = false;
  s.HourLinesToStyleFoot = s.PolarTriangle = false;
  s.DateLineMode = '3';
  for (int k = 1; k <= ColorPalette::kPens; ++k) s.ColorPalette.Pens[static_cast<size_t>(k - 1)] = Unique(k);
  return s;
}

Rgb PenColor(const DialSettings& s, int pen) { return PaletteColor(s, pen); }

// The lines of one colour, joined into polylines where one line starts at the end
// of the previous one.
std::vector<std::vector<PointD>> Polylines(const RecordingSurface& r, Rgb color) {
  std::vector<std::vector<PointD>> out;
  for (const auto* op : r.LinesInColor(color)) {
    const PointD a = op->points[0], b = op->points[1];
    if (out.empty() || !(out.back().back() == a)) out.push_back({a});
    out.back().push_back(b);
  }
  return out;
}

struct Drawn {
  RecordingSurface surface;
  DrawingView view;
};

// Draws the dial on a canvas of w x h with the gnomon foot at `foot`.
void Draw(Drawn& d, const DialSettings& s, PointD foot, double zoom = 1.0) {
  d.view.foot = foot;
  d.view.zoom = zoom;
  DrawPlanarDial(d.surface, true, d.view, s);
}

// Where the sun of `day` at clock time `t` falls on the canvas of a non-inclined dial.
PointD Expected(const DialSettings& s, const Drawn& d, int day, double t, bool mean, double reference) {
  const PlanarFrame f = PlanarEntry(s, d.view.zoom);
  const SunPosition p = SunPositionAtTime(s.ReferenceYear, day, mean, t, f.workLatitude, reference, f.zoneMeridian);
  const FaceProjection fp = ProjectOnFace(f, {p.Altitude, p.Azimuth});
  const double C = f.gnomon * d.surface.Width() / 280.0;
  return {d.view.foot.x + C * fp.x, d.view.foot.y + C * fp.y};
}

void ExpectNear(PointD a, PointD b) {
  EXPECT_NEAR(a.x, b.x, 1e-6);
  EXPECT_NEAR(a.y, b.y, 1e-6);
}

class PlanarDialTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCurrentLanguage(Language::German); }
  ScriptedUserInterface ui_;
  ScopedUserInterface scoped_{ui_};
};

TEST_F(PlanarDialTest, StraightHourLineRunsFromDay171ToDay365) {
  DialSettings s = Bare();
  s.ApparentTimeLines = true;
  s.MainTimeStart = s.MainTimeEnd = 12;
  s.BifilarHourInterval = '0';
  Drawn d{RecordingSurface(1120, 790), {}};
  Draw(d, s, {560, 592});
  const auto lines = Polylines(d.surface, PenColor(s, 3));
  ASSERT_EQ(lines.size(), 1u);
  // Day 171, then 176, 179, ... 365: 64 steps, every one of them on the dial.
  EXPECT_EQ(lines[0].size(), 65u);
  ExpectNear(lines[0].front(), Expected(s, d, 171, 12, false, s.ZoneMeridian));
  ExpectNear(lines[0][1], Expected(s, d, 176, 12, false, s.ZoneMeridian));
  ExpectNear(lines[0].back(), Expected(s, d, 365, 12, false, s.ZoneMeridian));
  // Local apparent noon lies on the meridian: a straight vertical line through P.
  for (const PointD& p : lines[0]) EXPECT_NEAR(p.x, 560, 1e-6);
}

// The time the hour lines show is named by the drawing's caption, the dial-data text
// and the angles table, whichever of the two choices is made: the straight lines follow
// BifilarLocalTime, the figure-eights PlanarLocalTime. With the choice that names local
// apparent time the noon line is the meridian; with the other it is not.
TEST_F(PlanarDialTest, TimeOfTheLinesIsNamedWhereverItIsShown) {
  struct Case {
    bool straight, eights, apparentLocal, meanLocal;
    const char* apparentName;  // nullptr: the caption names no straight lines
    const char* meanName;      // nullptr: it names no figure-eights
  } const cases[] = {
      {true, false, true, false, "Wahre Ortszeit", nullptr},
      {true, false, false, true, "WOZ am Zonenmeridian", nullptr},
      {false, true, true, false, nullptr, "Standard (Zonen)- Zeit"},
      {false, true, false, true, nullptr, "Mittlere Ortszeit"},
      {true, true, false, false, "WOZ am Zonenmeridian", "Standard (Zonen)- Zeit"},
      {true, true, true, true, "Wahre Ortszeit", "Mittlere Ortszeit"},
  };
  for (const Case& c : cases) {
    DialSettings s = Bare();
    s.ApparentTimeLines = c.straight;
    s.MeanTimeLines = c.eights;
    s.BifilarLocalTime = c.apparentLocal;
    s.PlanarLocalTime = c.meanLocal;
    s.MainTimeStart = s.MainTimeEnd = 12;
    s.BifilarHourInterval = '0';
    Drawn d{RecordingSurface(1120, 790), {}};
    Draw(d, s, {560, 592});
    std::string caption;
    for (const auto* op : d.surface.OpsOfKind(Kind::Text))
      if (op->text.find("Stundenlinien für") != std::string::npos || op->text.find("Achterschleifen") == 0)
        caption = op->text;
    const std::string where = std::string(c.apparentName ? c.apparentName : "-") + " / " +
                              (c.meanName ? c.meanName : "-");
    ASSERT_FALSE(caption.empty()) << where;
    PlanarInfoTexts info;
    PlanarDialInfoOfRecord(s, 35.0, false, info);
    std::string infoText;
    for (const std::string& l : info.lines) infoText += l + "\n";
    for (const char* name : {"Wahre Ortszeit", "WOZ am Zonenmeridian", "Standard (Zonen)- Zeit", "Mittlere Ortszeit"}) {
      const bool named = (c.apparentName && std::string(name) == c.apparentName) ||
                         (c.meanName && std::string(name) == c.meanName);
      EXPECT_EQ(caption.find(name) != std::string::npos, named) << where << ": " << caption;
      EXPECT_EQ(infoText.find(name) != std::string::npos, named) << where << ": " << infoText;
    }
    EXPECT_EQ(caption.find("fürMittlere"), std::string::npos);
    EXPECT_EQ(caption.find("fürStandard"), std::string::npos);
    // The angles table is the one of the straight lines and names their time.
    const HourLineAngleTable angles = ComputeHourLineAngles(s, 1.0);
    EXPECT_NE(angles.TimeKindLabel.find(c.apparentLocal ? "Wahre Ortszeit" : "WOZ am Zonenmeridian"),
              std::string::npos)
        << angles.TimeKindLabel;
    // Local apparent noon is the meridian through P; at the zone meridian it is not.
    if (c.straight) {
      const auto lines = Polylines(d.surface, PenColor(s, 3));
      ASSERT_EQ(lines.size(), 1u) << where;
      EXPECT_EQ(std::fabs(lines[0].back().x - 560) < 1e-6, c.apparentLocal) << where;
    }
  }
}

// The disk of an umbrella dial is given in percent of the rod height: the default disk
// moves the shadow visibly away from that of the plain dial, and the legend names its
// radius in millimetres without a stray separator in front.
TEST_F(PlanarDialTest, DefaultUmbrellaDiskMakesAVisibleDifference) {
  const DialSettings defaults = DefaultDialSettings();
  EXPECT_GE(defaults.UmbrellaDiskRatio, 10.0) << "percent of the rod height";
  DialSettings plain = Bare('h');
  plain.ApparentTimeLines = true;
  plain.MainTimeStart = plain.MainTimeEnd = 15;
  plain.BifilarHourInterval = '0';
  plain.UmbrellaDiskRatio = defaults.UmbrellaDiskRatio;
  DialSettings umbrella = plain;
  umbrella.UmbrellaMode = true;
  umbrella.UmbrellaOrientation = 'h';
  Drawn a{RecordingSurface(1120, 790), {}}, b{RecordingSurface(1120, 790), {}};
  Draw(a, plain, {560, 592});
  Draw(b, umbrella, {560, 592});
  const auto plainLines = Polylines(a.surface, PenColor(plain, 3));
  const auto umbrellaLines = Polylines(b.surface, PenColor(umbrella, 3));
  ASSERT_FALSE(plainLines.empty());
  ASSERT_FALSE(umbrellaLines.empty());
  // The same 3 pm sun, day 171: the disk's rim throws the shadow farther out.
  const PointD p = plainLines[0].front(), u = umbrellaLines[0].front();
  EXPECT_GT(std::hypot(u.x - p.x, u.y - p.y), 10.0) << "pixels on a 1120-pixel canvas";
  // The legend: "Radius r = 12.2 mm" for the 35 mm rod, no line starting with ";".
  bool radius = false;
  for (const auto* op : b.surface.OpsOfKind(Kind::Text)) {
    EXPECT_NE(op->text.rfind(";", 0), 0u) << op->text;
    if (op->text.rfind("Radius r = ", 0) == 0) {
      radius = true;
      EXPECT_NE(op->text.find("12.2 mm"), std::string::npos) << op->text;
    }
  }
  EXPECT_TRUE(radius);
}

TEST_F(PlanarDialTest, FigureEightLineCoversTheYear) {
  DialSettings s = Bare();
  s.MeanTimeLines = true;
  s.EotTimeStart = s.EotTimeEnd = 12;
  s.EotHourInterval = '0';
  s.PlanarLocalTime = true;
  Drawn d{RecordingSurface(1120, 790), {}};
  Draw(d, s, {560, 592});
  // Pen 4 is also the text colour (the cross at P, the gnomon bar): the loop is the
  // one long polyline.
  std::vector<std::vector<PointD>> lines;
  for (const auto& l : Polylines(d.surface, PenColor(s, 4)))
    if (l.size() > 10) lines.push_back(l);
  ASSERT_EQ(lines.size(), 1u);
  // Day 1, then 6, 9, ... 363.
  EXPECT_EQ(lines[0].size(), 121u);
  ExpectNear(lines[0].front(), Expected(s, d, 1, 12, true, s.ZoneMeridian));
  ExpectNear(lines[0].back(), Expected(s, d, 363, 12, true, s.ZoneMeridian));
  // The loop leaves the meridian on both sides: the equation of time at work.
  double left = 1e9, right = -1e9;
  for (const PointD& p : lines[0]) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
  }
  EXPECT_LT(left, 555);
  EXPECT_GT(right, 565);
}

TEST_F(PlanarDialTest, DateLineStartsWithAPenMoveAndClosesAtTwentyFourHours) {
  // Above the polar circle the sun of the summer solstice never sets: the whole
  // date line lies on the dial.
  DialSettings s = Bare();
  s.Latitude = 80;
  s.DateLineMode = '0';  // zodiac: traced by declination
  Drawn d{RecordingSurface(4000, 4000), {}};
  Draw(d, s, {2000, 2000}, 0.5);
  const Rgb pen1 = PenColor(s, 1);
  const auto lines = Polylines(d.surface, pen1);
  ASSERT_FALSE(lines.empty());
  const auto& june = lines.front();
  // 97 samples: the first only positions the pen, the other 96 draw.
  EXPECT_EQ(june.size(), 97u);
  ExpectNear(june.front(), june.back());
  // The pen was moved to the 0 h sample before the first line was drawn.
  const auto& ops = d.surface.Ops();
  for (size_t i = 0; i < ops.size(); ++i) {
    if (ops[i].kind == Kind::Line && ops[i].pen.color == pen1) {
      ASSERT_GT(i, 0u);
      EXPECT_EQ(ops[i - 1].kind, Kind::Move);
      EXPECT_EQ(ops[i - 1].points[0], june.front());
      break;
    }
  }
}

TEST_F(PlanarDialTest, ScreenFormatA3ShrinksTheDialWithoutChangingTheZoom) {
  DialSettings s = Bare();
  s.ApparentTimeLines = true;
  s.MainTimeStart = s.MainTimeEnd = 12;
  Drawn a4{RecordingSurface(1120, 790), {}}, a3{RecordingSurface(1120, 790), {}};
  a3.view.a3 = true;
  Draw(a4, s, {560, 592});
  Draw(a3, s, {560, 592});
  EXPECT_DOUBLE_EQ(a3.view.zoom, 1.0);
  const auto l4 = Polylines(a4.surface, PenColor(s, 3)), l3 = Polylines(a3.surface, PenColor(s, 3));
  ASSERT_EQ(l4.size(), 1u);
  ASSERT_EQ(l3.size(), 1u);
  EXPECT_NEAR((l3[0].back().y - 592) / (l4[0].back().y - 592), 280.0 / 420.0, 1e-9);
}

TEST_F(PlanarDialTest, SubdivisionSettingFourDrawsSixParts) {
  EXPECT_EQ(PartsPerHour('4'), 6);
  EXPECT_EQ(PartsPerHour('3'), 4);
  DialSettings s = Bare();
  s.ApparentTimeLines = true;
  s.MainTimeStart = 12;
  s.MainTimeEnd = 13;
  s.BifilarHourInterval = '4';
  Drawn d{RecordingSurface(1120, 790), {}};
  Draw(d, s, {560, 592});
  // 12:00 and 13:00 in the full-hour pen, 12:10 .. 12:50 in the subdivision pen;
  // nothing beyond the end of the range.
  EXPECT_EQ(Polylines(d.surface, PenColor(s, 3)).size(), 2u);
  const auto parts = Polylines(d.surface, PenColor(s, 8));
  ASSERT_EQ(parts.size(), 5u);
  // Each part lies further to the right: afternoon shadows turn towards the east.
  for (size_t i = 1; i < parts.size(); ++i) EXPECT_GT(parts[i].front().x, parts[i - 1].front().x);
}

TEST_F(PlanarDialTest, HourLinesMeetInSAndFigureEightsStraddleThem) {
  // Straight lines of local apparent time all pass through S, the point where the
  // polar style meets the face; the loops of local mean time cross the straight
  // line of their hour.
  struct Face {
    char type;
    double D, zeta;
    PointD foot;
  };
  for (const Face& face : {Face{'h', 0, 0, {560, 592}}, Face{'v', -11.7, 90, {560, 150}},
                           Face{'i', -20, 40, {560, 592}}}) {
    DialSettings s = Bare(face.type);
    s.WallDeclination = face.D;
    s.WallInclination = face.zeta;
    s.ApparentTimeLines = s.MeanTimeLines = true;
    s.BifilarLocalTime = s.PlanarLocalTime = true;
    s.MainTimeStart = s.EotTimeStart = 9;
    s.MainTimeEnd = s.EotTimeEnd = 14;  // the summer sun of 15 h leaves the east-declining wall
    s.BifilarHourInterval = s.EotHourInterval = '0';
    Drawn d{RecordingSurface(1120, 790), {}};
    Draw(d, s, face.foot, 0.5);  // small enough for every loop to lie on the canvas
    const double C = 17.5 * 1120 / 280;
    const PolarStyleData st = ComputePolarStyle(s.Latitude, face.D, face.zeta, C);
    const PointD S{face.foot.x + st.Sx, face.foot.y - st.Sy};
    const auto lines = Polylines(d.surface, PenColor(s, 3));
    std::vector<std::vector<PointD>> loops;
    for (const auto& l : Polylines(d.surface, PenColor(s, 4)))
      if (l.size() > 10) loops.push_back(l);
    ASSERT_EQ(lines.size(), 6u) << face.type;
    ASSERT_EQ(loops.size(), 6u) << face.type;
    for (size_t h = 0; h < lines.size(); ++h) {
      const PointD a = lines[h].front(), b = lines[h].back();
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      auto side = [&](PointD p) { return ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / length; };
      EXPECT_LT(std::fabs(side(S)), 0.05) << face.type << " hour " << 9 + h;
      double least = 0, most = 0;
      for (const PointD& p : loops[h]) {
        least = std::min(least, side(p));
        most = std::max(most, side(p));
      }
      EXPECT_LT(least, -1.0) << face.type << " hour " << 9 + h;
      EXPECT_GT(most, 1.0) << face.type << " hour " << 9 + h;
    }
  }
}

TEST_F(PlanarDialTest, HalfHourLineContinuedFromSTakesItsOwnAngle) {
  // The 18:30 and 19:30 lines of a horizontal dial have no sample on the drawing;
  // continued to S they are drawn from S in the direction of their own angles in
  // the angles table.
  DialSettings s = Bare();
  s.ApparentTimeLines = true;
  s.HourLinesToStyleFoot = true;
  s.MainTimeStart = 18;
  s.MainTimeEnd = 20;
  s.BifilarHourInterval = '1';
  const HourLineAngleTable angles = ComputeHourLineAngles(s, false, 35.0);
  Drawn d{RecordingSurface(1120, 790), {}};
  d.view.angles = &angles;
  Draw(d, s, {560, 400});
  const double C = 35.0 * 1120 / 280;
  const PointD S{560, 400 + C / std::tan(47 * 3.14159265358979323846 / 180)};
  std::vector<double> directions;
  for (const auto* op : d.surface.LinesInColor(PenColor(s, 8)))
    if (std::hypot(op->points[0].x - S.x, op->points[0].y - S.y) < 1e-6)
      directions.push_back(std::atan2(S.x - op->points[1].x, S.y - op->points[1].y) * 180 / 3.14159265358979323846);
  ASSERT_EQ(directions.size(), 2u);
  EXPECT_NEAR(directions[0], angles.Angles[18][1], 1e-6);
  EXPECT_NEAR(directions[1], angles.Angles[19][1], 1e-6);
}

TEST_F(PlanarDialTest, AltitudeLinesOnlyShowSunPositionsOfTheYear) {
  // On a horizontal dial a point at distance r from P in direction A (from south,
  // west positive) is the shadow of a sun at altitude atan(C / r) and azimuth A;
  // that sun must have a declination the sun reaches in the year.
  constexpr double kDeg = 3.14159265358979323846 / 180;
  for (double phi : {47.0, -35.0}) {
    DialSettings s = Bare();
    s.Latitude = phi;
    s.AltitudeLines = true;
    Drawn d{RecordingSurface(1120, 790), {}};
    const PointD foot{560, 395};
    Draw(d, s, foot, 0.5);
    const double C = 17.5 * 1120 / 280;
    int checked = 0;
    for (const auto* op : d.surface.LinesInColor(PenColor(s, 5))) {
      const PointD p = op->points[1];
      if (p.x <= 0.5 || p.x >= 1119.5 || p.y <= 0.5 || p.y >= 789.5) continue;  // cut at the border
      const double dx = p.x - foot.x, dy = p.y - foot.y;
      const double h = std::atan(C / std::hypot(dx, dy));
      const double A = std::atan2(dx, -dy);
      const double sinDelta = std::sin(phi * kDeg) * std::sin(h) - std::cos(phi * kDeg) * std::cos(h) * std::cos(A);
      EXPECT_LE(std::fabs(std::asin(sinDelta) / kDeg), s.SolsticeDeclination + 0.5) << phi << " at " << p.x << "," << p.y;
      ++checked;
    }
    EXPECT_GT(checked, 100) << phi;
  }
}

TEST_F(PlanarDialTest, ItalianHoursAt66DegreesDrawNothingAndSaySo) {
  DialSettings s = Bare();
  s.Latitude = 66;
  s.ItalianHours = true;
  Drawn d{RecordingSurface(1120, 790), {}};
  Draw(d, s, {560, 592});
  EXPECT_TRUE(d.surface.LinesInColor(PenColor(s, 6)).empty());
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, "Italische und Babylonische Stunden\nsind nicht möglich (zu hohe geogr. Breite)!");
  // The rest of the dial is still drawn.
  EXPECT_TRUE(d.surface.HasText("Horizontale SONNENUHR"));
}

TEST_F(PlanarDialTest, PrintModeDrawsTheGnomonBarAtTrueSize) {
  // On the printer page (tenths of a millimetre, margin 50) a 35 mm gnomon is 350
  // units long, whatever the size of the page.
  DialSettings s = Bare();
  RecordingSurface page(2870, 2000);
  DrawingView view;
  view.foot = {1435, 1500};
  DrawPlanarDial(page, false, view, s);
  bool found = false;
  for (const auto* op : page.LinesInColor(PenColor(s, 4))) {
    const PointD a = op->points[0], b = op->points[1];
    // The upright of the bar stands inside the frame, clear of the white margin.
    if (a.x == b.x && a.x > 50 && std::fabs(a.y - b.y) == 350 && a.y == 2000 - 50 - 42.5) found = true;
  }
  EXPECT_TRUE(found);
  EXPECT_TRUE(page.HasText("Gnomon Höhe: (= 35.00)"));
}

TEST_F(PlanarDialTest, HourNumbersStayClearOfTheFootCross) {
  // The noon number lies on the line through P: north and south of the equator it
  // is moved past the cross (on southern sites the noon sun stands in the north and
  // its number is written too).
  for (double phi : {47.0, -35.0}) {
    DialSettings s = Bare();
    s.Latitude = phi;
    s.ApparentTimeLines = true;
    s.MainTimeStart = 9;
    s.MainTimeEnd = 15;
    Drawn d{RecordingSurface(1120, 790), {}};
    const PointD foot{560, 395};
    Draw(d, s, foot);
    const double u = std::round(560 / 14.0);
    int numbers = 0;
    for (const auto* op : d.surface.OpsOfKind(Kind::Text)) {
      if (op->text != "9" && op->text != "12" && op->text != "15") continue;
      ++numbers;
      const PointD a = op->points[0];
      const double w = 0.55 * op->font.height * static_cast<double>(op->text.size());
      const bool overlaps = a.x < foot.x + u / 2 && a.x + w > foot.x - u / 2 && a.y < foot.y + u / 2 &&
                            a.y + op->font.height > foot.y - u / 2;
      EXPECT_FALSE(overlaps) << phi << " " << op->text;
    }
    EXPECT_EQ(numbers, 3) << phi;
  }
}

TEST_F(PlanarDialTest, EastWallDrawsItsSubstyleTowardsTheNorthernS) {
  // Due east the style is parallel to the face; S is taken for a wall 0.07 degrees
  // south of east, far up to the right (north lies to the right on an east wall).
  DialSettings s = Bare('v');
  s.WallDeclination = -90;
  Drawn d{RecordingSurface(1120, 790), {}};
  Draw(d, s, {560, 35});
  const auto substyle = Polylines(d.surface, Rgb{223, 223, 223});
  ASSERT_EQ(substyle.size(), 1u);
  ASSERT_EQ(substyle[0].size(), 2u);
  const PointD to = substyle[0][1];
  EXPECT_GT(to.x, 560 + 10000);
  EXPECT_LT(to.y, 35 - 10000);
}

TEST_F(PlanarDialTest, SmallGnomonIsRaisedToFiveMillimetres) {
  DialSettings s = Bare();
  s.GnomonHeight = 30;
  Drawn d{RecordingSurface(1120, 790), {}};
  Draw(d, s, {560, 592}, 0.1);
  EXPECT_DOUBLE_EQ(d.view.zoom, 5.0 / 30.0);
  EXPECT_TRUE(d.surface.HasText("(=  5.00)"));
}

// The caption at the top edge stands at 0.73 of the width, but on a narrow canvas it
// moves left rather than run past the frame.
TEST_F(PlanarDialTest, TopCaptionStaysInsideTheFrame) {
  SetCurrentLanguage(Language::English);
  DialSettings s = Bare('v');
  s.ApparentTimeLines = true;
  s.BifilarLocalTime = true;
  for (const double width : {2000.0, 1120.0, 740.0}) {
    Drawn d{RecordingSurface(width, 600), {}};
    Draw(d, s, {width / 2, 80});
    bool found = false;
    for (const auto* op : d.surface.OpsOfKind(Kind::Text)) {
      if (op->text.find("Straight hour lines show") == std::string::npos) continue;
      found = true;
      d.surface.SetFont(op->font);
      const double end = op->points[0].x + d.surface.TextWidth(op->text);
      EXPECT_LE(end, width) << width;
      if (width == 2000.0) {
        EXPECT_NEAR(op->points[0].x, std::round(0.73 * width), 1) << "room enough: it stays put";
      }
    }
    EXPECT_TRUE(found) << width;
  }
  SetCurrentLanguage(Language::German);
}

TEST_F(PlanarDialTest, DispatchTableDrawsOnlyKnownLetters) {
  RecordingSurface r(400, 300);
  DrawingView view;
  DialSettings s = Bare();
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    // The planar dials, the altitude dials ('k', 'z'), the Peaucellier and the bifilar
    // dial, the analemmatic dial ('e'), the quadrant ('q'), the azimuthal dial ('a'), the
    // two-position dial ('c'), the mean-time cone dial ('m'), the Sawyer dial ('w') and the
    // ring dial ('r') are constructed so far.
    const bool known = letter == 'h' || letter == 'i' || letter == 'v' || letter == 'k' || letter == 'z' ||
                       letter == 'p' || letter == 'f' || letter == 'e' || letter == 'q' || letter == 'a' ||
                       letter == 'c' || letter == 'm' || letter == 'w' || letter == 'r';
    EXPECT_EQ(ConstructionFor(letter) != nullptr, known) << letter;
  }
  s.DialTypeCode = 'x';  // a letter that names no dial type
  EXPECT_FALSE(ConstructDial(r, true, view, s));
  EXPECT_TRUE(r.Ops().empty());
  EXPECT_EQ(ConstructionFor('A'), nullptr);
}

}  // namespace
}  // namespace skiagraf

namespace skiagraf {
namespace {

// The box of every text the drawing wrote, as the recording surface measures it.
struct WrittenText {
  std::string text;
  TextBox box;
};
std::vector<WrittenText> WrittenTexts(const RecordingSurface& r) {
  RecordingSurface measure(r.Width(), r.Height());
  std::vector<WrittenText> out;
  for (const auto* op : r.OpsOfKind(RecordingSurface::Kind::Text)) {
    measure.SetFont(op->font);
    const PointD a = op->points[0];
    out.push_back({op->text, {a.x, a.y, a.x + measure.TextWidth(op->text), a.y + op->font.height}});
  }
  return out;
}

// A design as a user meets it: the program's defaults, one dial type changed.
DialSettings Design(char type, double latitude, double declination, double inclination) {
  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = type;
  s.UmbrellaMode = false;
  s.Latitude = latitude;
  s.WallDeclination = declination;
  s.WallInclination = inclination;
  return s;
}

// Canvases of the drawing window on screens of 1024 x 768, 1600 x 1000 and 1920 x 1080.
const std::pair<double, double> kCanvases[] = {{790, 600}, {1290, 850}, {1600, 930}};

// No text of a drawing covers another, on every canvas, for the dials a maker meets
// first and for busy ones; every text stays inside the drawing.
TEST(PlanarDialLabels, NoTextCoversAnother) {
  struct Case {
    const char* name;
    DialSettings s;
  };
  std::vector<Case> cases = {
      {"vertical south", Design('v', 48, 0, 90)},
      {"declining vertical", Design('v', 48, -30, 90)},
      {"inclining at the default foot", Design('i', 48, -20, 60)},
      {"north-facing inclining", Design('i', 48, 160, 60)},
      {"horizontal", Design('h', 48, 0, 0)},
      {"southern horizontal", Design('h', -34, 0, 0)},
  };
  {
    DialSettings busy = Design('v', 47, 25, 90);
    busy.BabylonianHours = busy.ItalianHours = true;
    busy.DateLineMode = '0';
    busy.MeanTimeLines = true;
    cases.push_back({"vertical with Babylonian and Italian hours", busy});
    DialSettings umbrella = Design('h', 48, 0, 0);
    umbrella.UmbrellaMode = true;
    cases.push_back({"umbrella", umbrella});
    DialSettings every = Design('v', 48, -30, 90);
    every.NumberEveryHour = false;
    cases.push_back({"declining vertical, numbers of the Part", every});
  }
  // The canvases, and an A4 landscape page of the printer (tenths of a millimetre).
  std::vector<std::pair<double, double>> surfaces(std::begin(kCanvases), std::end(kCanvases));
  surfaces.push_back({2970, 2100});
  for (const auto& c : cases) {
    for (const auto& [w, h] : surfaces) {
      const bool onScreen = w < 2000;
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(static_cast<int>(w)));
      RecordingSurface r(w, h);
      DrawingView view;
      DefaultPlanarPlacement(c.s, w, h, view);
      ScriptedUserInterface ui;
      ScopedUserInterface scoped(ui);
      DrawPlanarDial(r, onScreen, view, c.s);
      const auto texts = WrittenTexts(r);
      ASSERT_FALSE(texts.empty());
      for (size_t i = 0; i < texts.size(); ++i) {
        const TextBox& a = texts[i].box;
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= w && a.bottom <= h) << "outside: " << texts[i].text;
        for (size_t j = i + 1; j < texts.size(); ++j)
          EXPECT_FALSE(a.Intersects(texts[j].box)) << '"' << texts[i].text << "\" meets \"" << texts[j].text << '"';
      }
    }
  }
}

// Where the full hour `hour` of local apparent time falls on a vertical dial for
// some day of the year, inside the canvas with the sun on the face.
bool HourLineOnCanvas(const DialSettings& s, const DrawingView& view, double w, double h, int hour) {
  const PlanarFrame f = PlanarEntry(s, view.zoom);
  const double C = f.gnomon * w / 280.0;
  int inside = 0;
  for (int day = 1; day <= 365; day += 5) {
    const SunPosition p =
        SunPositionAtTime(s.ReferenceYear, day, false, hour, f.workLatitude, f.apparentReference, f.zoneMeridian);
    const FaceProjection fp = ProjectOnFace(f, {p.Altitude, p.Azimuth});
    const double x = view.foot.x + C * fp.x, y = view.foot.y + C * fp.y;
    if (fp.projectable && fp.inFront && x > 20 && x < w - 20 && y > 20 && y < h - 20) ++inside;
  }
  return inside >= 3;
}

// Every full hour line that shows carries its number, near the line; without the
// option only 6, 9, 12, 15 and 18 are numbered.
TEST(PlanarDialLabels, EveryFullHourLineCarriesItsNumber) {
  for (const auto& [w, h] : kCanvases) {
    for (bool every : {true, false}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(w)) + (every ? " every hour" : " part's hours"));
      DialSettings s = Design('v', 48, -30, 90);
      s.NumberEveryHour = every;
      for (int k = 1; k <= ColorPalette::kPens; ++k) s.ColorPalette.Pens[static_cast<size_t>(k - 1)] = Unique(k);
      RecordingSurface r(w, h);
      DrawingView view;
      DefaultPlanarPlacement(s, w, h, view);
      DrawPlanarDial(r, true, view, s);
      const auto lines = Polylines(r, PenColor(s, 3));
      const auto texts = WrittenTexts(r);
      int numbered = 0, shown = 0;
      for (int hour = s.MainTimeStart; hour <= s.MainTimeEnd; ++hour) {
        const bool onCanvas = HourLineOnCanvas(s, view, w, h, hour);
        const auto it = std::find_if(texts.begin(), texts.end(),
                                     [&](const WrittenText& t) { return t.text == std::to_string(hour); });
        const bool partHour = hour % 3 == 0 && hour >= 6 && hour <= 18;
        if (!every && !partHour) {
          EXPECT_EQ(it, texts.end()) << hour;
          continue;
        }
        // The Part's numbers stand only where the June point of the line shows.
        if (!onCanvas || !every) continue;
        ++shown;
        if (it == texts.end()) {
          ADD_FAILURE() << "no number for the hour line " << hour;
          continue;
        }
        ++numbered;
        // The number stands by a point of the straight hour lines.
        const double cx = (it->box.left + it->box.right) / 2, cy = (it->box.top + it->box.bottom) / 2;
        double nearest = 1e9;
        for (const auto& line : lines)
          for (const PointD& p : line) nearest = std::min(nearest, std::hypot(p.x - cx, p.y - cy));
        EXPECT_LT(nearest, 4 * (it->box.bottom - it->box.top)) << hour;
      }
      if (every) {
        EXPECT_GE(numbered, 8) << "a declining wall shows most of the day";
      }
      EXPECT_EQ(numbered, shown);
    }
  }
}

// The date lines of the zodiac carry their signs, and solstice and equinox lines
// their dates, near the frame where they leave the drawing.
TEST(PlanarDialLabels, DateLinesCarryTheirSignsAndDates) {
  struct Case {
    char mode;
    std::vector<std::string> labels;
  } const cases[] = {
      {'0', {"\u264B", "\u2651", "\u264E \u2648"}},
      {'2', {"21.06.", "23.09.", "21.12."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.mode));
    DialSettings s = Design('v', 48, 0, 90);
    s.DateLineMode = c.mode;
    s.OwnDateLines.clear();
    const double w = 1290, h = 850;
    RecordingSurface r(w, h);
    DrawingView view;
    DefaultPlanarPlacement(s, w, h, view);
    DrawPlanarDial(r, true, view, s);
    const auto texts = WrittenTexts(r);
    for (const std::string& label : c.labels) {
      const auto it =
          std::find_if(texts.begin(), texts.end(), [&](const WrittenText& t) { return t.text == label; });
      ASSERT_NE(it, texts.end()) << label;
      const TextBox& b = it->box;
      const double toFrame = std::min({b.left, w - b.right, b.top, h - b.bottom});
      EXPECT_LT(toFrame, 0.15 * w) << label << " stands by the frame";
      EXPECT_EQ(it->text.find(' ') == 0, false);
    }
  }
}

// The captions of the drawing stand on a white ground written after the lines, so
// that no line runs through them.
TEST(PlanarDialLabels, CaptionsStandOverTheLines) {
  DialSettings s = Design('v', 48, 0, 90);
  s.DateLineMode = '0';
  RecordingSurface r(790, 600);
  DrawingView view;
  DefaultPlanarPlacement(s, 790, 600, view);
  DrawPlanarDial(r, true, view, s);
  const auto& ops = r.Ops();
  size_t lastLine = 0;
  for (size_t i = 0; i < ops.size(); ++i)
    if (ops[i].kind == RecordingSurface::Kind::Line) lastLine = i;
  for (const char* caption : {"Gnomon Höhe", "Gerade Stundenlinien", "Vertikale SONNENUHR"}) {
    size_t at = ops.size();
    for (size_t i = 0; i < ops.size(); ++i)
      if (ops[i].kind == RecordingSurface::Kind::Text && ops[i].text.find(caption) != std::string::npos) at = i;
    ASSERT_LT(at, ops.size()) << caption;
    EXPECT_GT(at, lastLine) << caption << " is written after the lines";
    ASSERT_GT(at, 0u);
    const auto& ground = ops[at - 1];
    EXPECT_EQ(ground.kind, RecordingSurface::Kind::Rectangle) << caption;
    EXPECT_TRUE(ground.brush.solid && ground.brush.color == (Rgb{255, 255, 255})) << caption;
    EXPECT_LE(ground.points[0].x, ops[at].points[0].x) << caption;
  }
}

}  // namespace
}  // namespace skiagraf

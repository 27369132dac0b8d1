// The hybrid Peaucellier dial: the shadow of a vertical gnomon at O against its date
// and hour lines, its edge cases and its plot file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/UserInterface.h"
#include "dials/DialPlotFile.h"
#include "dials/common/DialCanvas.h"
#include "dials/peaucellier/PeaucellierDial.h"
#include "draw/Drawing.h"
#include "plot/Hpgl.h"
#include "support/DrawingDistance.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

constexpr double kRad = 0.017453292519943295;

DialSettings Design(double latitude) {
  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = 'p';
  s.Latitude = latitude;
  s.PeaucellierConstant = -0.8749;
  s.PeaucellierUnit = 32;
  s.HourInterval = '3';  // 15 min
  return s;
}

PeaucellierRequest Page(MmPoint origin) {
  PeaucellierRequest r;
  r.page.width = 400;
  r.page.height = 300;
  r.origin = origin;
  return r;
}

// The sun's direction in the horizon (x east, y north, z up).
void Sun(double hourAngle, double declination, double phi, double& east, double& north, double& up) {
  const double H = hourAngle * kRad, d = declination * kRad, f = phi * kRad;
  east = -std::cos(d) * std::sin(H);
  north = std::cos(f) * std::sin(d) - std::sin(f) * std::cos(d) * std::cos(H);
  up = std::sin(f) * std::sin(d) + std::cos(f) * std::cos(d) * std::cos(H);
}

// The shadow of a vertical gnomon at O, followed on the page until it meets the date
// line of the day: the meridian runs to the right towards the pole of the hemisphere,
// the page shows the plate from above. The date line's distance R / (1 + k tan d) is
// the dial's design; d is the declination mirrored for the southern hemisphere.
bool ShadowOnDateLine(double phi, double hourAngle, double declination, MmPoint origin, double R, double k,
                      MmPoint& out) {
  double e, n, u;
  Sun(hourAngle, declination, phi, e, n, u);
  if (u <= 0) return false;
  const double shadowEast = -e, shadowNorth = -n;
  // Page right and down for a direction on the ground.
  const double right = phi > 0 ? shadowNorth : -shadowNorth;
  const double down = phi > 0 ? shadowEast : -shadowEast;
  const double d = phi > 0 ? declination : -declination;
  const double distance = R / (1 + k * std::tan(d * kRad));
  if (std::fabs(down) < 1e-9) return false;
  const double t = distance / std::fabs(down);
  out = {origin.x + t * right, origin.y + t * down};
  return true;
}

// At a sampled instant the shadow of the gnomon crosses the day's date line on the
// hour line of that time: straight hour lines for every declination from the hour's
// horizon up to the summer line, the curved ones of the last hour at the seven date
// lines; and the date lines themselves carry the crossing where they are drawn.
TEST(PeaucellierDialTest, GnomonShadowMeetsTheDateLineOnItsHourLine) {
  for (double phi : {47.25, -40.0, 29.0, -62.0}) {
    SCOPED_TRACE(phi);
    const DialSettings s = Design(phi);
    const PeaucellierRequest r = Page({140, 150});
    const Drawing d = BuildPeaucellierDial(s, r);
    const std::array<double, 7> table = PeaucellierDeclinations(s.Obliquity);
    int onHours = 0, onDates = 0;
    for (double T = 4; T <= 20; T += 0.25) {
      const double H = 15 * (T - 12);
      if (std::fabs(H) < 1e-9) continue;
      const auto hourLine = [T](const ElementTag& t) {
        return t.kind == ElementKind::HourLine && std::fabs(t.time - T) < 1e-9;
      };
      // Declinations in dial terms (+eps is the summer of the hemisphere).
      std::vector<double> declinations(table.begin(), table.end());
      for (double x = -20; x <= 20; x += 5) declinations.push_back(x + 0.37);
      for (double dialDelta : declinations) {
        const bool tableLine = std::find(table.begin(), table.end(), dialDelta) != table.end();
        const double trueDelta = phi > 0 ? dialDelta : -dialDelta;
        MmPoint p;
        if (!ShadowOnDateLine(phi, H, trueDelta, r.origin, 32, -0.8749, p)) continue;
        const double horizon = std::max(std::atan(-std::cos(H * kRad) / std::tan(std::fabs(phi) * kRad)) / kRad, -23.44);
        const bool straight = std::fabs(H) >= 15;
        if (straight ? dialDelta >= horizon : tableLine) {
          SCOPED_TRACE(testing::Message() << "T=" << T << " delta=" << dialDelta);
          EXPECT_LT(DistanceToLines(d, p, hourLine), 0.02);
          ++onHours;
        }
        if (tableLine && straight) {
          EXPECT_LT(DistanceToLines(d, p,
                               [&](const ElementTag& t) {
                                 return t.kind == ElementKind::DateLine &&
                                        std::fabs(t.declination.Deg() - trueDelta) < 1e-9;
                               }),
                    0.02)
              << "T=" << T << " delta=" << dialDelta;
          ++onDates;
        }
      }
    }
    EXPECT_GT(onHours, 150);
    EXPECT_GT(onDates, 40);
  }
}

// The seven declinations: epsilon sin(10 i deg) for i = 9, 12, ..., 27, to 0.001 deg.
TEST(PeaucellierDialTest, DeclinationTable) {
  const std::array<double, 7> d = PeaucellierDeclinations(23.4367);
  EXPECT_DOUBLE_EQ(d[0], 23.437);
  EXPECT_DOUBLE_EQ(d[1], 20.297);  // 23.4367 sin 120
  EXPECT_DOUBLE_EQ(d[2], 11.718);  // 23.4367 sin 150
  EXPECT_DOUBLE_EQ(d[3], 0.0);
  EXPECT_DOUBLE_EQ(d[6], -23.437);
}

// Latitudes: 29 degrees on either side is built, 28.99 is refused with the two lines.
TEST(PeaucellierDialTest, LatitudeBelow29IsRefused) {
  for (double phi : {29.0, -29.0}) {
    const Drawing d = BuildPeaucellierDial(Design(phi), Page({140, 150}));
    EXPECT_EQ(d.OfKind(ElementKind::DateLine).size(), 14u) << phi;
    EXPECT_TRUE(d.OfKind(ElementKind::Message).empty());
  }
  for (double phi : {28.99, -28.99, 0.0}) {
    const Drawing d = BuildPeaucellierDial(Design(phi), Page({140, 150}));
    EXPECT_TRUE(d.OfKind(ElementKind::DateLine).empty()) << phi;
    EXPECT_TRUE(d.OfKind(ElementKind::HourLine).empty());
    const auto notes = d.OfKind(ElementKind::Message);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0]->text, "No constructions for latitudes in between -29 deg < latitude < + 29 deg ");
    EXPECT_EQ(notes[1]->text, "Berechnungen erfolgen nur für Breiten > +29 Grad oder Breiten < -29 Grad");
    EXPECT_TRUE(notes[0]->font.bold);
  }
}

// Towards the pole: built up to the latitude where the winter line's sun rises an hour
// before noon (tan phi tan epsilon = cos 15 deg), every point finite; beyond it, at
// the pole and beside it, refused with the latitude and the range, no lines. A
// constant that puts a date line at infinity is refused likewise.
TEST(PeaucellierDialTest, LatitudesNearThePoleAreRefusedWithTheirRange) {
  SetCurrentLanguage(Language::English);
  const DialSettings base = Design(47);
  const double limit = PeaucellierUpperLatitude(base.Obliquity);
  EXPECT_NEAR(std::tan(limit * kRad) * std::tan(23.44 * kRad), std::cos(15 * kRad), 2e-4);
  EXPECT_NEAR(limit, 65.8, 0.1);
  for (double phi : {limit - 0.01, -(limit - 0.01)}) {
    const Drawing d = BuildPeaucellierDial(Design(phi), Page({140, 150}));
    EXPECT_FALSE(d.Refused()) << phi;
    EXPECT_EQ(d.OfKind(ElementKind::DateLine).size(), 14u) << phi;
    EXPECT_TRUE(AllPointsFinite(d)) << phi;
  }
  for (double phi : {limit + 0.01, 70.0, 89.99, 90.0, -89.99, -90.0}) {
    const Drawing d = BuildPeaucellierDial(Design(phi), Page({140, 150}));
    EXPECT_TRUE(d.Refused()) << phi;
    EXPECT_TRUE(d.OfKind(ElementKind::DateLine).empty()) << phi;
    EXPECT_TRUE(d.OfKind(ElementKind::HourLine).empty()) << phi;
    ASSERT_EQ(d.Messages().size(), 1u) << phi;
    const std::string& text = d.Messages()[0].text;
    EXPECT_NE(text.find(TrimmedReal(phi, 2)), std::string::npos) << text;
    EXPECT_NE(text.find(TrimmedReal(limit, 2)), std::string::npos) << text;
    EXPECT_EQ(d.OfKind(ElementKind::Message).size(), 2u) << phi;  // the notice on the face
  }
  DialSettings steep = Design(47);
  steep.PeaucellierConstant = -2.3;  // 1 + k tan(epsilon) < 0: the summer line beyond infinity
  const Drawing d = BuildPeaucellierDial(steep, Page({140, 150}));
  EXPECT_TRUE(d.Refused());
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_NE(d.Messages()[0].text.find("-2.3"), std::string::npos);
}

// The distance of each date line from the meridian, with a stored k = 0 and R = 0
// replaced by -0.8749 and 35; the scaling factor multiplies R.
TEST(PeaucellierDialTest, DateLineDistancesAndTheDefaultsForZero) {
  struct Case {
    double k;
    int unit;
    double scale;
    double usedK, usedR;
  };
  for (const Case& c : {Case{0, 0, 1, -0.8749, 35}, Case{0.5, 40, 1, 0.5, 40}, Case{-0.8749, 32, 1.5, -0.8749, 48}}) {
    DialSettings s = Design(47.25);
    s.PeaucellierConstant = c.k;
    s.PeaucellierUnit = c.unit;
    PeaucellierRequest r = Page({140, 150});
    r.scale = c.scale;
    const Drawing d = BuildPeaucellierDial(s, r);
    std::vector<double> distances;
    for (const Element* e : d.OfKind(ElementKind::DateLine)) {
      const double delta = e->tag.declination.Deg();
      EXPECT_NEAR(std::fabs(e->points.front().y - 150), c.usedR / (1 + c.usedK * std::tan(delta * kRad)), 1e-9);
      distances.push_back(std::fabs(e->points.front().y - 150));
    }
    std::sort(distances.begin(), distances.end());
    // Seven distinct lines on each side.
    EXPECT_EQ(std::unique(distances.begin(), distances.end(),
                          [](double a, double b) { return std::fabs(a - b) < 1e-6; }) -
                  distances.begin(),
              7);
  }
}

// Date lines in their colours: summer 7, equinox 6, winter 2, the others 8; the three
// main lines wider (one unit on screen, three on the printer); letters S, Ä / E, W.
TEST(PeaucellierDialTest, DateLineColoursWidthsAndLetters) {
  for (bool print : {false, true}) {
    for (Language language : {Language::German, Language::English}) {
      SetCurrentLanguage(language);
      DialSettings s = Design(47.25);
      s.LineWidth = 1;
      PeaucellierRequest r = Page({140, 150});
      r.page.print = print;
      const Drawing d = BuildPeaucellierDial(s, r);
      const std::array<double, 7> table = PeaucellierDeclinations(s.Obliquity);
      for (const Element* e : d.OfKind(ElementKind::DateLine)) {
        const size_t j = static_cast<size_t>(std::find(table.begin(), table.end(), e->tag.declination.Deg()) -
                                             table.begin());
        ASSERT_LT(j, 7u);
        EXPECT_EQ(e->stroke.pen, j == 0 ? 7 : j == 3 ? 6 : j == 6 ? 2 : 8) << j;
        EXPECT_EQ(e->stroke.weight, j % 3 == 0 ? (print ? 4 : 2) : 1) << j;
      }
      std::vector<std::string> letters;
      for (const Element* e : d.OfKind(ElementKind::DateLabel)) letters.push_back(e->text);
      const std::string equinox = language == Language::German ? "Ä" : "E";
      EXPECT_EQ(letters, (std::vector<std::string>{"S", "S", equinox, equinox, "W", "W"}));
    }
  }
  SetCurrentLanguage(Language::German);
}

// Where the horizon declination of an hour would lie below the winter line, the hour
// line ends at -23.44 deg; later hours end on their horizon declination.
TEST(PeaucellierDialTest, HourLineEndsAreClampedAtTheWinterLine) {
  const Drawing d = BuildPeaucellierDial(Design(47.25), Page({140, 150}));
  const auto end = [&](double T) {
    for (const Element* e : d.OfKind(ElementKind::HourLine))
      if (std::fabs(e->tag.time - T) < 1e-9) return e->points.back();
    ADD_FAILURE() << T;
    return MmPoint{};
  };
  // 13 h: horizon declination atan(-cos 15 / tan 47.25) = -41.8 deg, clamped.
  EXPECT_NEAR(std::fabs(end(13).y - 150), 32 / (1 + 0.8749 * std::tan(23.44 * kRad)), 1e-9);
  EXPECT_NEAR(std::fabs(end(11).y - 150), 32 / (1 + 0.8749 * std::tan(23.44 * kRad)), 1e-9);
  // 18 h: the sun sets at 18 h on the equinox.
  EXPECT_NEAR(std::fabs(end(18).y - 150), 32, 1e-9);
  EXPECT_NEAR(end(18).x, 140, 1e-9);
}

// With 15-minute lines, each hour from the summer line to its horizon declination has
// three subdivisions on each side; those of the last hour before and after noon are
// polylines through their points on the seven date lines, the others straight.
TEST(PeaucellierDialTest, SubdivisionsAndTheLastHourBeforeNoon) {
  const Drawing d = BuildPeaucellierDial(Design(47.25), Page({140, 150}));
  int lastHour = 0, straight = 0;
  for (const Element* e : d.OfKind(ElementKind::HourLine)) {
    const double minutes = std::fmod(e->tag.time * 60, 60);
    if (std::fabs(minutes) < 1e-6 || std::fabs(minutes - 60) < 1e-6) continue;
    EXPECT_EQ(e->stroke.pen, 8);
    if (std::fabs(e->tag.time - 12) < 1) {
      EXPECT_EQ(e->points.size(), 7u) << e->tag.time;
      ++lastHour;
    } else {
      EXPECT_EQ(e->points.size(), 2u) << e->tag.time;
      ++straight;
    }
  }
  EXPECT_EQ(lastHour, 6);
  EXPECT_GT(straight, 20);
}

// On the printer the origin moves left until the dial ends 3 mm inside the page.
TEST(PeaucellierDialTest, PrintedDialStaysOnThePage) {
  PeaucellierRequest r = Page({380, 150});
  r.page.print = true;
  r.page.unit = 0.1;
  const Drawing d = BuildPeaucellierDial(Design(47.25), r);
  double right = 0;
  // (The subdivisions of the last hour before and after noon run far out along the
  // meridian whatever the origin; the page cuts them.)
  for (const Element& e : d.Elements())
    if (e.shape == Shape::Polyline &&
        !(e.tag.kind == ElementKind::HourLine && std::fabs(e.tag.time - 12) < 1 && e.tag.time != 12))
      for (const MmPoint& p : e.points) right = std::max(right, p.x);
  EXPECT_LT(right, 400 - 3);
  EXPECT_GT(right, 300);
}

// The plot file: page header, the circle at O, the pens of the date and hour lines,
// the legend with the hemisphere letter, the end; a latitude below 29 deg writes
// nothing and says why.
TEST(PeaucellierDialTest, PlotFile) {
  SetCurrentLanguage(Language::German);
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  DialPlotRequest r;
  r.canvasWidth = 1120;
  r.canvasHeight = 790;
  r.view.foot = {392, 395};
  for (double phi : {47.25, -40.0}) {
    std::ostringstream out;
    HpglWriter writer(out, 1);
    ASSERT_TRUE(WritePeaucellierDialPlot(writer, Design(phi), r, nullptr));
    const std::string f = out.str();
    EXPECT_EQ(f.rfind("IN;VS 1;PA;IW 0 0 16157 11038;PU 0 0;EA 16157 11038;", 0), 0u);
    EXPECT_NE(f.find(";SP 4;PU 0 0;"), std::string::npos);
    EXPECT_NE(f.find("PU 5655 5240;CI 91 ,0.2;"), std::string::npos);  // 392 * 16157 / 1120
    for (const char* pen : {";SP 7;", ";SP 6;", ";SP 2;", ";SP 8;", ";SP 3;"})
      EXPECT_NE(f.find(pen), std::string::npos) << pen;
    EXPECT_NE(f.find("Hybride Peaucellier-Sonnenuhr, azimutal\x03"), std::string::npos);
    EXPECT_NE(f.find(phi > 0 ? " N\x03" : " S\x03"), std::string::npos);
    EXPECT_NE(f.find(";DI 100.0,0.0"), std::string::npos);
    EXPECT_EQ(f.substr(f.size() - 7), ";IW;IN;");
  }
  EXPECT_TRUE(ui.shown.empty());
  std::ostringstream out;
  HpglWriter writer(out, 1);
  EXPECT_FALSE(WritePeaucellierDialPlot(writer, Design(20), r, nullptr));
  EXPECT_TRUE(out.str().empty());
  EXPECT_TRUE(ui.Showed("Berechnungen erfolgen nur für Breiten > +29 Grad"));
}

}  // namespace
}  // namespace skiagraf

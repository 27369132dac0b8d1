// The analemmatic dial: its ellipse, hour points and date scale against the formulas,
// and its reading against the shadow of a gnomon cast in space by the sun of the
// astronomy core, found in the drawing through the elements' tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "astro/Ephemeris.h"
#include "astro/SunPosition.h"
#include "base/UserInterface.h"
#include "dials/DialPlotFile.h"
#include "dials/analemmatic/AnalemmaticDial.h"
#include "model/SettingsFile.h"
#include "plot/Hpgl.h"
#include "plot/PlotSave.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

constexpr double kDeg = 0.017453292519943295;

DialSettings Design(double latitude, double axis = 1000, int face = 0, int time = 0) {
  DialSettings s = DefaultDialSettings();
  SelectDialType(s, 'e');
  s.Latitude = latitude;
  s.Longitude = -9.590825;
  s.ZoneMeridian = -15;
  s.AnalemmaticAxis = axis;
  s.AnalemmaticFace = face;
  s.AnalemmaticTimeKind = time;
  s.AnalemmaticDateMarks = 0;
  s.DialTimeStart = 5;
  s.DialTimeEnd = 19;
  s.HourInterval = '1';  // every 30 minutes
  return s;
}

// The dial at true size on a page large enough for it.
struct TrueSize {
  AnalemmaticDrawing built;
  explicit TrueSize(const DialSettings& s) {
    AnalemmaticRequest r;
    r.width = 6 * s.AnalemmaticAxis;
    r.height = 6 * s.AnalemmaticAxis;
    r.scale = 1;
    built = BuildAnalemmaticDial(s, r);
  }
  // A page point in millimetres of the face from the centre (x right, y up).
  FacePoint Face(MmPoint p) const {
    return {(p.x - built.centre.x) / built.scale, -(p.y - built.centre.y) / built.scale};
  }
  // The hour point of a time: the first vertex of the tick of its hour line.
  std::optional<FacePoint> HourPoint(double time) const {
    for (const Element* e : built.drawing.OfKind(ElementKind::HourLine))
      if (e->shape == Shape::Polyline && std::isnan(e->tag.value) && std::fabs(e->tag.time - time) < 1e-6)
        return Face(e->points.front());
    return std::nullopt;
  }
  // Where the gnomon stands on a dated mark: the first vertex of its tick.
  std::vector<std::pair<std::string, FacePoint>> DateMarks() const {
    std::vector<std::pair<std::string, FacePoint>> marks;
    for (const Element* e : built.drawing.OfKind(ElementKind::DateMark))
      if (std::isnan(e->tag.time)) marks.emplace_back(e->tag.dateLabel, Face(e->points.front()));
    return marks;
  }
};

// Day of year of a date-mark label "1. Mär" / "1. Jan": its month's first day.
int MarkDay(const DialSettings& s, const std::string& label) {
  for (int month = 1; month <= 12; ++month)
    if (label == DayOfYearText(DayOfYear(s.ReferenceYear, month, 1), s.ReferenceYear)) return DayOfYear(s.ReferenceYear, month, 1);
  return 0;
}

TEST(AnalemmaticDialTest, EllipseAndHourPointsFollowTheFormulas) {
  for (double latitude : {47.25, -33.9, 10.0}) {
    const DialSettings s = Design(latitude);
    const TrueSize d(s);
    const double M = 1000, minor = M * std::sin(latitude * kDeg);
    // The ellipse: the long polyline among the plain labels.
    double maxX = 0, maxY = 0;
    for (const Element* e : d.built.drawing.OfKind(ElementKind::Label)) {
      if (e->points.size() < 100) continue;
      for (const MmPoint& p : e->points) {
        maxX = std::max(maxX, std::fabs(d.Face(p).x));
        maxY = std::max(maxY, std::fabs(d.Face(p).y));
      }
    }
    EXPECT_NEAR(maxX, M, 0.01) << latitude;
    EXPECT_NEAR(maxY, std::fabs(minor), 0.01) << latitude;
    int seen = 0;
    for (double time = 6; time <= 18; time += 0.5) {
      const auto p = d.HourPoint(time);
      if (!p) continue;
      ++seen;
      const double t = 15 * (time - 12) * kDeg;
      EXPECT_NEAR(p->x, M * std::sin(t), 1e-6) << latitude << " " << time;
      EXPECT_NEAR(p->y, minor * std::cos(t), 1e-6) << latitude << " " << time;
    }
    EXPECT_GE(seen, 20) << latitude;
  }
}

TEST(AnalemmaticDialTest, DateScaleAtTheSolsticesAndTheEquinoxes) {
  for (double latitude : {47.25, -33.9}) {
    DialSettings s = Design(latitude);
    s.AnalemmaticDateMarks = static_cast<int>(AnalemmaticMarks::Zodiac);
    SetCurrentLanguage(Language::English);
    const TrueSize d(s);
    std::map<std::string, FacePoint> marks;
    for (const auto& [label, at] : d.DateMarks()) marks[label] = at;
    ASSERT_EQ(marks.size(), 12u);
    const double k = 1000 * std::cos(latitude * kDeg);
    const double eps = s.Obliquity * kDeg;
    EXPECT_NEAR(marks["Cancer"].y, k * std::tan(eps), 0.5) << latitude;
    EXPECT_NEAR(marks["Capricorn"].y, -k * std::tan(eps), 0.5) << latitude;
    // The equinox days lie within half a day of the equinox: 0.2 degrees of declination.
    EXPECT_NEAR(marks["Aries"].y, 0, k * std::tan(0.2 * kDeg)) << latitude;
    EXPECT_NEAR(marks["Libra"].y, 0, k * std::tan(0.2 * kDeg)) << latitude;
    for (const auto& [label, at] : marks) EXPECT_NEAR(at.x, 0, 1e-9) << label;
    SetCurrentLanguage(Language::German);
  }
}

// The clock time at which the sun reads `time` on a dial of the given kind.
double ClockTimeFor(const DialSettings& s, AnalemmaticTime kind, double time, double eotDegrees) {
  switch (kind) {
    case AnalemmaticTime::Apparent: return time - (s.ZoneMeridian - s.Longitude + eotDegrees) / 15;
    case AnalemmaticTime::Zone: return time - eotDegrees / 15;
    default: return time;
  }
}

// The sun of the astronomy core at that clock time, with the declination of the day's
// zone noon, as the date marks have it.
SunPosition Sun(const DialSettings& s, int day, double clock) {
  return SunPositionNoonDeclination(s.ReferenceYear, day, true, clock, s.Latitude, s.Longitude, s.ZoneMeridian);
}

// Where the shadow of a vertical gnomon standing at g meets the ellipse
// x^2/M^2 + y^2/m^2 = 1, going away from the sun.
std::optional<FacePoint> ShadowOnEllipse(FacePoint g, double azimuth, double M, double m) {
  const double dx = std::sin(azimuth * kDeg), dy = std::cos(azimuth * kDeg);  // east, north
  const double a = dx * dx / (M * M) + dy * dy / (m * m);
  const double b = 2 * (g.x * dx / (M * M) + g.y * dy / (m * m));
  const double c = g.x * g.x / (M * M) + g.y * g.y / (m * m) - 1;
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return std::nullopt;
  const double l = (-b + std::sqrt(disc)) / (2 * a);
  if (l <= 0) return std::nullopt;
  return FacePoint{g.x + l * dx, g.y + l * dy};
}

TEST(AnalemmaticDialTest, ShadowOfTheGnomonOnTheDateMarkFallsOnTheHourPoint) {
  for (double latitude : {47.25, -33.9}) {
    for (AnalemmaticTime kind : {AnalemmaticTime::Apparent, AnalemmaticTime::Zone}) {
      const DialSettings s = Design(latitude, 1000, 0, static_cast<int>(kind));
      const TrueSize d(s);
      const double M = 1000, m = M * std::fabs(std::sin(latitude * kDeg));
      int checked = 0;
      for (const auto& [label, g] : d.DateMarks()) {
        const int day = MarkDay(s, label);
        ASSERT_GT(day, 0) << label;
        for (double time = 7; time <= 17; time += 0.5) {
          const auto hourPoint = d.HourPoint(time);
          ASSERT_TRUE(hourPoint) << time;
          const double eot = Sun(s, day, 12).EquationOfTime;
          const SunPosition sun = Sun(s, day, ClockTimeFor(s, kind, time, eot));
          if (sun.Altitude < 2) continue;
          const auto hit = ShadowOnEllipse(g, sun.Azimuth, M, m);
          ASSERT_TRUE(hit) << label << " " << time;
          EXPECT_LT(std::hypot(hit->x - hourPoint->x, hit->y - hourPoint->y), 0.5)
              << latitude << " " << label << " " << time;
          ++checked;
        }
      }
      EXPECT_GT(checked, 100) << latitude;
    }
  }
}

// The shadow of a gnomon perpendicular to the face, standing at g, as a direction in
// the face: the sun's direction projected onto the face, reversed.
FacePoint ShadowDirection(const SunPosition& sun, double wallDeclination, bool wall) {
  const double h = sun.Altitude * kDeg, A = sun.Azimuth * kDeg;
  const double e = -std::cos(h) * std::sin(A), n = -std::cos(h) * std::cos(A), u = std::sin(h);
  if (!wall) return {-e, -n};
  const double D = wallDeclination * kDeg;
  return {-(e * std::cos(D) - n * std::sin(D)), -u};
}

bool SunInFront(const SunPosition& sun, double wallDeclination) {
  const double h = sun.Altitude * kDeg, A = sun.Azimuth * kDeg, D = wallDeclination * kDeg;
  const double e = -std::cos(h) * std::sin(A), n = -std::cos(h) * std::cos(A);
  return e * -std::sin(D) + n * -std::cos(D) > 0.05;
}

// Distance of p from the half-line through g along dir; infinite behind g.
double OffRay(FacePoint g, FacePoint dir, FacePoint p) {
  const double len = std::hypot(dir.x, dir.y);
  const double along = ((p.x - g.x) * dir.x + (p.y - g.y) * dir.y) / len;
  if (along <= 0) return 1e9;
  return std::fabs((p.x - g.x) * dir.y - (p.y - g.y) * dir.x) / len;
}

TEST(AnalemmaticDialTest, WallDialReadsTheShadowOfItsHorizontalGnomon) {
  struct Case {
    double latitude, declination;
  };
  for (const Case c : {Case{47.25, 0}, Case{47.25, -35}, Case{51.5, 50}, Case{-33.9, 180}, Case{-33.9, 150}}) {
    DialSettings s = Design(c.latitude, 1000, 1, static_cast<int>(AnalemmaticTime::Apparent));
    s.WallDeclination = c.declination;
    const TrueSize d(s);
    int checked = 0;
    for (const auto& [label, g] : d.DateMarks()) {
      const int day = MarkDay(s, label);
      for (double time = 6; time <= 18; time += 0.5) {
        const auto hourPoint = d.HourPoint(time);
        if (!hourPoint) continue;
        const double eot = Sun(s, day, 12).EquationOfTime;
        const SunPosition sun = Sun(s, day, ClockTimeFor(s, AnalemmaticTime::Apparent, time, eot));
        if (sun.Altitude < 2 || !SunInFront(sun, c.declination)) continue;
        EXPECT_LT(OffRay(g, ShadowDirection(sun, c.declination, true), *hourPoint), 0.5)
            << c.latitude << " " << c.declination << " " << label << " " << time;
        ++checked;
      }
    }
    EXPECT_GT(checked, 40) << c.latitude << " " << c.declination;
    if (c.declination == 0) {
      // A wall facing due south: x = M sin t, y = -M cos(latitude) cos t.
      const auto noon = d.HourPoint(12), three = d.HourPoint(15);
      ASSERT_TRUE(noon && three);
      EXPECT_NEAR(noon->y, -1000 * std::cos(c.latitude * kDeg), 1e-6);
      EXPECT_NEAR(three->x, 1000 * std::sin(45 * kDeg), 1e-6);
    }
  }
}

TEST(AnalemmaticDialTest, MeanTimeAtTheHourPointsReadsTheClock) {
  for (double latitude : {47.25, -33.9}) {
    const DialSettings s = Design(latitude, 1000, 0, static_cast<int>(AnalemmaticTime::MeanByHourPoints));
    const TrueSize d(s);
    const double M = 1000, m = M * std::fabs(std::sin(latitude * kDeg));
    // The day ticks on the hour arcs: the hour point of that hour on that day.
    std::map<std::pair<double, std::string>, FacePoint> ticks;
    for (const Element* e : d.built.drawing.OfKind(ElementKind::DateMark)) {
      if (std::isnan(e->tag.time)) continue;
      const FacePoint a = d.Face(e->points[0]), b = d.Face(e->points[1]);
      ticks[{e->tag.time, e->tag.dateLabel}] = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    }
    int checked = 0;
    for (const auto& [label, g] : d.DateMarks()) {
      const int day = MarkDay(s, label);
      for (double time = 7; time <= 17; time += 1) {
        const SunPosition sun = Sun(s, day, time);
        if (sun.Altitude < 2) continue;
        const auto hit = ShadowOnEllipse(g, sun.Azimuth, M, m);
        ASSERT_TRUE(hit);
        ASSERT_TRUE(ticks.count({time, label})) << time << " " << label;
        const FacePoint p = ticks[{time, label}];
        EXPECT_LT(std::hypot(hit->x - p.x, hit->y - p.y), 0.5) << latitude << " " << label << " " << time;
        ++checked;
      }
    }
    EXPECT_GT(checked, 80);
  }
}

TEST(AnalemmaticDialTest, MeanTimeInTheDateScaleIsExactAtNoonAndCloseOverTheDay) {
  // The gnomon's place carries the equation of time: exact at true noon, the error
  // growing towards morning and evening.
  for (double latitude : {47.25, -33.9}) {
    const DialSettings s = Design(latitude, 1000, 0, static_cast<int>(AnalemmaticTime::MeanByDateScale));
    const TrueSize d(s);
    const double M = 1000, m = M * std::fabs(std::sin(latitude * kDeg));
    const double correction = (s.ZoneMeridian - s.Longitude) * kDeg;
    // The clock time of the hour point the shadow of the gnomon at g meets.
    auto read = [&](FacePoint g, const SunPosition& sun) {
      const auto hit = ShadowOnEllipse(g, sun.Azimuth, M, m);
      EXPECT_TRUE(hit);
      if (!hit) return 0.0;
      return 12 + (std::atan2(hit->x / M, hit->y / (latitude > 0 ? m : -m)) - correction) / kDeg / 15;
    };
    double worstMiddle = 0, worstDay = 0;
    int marks = 0;
    for (const auto& [label, g] : d.DateMarks()) {
      const int day = MarkDay(s, label);
      const double eot = Sun(s, day, 12).EquationOfTime;
      // True noon comes at this clock time; the shadow reads it to a few seconds.
      const double noon = 12 - (s.ZoneMeridian - s.Longitude + eot) / 15;
      EXPECT_NEAR(read(g, Sun(s, day, noon)), noon, 0.1 / 60) << latitude << " " << label;
      // The mark moves east or west with the equation of time, off the minor axis.
      if (std::fabs(eot) > 1) EXPECT_GT(std::fabs(g.x), 5) << label;
      ++marks;
      if (latitude < 0) continue;
      for (double time = 8; time <= 16; time += 0.5) {
        const double error = std::fabs(read(g, Sun(s, day, time)) - time) * 60;
        worstDay = std::max(worstDay, error);
        if (time >= 10 && time <= 14) worstMiddle = std::max(worstMiddle, error);
      }
    }
    EXPECT_EQ(marks, 12);
    if (latitude > 0) {
      EXPECT_LT(worstMiddle, 2.5);
      EXPECT_LT(worstDay, 7.0);
    }
  }
}

TEST(AnalemmaticDialTest, CombinedHorizontalDialReadsTheSameTime) {
  for (double latitude : {47.25, -33.9}) {
    const DialSettings s = Design(latitude, 1000, 2, static_cast<int>(AnalemmaticTime::Zone));
    const TrueSize d(s);
    const double phi = latitude * kDeg;
    int checked = 0;
    for (const Element* e : d.built.drawing.OfKind(ElementKind::HourLine)) {
      if (std::isnan(e->tag.value)) continue;
      const FacePoint from = d.Face(e->points.front()), to = d.Face(e->points.back());
      for (int day : {1, 80, 172, 266, 355}) {
        const double eot = Sun(s, day, 12).EquationOfTime;
        const SunPosition sun = Sun(s, day, ClockTimeFor(s, AnalemmaticTime::Zone, e->tag.time, eot));
        if (sun.Altitude < 2) continue;
        // The shadow of the polar style: the plane through the earth's axis and the
        // sun meets the ground along (axis x sun) x up.
        const double h = sun.Altitude * kDeg, A = sun.Azimuth * kDeg;
        const double se = -std::cos(h) * std::sin(A), sn = -std::cos(h) * std::cos(A), su = std::sin(h);
        const double pe = 0, pn = std::cos(phi), pu = std::sin(phi);
        const double ce = pn * su - pu * sn, cn = pu * se - pe * su;
        FacePoint dir{cn, -ce};
        // Away from the sun.
        if (dir.x * se + dir.y * sn > 0) dir = {-dir.x, -dir.y};
        EXPECT_LT(OffRay(from, dir, to), 0.5) << latitude << " " << e->tag.time << " " << day;
        ++checked;
      }
    }
    EXPECT_GT(checked, 20) << latitude;
  }
}

TEST(AnalemmaticDialTest, PlotFileAndCoordinateListAreAtTrueSize) {
  for (double axis : {1000.0, 20000.0}) {
    const DialSettings s = Design(47.25, axis);
    std::ostringstream hpgl;
    HpglWriter writer(hpgl, 1, 1);
    struct Collect : CoordinateListTarget {
      std::string text;
      void Write(const std::string& t) override { text += t; }
    } list;
    ASSERT_TRUE(WriteAnalemmaticDialPlot(writer, s, DialPlotRequest{}, &list));
    // The ellipse in plotter units, its longest pen-down run: 2 M wide at 40 units per mm.
    static const std::regex kCommand("(PU|PD) ?([-0-9 .]*)");
    std::vector<double> longest, run;
    const std::string file = hpgl.str();
    for (auto it = std::sregex_iterator(file.begin(), file.end(), kCommand); it != std::sregex_iterator(); ++it) {
      if ((*it)[1] == "PU") run.clear();
      std::istringstream pairs((*it)[2].str());
      double x, y;
      while (pairs >> x >> y) run.push_back(x);
      if (run.size() > longest.size()) longest = run;
    }
    ASSERT_GT(longest.size(), 100u);
    const auto [low, high] = std::minmax_element(longest.begin(), longest.end());
    EXPECT_NEAR((*high - *low) / 40.0, 2 * axis, 0.05) << axis;
    // The list: every hour point from the centre, 10:00 at x = -M sin 30 degrees.
    std::smatch m;
    static const std::regex kTen("\\s10:00\\s+(-?[0-9.]+)\\s+(-?[0-9.]+)");
    ASSERT_TRUE(std::regex_search(list.text, m, kTen)) << list.text;
    EXPECT_NEAR(std::stod(m[1]), -axis * 0.5, 0.06);
    EXPECT_NEAR(std::stod(m[2]), axis * std::sin(47.25 * kDeg) * std::cos(30 * kDeg), 0.06);
    EXPECT_NE(list.text.find("\r\n"), std::string::npos);
  }
}

TEST(AnalemmaticDialTest, TheSaveOfTheDrawingWindowWritesTheCoordinateListBesideTheDxf) {
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "skiagraf-analemmatic-save";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const DialSettings s = Design(47.25, 2500, 1);
  ASSERT_TRUE(OffersCoordinateList(s));
  DialPlotRequest request;
  request.format = PlotFormat::Dxf;
  request.fileName = (dir / "yard.dxf").string();
  request.coordinates = CoordinateOutput::TextFile;
  request.coordinateFileName = (dir / "yard.txt").string();
  EXPECT_TRUE(SaveDialPlotFile(s, request).saved);
  std::ifstream list(request.coordinateFileName, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
  // A wall: its axes are named, and the noon point lies M cos(latitude) below the centre.
  EXPECT_NE(text.find("Wand mit S\xFC" "dabweichung"), std::string::npos) << text;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex("12:00\\s+(-?[0-9.]+)\\s+(-?[0-9.]+)")));
  EXPECT_NEAR(std::stod(m[2]), -2500 * std::cos(47.25 * kDeg), 0.06);
  std::ifstream dxf(request.fileName);
  EXPECT_TRUE(dxf.good());
  std::filesystem::remove_all(dir);
}

TEST(AnalemmaticDialTest, PrinterDrawsTrueSizeOrTellsItsScale) {
  DrawingView view;
  // A4 landscape in tenths of a millimetre.
  AnalemmaticRequest r = CanvasAnalemmaticRequest(2800, 2000, false, view);
  DialSettings small = Design(47.25, 80);
  EXPECT_DOUBLE_EQ(BuildAnalemmaticDial(small, r).scale, 1.0);
  DialSettings large = Design(47.25, 2000);
  DrawingMessages messages;
  view.messages = &messages;
  std::string svg = AnalemmaticDialSvg(large, view, 2800, 2000, false);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("1 : 20"), std::string::npos) << messages[0].text;
  EXPECT_NE(svg.find("hour-line"), std::string::npos);
}

TEST(AnalemmaticDialTest, SettingsFileKeepsTheDialAndReadsOlderFilesAsBefore) {
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  DialSettings s = Design(-33.9, 12500.5, 1, 3);
  s.AnalemmaticDateMarks = 2;
  const auto lines = WriteSettingsList(s, false, {});
  EXPECT_EQ(lines[10], "e1; 12500.5;3;2");
  DialSettings r = DefaultDialSettings();
  ReadSettingsLines(r, lines, "design.skiag");
  EXPECT_EQ(r.DialTypeCode, 'e');
  EXPECT_EQ(r.AnalemmaticFace, 1);
  EXPECT_DOUBLE_EQ(r.AnalemmaticAxis, 12500.5);
  EXPECT_EQ(r.AnalemmaticTimeKind, 3);
  EXPECT_EQ(r.AnalemmaticDateMarks, 2);
  EXPECT_TRUE(ui.shown.empty());
  // A file of another type leaves the analemmatic fields as they were.
  DialSettings other = DefaultDialSettings();
  DialSettings kept = DefaultDialSettings();
  kept.AnalemmaticAxis = 777;
  ReadSettingsLines(kept, WriteSettingsList(other, false, {}), "old.ini");
  EXPECT_EQ(kept.DialTypeCode, 'v');
  EXPECT_DOUBLE_EQ(kept.AnalemmaticAxis, 777);
  // "e" alone, and values out of range: the defaults, told but not a faulty file.
  auto faulty = lines;
  faulty[10] = "e";
  DialSettings bare = DefaultDialSettings();
  bare.AnalemmaticFace = 2;
  EXPECT_FALSE(ReadSettingsLines(bare, faulty, "a.skiag").Faulty());
  EXPECT_EQ(bare.DialTypeCode, 'e');
  EXPECT_EQ(bare.AnalemmaticFace, 0);
  faulty[10] = "e7;  99999.0;9;1";
  DialSettings wrong = DefaultDialSettings();
  const SettingsReadResult result = ReadSettingsLines(wrong, faulty, "b.skiag");
  EXPECT_EQ(result.FaultLine, 0);
  EXPECT_EQ(wrong.AnalemmaticFace, 0);
  EXPECT_DOUBLE_EQ(wrong.AnalemmaticAxis, 1000.0);
  EXPECT_EQ(wrong.AnalemmaticTimeKind, 0);
  EXPECT_EQ(wrong.AnalemmaticDateMarks, 1);
  EXPECT_EQ(ui.shown.size(), 2u);
}

}  // namespace
}  // namespace skiagraf

// The diagrams of the tables window: their geometry checked against spherical
// trigonometry, their plot files against the plotter layout, and the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "../cli/CliRun.h"
#include "support/ExternalPrograms.h"
#include "diagrams/Diagrams.h"
#include "draw/RecordingSurface.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

constexpr double kRad = 0.017453292519943295;

DialSettings Site(double latitude, int year = 2021) {
  DialSettings s = DefaultDialSettings();
  s.Latitude = latitude;
  s.ReferenceYear = year;
  ComputeObliquity(s);
  return s;
}

std::string Hpgl(const std::function<void(HpglWriter&)>& write) {
  std::ostringstream out;
  HpglWriter w(out);
  write(w);
  return out.str();
}

// The drawn points of a plot file per pen: PU/PD pairs, without the positions of
// labels (a PU that an LB follows).
std::map<int, std::vector<std::vector<std::pair<double, double>>>> DrawnLines(const std::string& file) {
  std::vector<std::string> commands;
  std::stringstream in(file);
  for (std::string c; std::getline(in, c, ';');) commands.push_back(c);
  std::map<int, std::vector<std::vector<std::pair<double, double>>>> lines;
  int pen = 0;
  for (size_t i = 0; i < commands.size(); ++i) {
    const std::string& c = commands[i];
    if (c.rfind("SP", 0) == 0) {
      pen = std::atoi(c.c_str() + 2);
      continue;
    }
    if (c.rfind("PU", 0) != 0 && c.rfind("PD", 0) != 0) continue;
    if (i + 1 < commands.size() && commands[i + 1].rfind("LB", 0) == 0) continue;
    std::stringstream numbers(c.substr(2));
    std::vector<std::pair<double, double>> points;
    for (double x, y; numbers >> x >> y;) points.push_back({x, y});
    if (points.empty()) continue;
    auto& list = lines[pen];
    if (c[1] == 'U' || list.empty()) list.emplace_back();
    for (const auto& p : points) list.back().push_back(p);
  }
  return lines;
}

// Altitude and azimuth of a point of the rectangular plot file.
std::pair<double, double> SkyOf(std::pair<double, double> p) {
  return {(p.second - 900) / (4800.0 / 90), (p.first - 407) / 29.0 - 180};
}

TEST(Diagrams, DateLinesPerMonthGiveSevenNineteenOrThreeLines) {
  const ObliquityData ob = ComputeObliquityData(2021);
  EXPECT_EQ(diagram::RectangularDateLines(ob, 1).size(), 7u);
  EXPECT_EQ(diagram::RectangularDateLines(ob, 2).size(), 13u);
  EXPECT_EQ(diagram::RectangularDateLines(ob, 3).size(), 19u);
  const auto solstices = diagram::RectangularDateLines(ob, 4);
  ASSERT_EQ(solstices.size(), 3u);
  EXPECT_NEAR(solstices[0].declination, -ob.Obliquity, 0.05);
  EXPECT_NEAR(solstices[1].declination, 0, 1e-9);
  EXPECT_NEAR(solstices[2].declination, ob.Obliquity, 0.05);
  EXPECT_EQ(diagram::PolarDateLines(ob, 3).size(), 19u);
  EXPECT_EQ(diagram::PolarDateLines(ob, 4).size(), 3u);
}

TEST(Diagrams, SummerSolsticeLineRunsFromAzimuthMinus126ToCulminationAt66Degrees) {
  const DialSettings s = Site(47.25);
  const auto lines = DrawnLines(Hpgl([&](HpglWriter& w) { WriteSunPathDiagramHpgl(w, s, false); }));
  ASSERT_FALSE(lines.at(1).empty());
  // The summer solstice: the date line that culminates highest.
  auto Top = [](const std::vector<std::pair<double, double>>& line) {
    double top = -90;
    for (const auto& p : line) top = std::max(top, SkyOf(p).first);
    return top;
  };
  const auto& first = *std::max_element(lines.at(1).begin(), lines.at(1).end(),
                                        [&](const auto& a, const auto& b) { return Top(a) < Top(b); });
  const auto start = SkyOf(first.front());
  EXPECT_NEAR(start.first, 0, 0.05);
  EXPECT_NEAR(start.second, -126, 1.0);
  std::pair<double, double> top{-90, 0};
  for (const auto& p : first) top = std::max(top, SkyOf(p));
  EXPECT_NEAR(top.first, 66.2, 0.1);
  EXPECT_NEAR(top.second, 0, 0.6);
}

// Every point of the date and hour lines lies where spherical trigonometry puts
// the sun: its declination is one of the date lines', its hour angle a whole hour.
TEST(Diagrams, SunPathFilePointsAgreeWithTheSunsAltitudeAndAzimuth) {
  for (double phi : {47.25, 10.0}) {
    SCOPED_TRACE(phi);
    const DialSettings s = Site(phi);
    const auto lines = DrawnLines(Hpgl([&](HpglWriter& w) { WriteSunPathDiagramHpgl(w, s, false); }));
    const auto dateLines = diagram::RectangularDateLines(ComputeObliquityData(2021), 1);
    const double f = phi * kRad;
    int checked = 0;
    for (const auto& line : lines.at(1)) {
      for (const auto& p : line) {
        if (p.first == 407 || p.first == 10847) continue;  // the noon break at the edges
        const auto [h, a] = SkyOf(p);
        const double delta =
            std::asin(std::sin(f) * std::sin(h * kRad) - std::cos(f) * std::cos(h * kRad) * std::cos(a * kRad)) / kRad;
        double nearest = 99;
        for (const auto& d : dateLines) nearest = std::min(nearest, std::fabs(d.declination - delta));
        ASSERT_LT(nearest, 0.1) << "point " << p.first << " " << p.second;
        ++checked;
      }
    }
    EXPECT_GT(checked, 500);
    checked = 0;
    for (const auto& line : lines.at(2)) {
      for (const auto& p : line) {
        const auto [h, a] = SkyOf(p);
        const double t = std::atan2(std::sin(a * kRad), std::cos(a * kRad) * std::sin(f) +
                                                            std::tan(h * kRad) * std::cos(f)) / kRad;
        if (h > 85) continue;  // the hour angle is undefined near the zenith
        const double rest = std::remainder(t, 15.0);
        ASSERT_LT(std::fabs(rest), 0.3) << "point " << p.first << " " << p.second << " t=" << t;
        ++checked;
      }
    }
    EXPECT_GT(checked, 50);
  }
}

TEST(Diagrams, RectangularAndPolarFilesStartAsThePlotterExpects) {
  const DialSettings s = Site(47.25);
  const std::string rect = Hpgl([&](HpglWriter& w) { WriteSunPathDiagramHpgl(w, s, false); });
  EXPECT_EQ(rect.rfind(";IN;SS;SI 0.14, 0.21;SP 4;PU 1000 6100;LB Sonnenhoehe und Azimut fuer 2021", 0), 0u) << rect.substr(0, 120);
  // Azimuth scale 407 .. 10847, altitude scale 900 .. 5700.
  EXPECT_NE(rect.find(";PU 407 5700;PD 407 900"), std::string::npos);
  EXPECT_NE(rect.find(";PU 10847 5700;PD 10847 900"), std::string::npos);
  EXPECT_NE(rect.find(";PU 407 900;PD 10847 900;PU 407 900;PD 407 5700 10847 5700 10847 900"), std::string::npos);
  const std::string polar = Hpgl([&](HpglWriter& w) { WritePolarDiagramHpgl(w, s, false); });
  EXPECT_EQ(polar.rfind(";IN;SS;SI 0.16, 0.24;SP 4;SP 4;PU 4920 4000;PD 11320 4000", 0), 0u);
}

// Minute labels of the equation-of-time file, in the order written.
std::vector<int> MinuteLabels(const std::string& file) {
  std::vector<int> labels;
  const size_t end = file.find(";SI 0.22,0.33");
  for (size_t at = file.find(";LB"); at < end; at = file.find(";LB", at + 1)) labels.push_back(std::atoi(file.c_str() + at + 3));
  return labels;
}

TEST(Diagrams, EquationOfTimeFileLayoutZoneTimeMirrorAndFactor) {
  DialSettings s = Site(47.25, 2021);
  const std::string plain = Hpgl([&](HpglWriter& w) { WriteEquationOfTimeGraphHpgl(w, s, {}); });
  EXPECT_EQ(plain.rfind("IN;SP 8;SI 0.14, 0.24;SP 8;PU 728 1360;PD 8028 1360", 0), 0u) << plain.substr(0, 80);
  const std::vector<int> labels = MinuteLabels(plain);
  ASSERT_EQ(labels.size(), 9u);
  EXPECT_EQ(labels.front(), -17);
  EXPECT_EQ(labels.back(), 17);

  s.Longitude = -9.55;
  s.ZoneMeridian = -15;
  const std::vector<int> zone = MinuteLabels(Hpgl([&](HpglWriter& w) { WriteEquationOfTimeGraphHpgl(w, s, {true}); }));
  ASSERT_EQ(zone.size(), labels.size());
  for (size_t i = 0; i < zone.size(); ++i) EXPECT_EQ(zone[i], labels[i] - 21);

  EotPlotOptions mirrored{false, true, 1.0};
  const std::string mirror = Hpgl([&](HpglWriter& w) { WriteEquationOfTimeGraphHpgl(w, s, mirrored); });
  EXPECT_NE(mirror.find(";PU 728 5440;PD 8028 5440"), std::string::npos);  // -17 minutes now at the top
  EXPECT_EQ(MinuteLabels(mirror).front(), 17);
  EotPlotOptions doubled{false, false, 2.0};
  const std::string tall = Hpgl([&](HpglWriter& w) { WriteEquationOfTimeGraphHpgl(w, s, doubled); });
  EXPECT_NE(tall.find(";PU 728 -680;PD 8028 -680"), std::string::npos);
}

TEST(Diagrams, EquationOfTimeCurveCrossesZeroFourTimesBetweenMinus14And16Minutes) {
  const DialSettings s = Site(47.25, 2021);
  const std::string file = Hpgl([&](HpglWriter& w) { WriteEquationOfTimeGraphHpgl(w, s, {}); });
  const auto curve = DrawnLines(file).at(3).front();
  ASSERT_GT(curve.size(), 100u);
  double low = 99, high = -99;
  int crossings = 0;
  for (size_t i = 0; i < curve.size(); ++i) {
    const double minutes = (curve[i].second / 4 - 850) / 30;
    low = std::min(low, minutes);
    high = std::max(high, minutes);
    if (i > 0 && (curve[i - 1].second / 4 - 850 < 0) != (curve[i].second / 4 - 850 < 0)) ++crossings;
  }
  EXPECT_EQ(crossings, 4);
  EXPECT_NEAR(low, -14.2, 0.3);
  EXPECT_NEAR(high, 16.4, 0.3);
}

TEST(Diagrams, LoopRangeLimitsTheDaysOfTheHourLines) {
  DialSettings s = Site(47.25);
  s.DiagramEotHourLines = true;
  s.DiagramLoopRange = 1;
  for (const auto& d : diagram::HourLineDays(s, false)) {
    EXPECT_TRUE(d.month > 6 || (d.month == 6 && d.day >= 21)) << d.month << "/" << d.day;
    EXPECT_TRUE(d.month < 12 || d.day <= 21);
  }
  s.DiagramLoopRange = 0;
  const auto whole = diagram::HourLineDays(s, false);
  EXPECT_EQ(whole.front().month, 0);  // 21 December of the year before
  EXPECT_EQ(whole.front().day, 21);
  EXPECT_EQ(whole.back().month, 12);
  EXPECT_EQ(whole.back().day, 21);
}

// Inside the tropics a date line through the north of the sky breaks at noon
// instead of crossing the whole diagram; in the south north lies in the middle.
TEST(Diagrams, DateLinesDoNotCrossTheDiagram) {
  for (double phi : {10.0, -10.0, -33.9, 47.25}) {
    SCOPED_TRACE(phi);
    const DialSettings s = Site(phi);
    RecordingSurface surface(1000, 620);
    DrawSunPathDiagram(surface, 0, 0, false, true, 620, 1000, s);
    int lines = 0;
    for (const auto* op : surface.OpsOfKind(RecordingSurface::Kind::Line)) {
      if (op->pen.palettePen != 1) continue;
      ++lines;
      EXPECT_LT(std::fabs(op->points[1].x - op->points[0].x), 50);
    }
    EXPECT_GT(lines, 200);
  }
}

// A hill in the south-east hides the morning sun: those parts switch to pen 11, and
// without a profile nothing does.
TEST(Diagrams, LinesBelowTheHorizonProfileTurnToPen11) {
  DialSettings s = Site(47.25);
  s.DiagramShowProfile = true;
  DiagramProfile hill;
  for (int k = 0; k < 720; ++k) {
    const double a = -180 + 0.5 * k;
    hill.points.push_back({a, a > -60 && a < -30 ? 30.0 : -1.3});
  }
  hill.name = "hill";
  for (bool polar : {false, true}) {
    SCOPED_TRACE(polar);
    auto write = [&](const DiagramProfile& p) {
      return Hpgl([&](HpglWriter& w) { polar ? WritePolarDiagramHpgl(w, s, false, p) : WriteSunPathDiagramHpgl(w, s, false, p); });
    };
    const std::string with = write(hill), without = write({});
    EXPECT_NE(with.find(";SP 4;LT ;PU "), std::string::npos);
    EXPECT_NE(with.find(";SP 11;PD "), std::string::npos);
    // (The polar file starts an hour line in pen 11 when its label point is below the horizon.)
    if (!polar) EXPECT_EQ(without.find(";SP 11;PD "), std::string::npos);
    EXPECT_EQ(without.find(";SP 4;LT ;PU "), std::string::npos);
    // Hidden points lie below the hill: in the rectangular file under 30 degrees.
    if (!polar) {
      auto lines = DrawnLines(with);
      for (const auto& line : lines[11]) {
        // The first point of a run is the pen-up move written before the pen changes.
        for (size_t i = 1; i < line.size(); ++i) EXPECT_LT(SkyOf(line[i]).first, 30.5);
      }
    }
  }
}

TEST(DiagramCommand, WritesSvgHpglAndDxfAndRefusesBadInput) {
  const std::string dir = ::testing::TempDir() + "/diagram-cli";
  std::filesystem::create_directories(dir);
  for (const std::string kind : {"eot", "sunpath", "polar"}) {
    for (const std::string format : {"svg", "hpgl", "dxf"}) {
      const std::string out = dir + "/" + kind + "." + format;
      const CliRun run = RunCli("diagram --kind " + kind + " --format " + format + " --date-lines 3 --interval 30 -o " + out);
      EXPECT_EQ(run.status, 0) << kind << " " << format << run.err;
      EXPECT_GT(std::filesystem::file_size(out), 1000u);
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().filename().string().find("skiagraf.$$$"), std::string::npos);
  }
  for (const std::string bad : {"--kind moon", "--kind eot --date-lines 5", "--kind polar --interval 7",
                                "--kind sunpath --plane 10", "--kind sunpath --horizon x.ele", "--kind eot --y-factor 30"}) {
    const CliRun run = RunCli("diagram " + bad + " -o " + dir + "/refused.svg");
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_TRUE(run.out.empty()) << bad;
    EXPECT_FALSE(run.err.empty()) << bad;
    EXPECT_FALSE(std::filesystem::exists(dir + "/refused.svg"));
  }
}

// print --diagram: each diagram on a PDF page through the window's page code; its
// text layer carries the diagram's own captions in the chosen language.
TEST(DiagramCommand, PrintsEachDiagramIntoAPdf) {
  std::string pdftotext;
  ASSERT_TRUE(FindTestProgram("pdftotext", "poppler-utils", &pdftotext));
  const std::string dir = ::testing::TempDir() + "/diagram-print";
  std::filesystem::create_directories(dir);
  const auto textOf = [&](const std::string& pdf) {
    std::string text;
    if (FILE* pipe = popen((pdftotext + " -layout " + pdf + " -").c_str(), "r")) {
      char buffer[4096];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
      pclose(pipe);
    }
    return text;
  };
  struct Case {
    std::string args, expected;
  } const cases[] = {
      {"--diagram eot --lang de", "Mittlere (Orts)zeit"},
      {"--diagram eot --zone-time --lang en", "standard time (mean time of zone meridian)"},
      {"--diagram sunpath --lang de --plane 20,90", "Sonne auf ebener Sonnenuhr"},
      {"--diagram sunpath --lang en", "Sun Altitude and Azimuth for"},
      {"--diagram polar --lang de --eot-loops jun-dec", "polares Sonnenstandsdiagramm"},
      {"--diagram polar --lang en", "Sun Path Diagram (polar)"},
  };
  int k = 0;
  for (const Case& c : cases) {
    const std::string pdf = dir + "/d" + std::to_string(k++) + ".pdf";
    const CliRun run = RunCli("print " + c.args + " --pdf " + pdf);
    ASSERT_EQ(run.status, 0) << c.args << run.err;
    EXPECT_EQ(run.out, pdf + "\n");
    const std::string text = textOf(pdf);
    EXPECT_NE(text.find(c.expected), std::string::npos) << c.args << "\n" << text;
  }
  // Without --diagram the options a diagram shares with the design are the design's:
  // a quadrant of zone time with two date lines a month prints as such.
  for (const auto& [zone, heading] : {std::pair{"", "Local Apparent Time"},
                                      std::pair{"--zone-time ", "Apparent Time at zone meridian"}}) {
    const std::string pdf = dir + "/quadrant.pdf";
    const CliRun run = RunCli(std::string("print --type q --lang en --lon -10 --date-lines 2 ") + zone + "--pdf " + pdf);
    ASSERT_EQ(run.status, 0) << zone << run.err;
    const std::string text = textOf(pdf);
    EXPECT_NE(text.find(std::string("Hour lines show ") + heading), std::string::npos) << zone << "\n" << text;
  }
  // The construction's options do not belong to a diagram, and diagram options need
  // --diagram.
  for (const std::string bad : {"--diagram moon", "--diagram eot --zoom 2", "--eot-loops whole --type h",
                                "--diagram eot --mirror"}) {
    const CliRun run = RunCli("print " + bad + " --pdf " + dir + "/refused.pdf");
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_FALSE(run.err.empty()) << bad;
    EXPECT_FALSE(std::filesystem::exists(dir + "/refused.pdf")) << bad;
  }
}

// On the printed page every line and number of the equation-of-time graph stays
// inside the graph's frame: the year and the minute numbers must fit its width.
TEST(Diagrams, PrintedEquationOfTimeGraphStaysInsideItsFrame) {
  for (const auto& [width, height] : {std::pair{2800.0, 2000.0}, std::pair{2000.0, 2870.0}}) {
    SCOPED_TRACE(width);
    const DialSettings s = Site(47.25);
    RecordingSurface surface(width, height);
    DrawDiagram(DiagramKind::EquationOfTime, surface, width, height, false, s, {});
    const double left = 50, right = 50 + (width - 100);
    int checked = 0;
    for (auto kind : {RecordingSurface::Kind::Line, RecordingSurface::Kind::Polyline}) {
      for (const auto* op : surface.OpsOfKind(kind)) {
        for (const PointD& p : op->points) {
          EXPECT_GE(p.x, left);
          EXPECT_LE(p.x, right);
          ++checked;
        }
      }
    }
    // Every text starts inside the frame (the minute numbers left of the axis too).
    for (const auto* op : surface.OpsOfKind(RecordingSurface::Kind::Text)) {
      EXPECT_GE(op->points[0].x, left) << op->text;
      EXPECT_LE(op->points[0].x, right) << op->text;
    }
    EXPECT_GT(checked, 100);
  }
}

}  // namespace
}  // namespace skiagraf

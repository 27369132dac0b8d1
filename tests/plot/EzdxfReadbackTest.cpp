#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/UserInterface.h"
#include "dials/DialPlotFile.h"
#include "dials/planar/PlanarDialHpgl.h"
#include "model/DialSettings.h"
#include "plot/DxfConverter.h"
#include "plot/HpglSurface.h"
#include "plot/PlotSave.h"
#include "support/ExternalPrograms.h"

namespace skiagraf {
namespace {

namespace fs = std::filesystem;

std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// A DXF-mode save of a small drawing made on the drawing surface, read back by
// ezdxf: entity kinds per layer, vertex counts, and the texts as ezdxf decodes them.
TEST(EzdxfReadbackTest, ConvertedFileReadsBackWithItsTexts) {
  ASSERT_TRUE(FindPythonModule("ezdxf", "python3-ezdxf"));
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  const fs::path dir = fs::temp_directory_path() / "skiagraf-ezdxf";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string dxf = (dir / "dial.dxf").string();

  auto construction = [](HpglWriter& w) {
    w.Header();
    // 0.1 mm surface units: 4 plotter units each, times k
    HpglSurface s(w, 2800, 2000, 4.0 * w.K(), 11038.0 * w.K());
    PenSpec pen;
    pen.palettePen = 5;
    s.SetPen(pen);
    s.Polyline({{100, 100}, {1000, 100}, {1000, 900}});
    pen.palettePen = 2;
    s.SetPen(pen);
    s.Ellipse({1400, 800}, {1600, 1000});
    FontSpec font;
    font.height = 40;
    s.SetFont(font);
    pen.palettePen = 4;
    s.SetPen(pen);
    s.TextOut({200, 1200}, "Länge");
    s.TextOut({200, 1300}, "Südabweichung = 12.5°");
    w.Write(";SP 0;IN;");
  };
  ASSERT_TRUE(SavePlotFile(construction, PlotFormat::Dxf, dxf).saved);

  const std::string script = dir.string() + "/read.py";
  std::ofstream(script) << R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print("version", doc.dxfversion)
for e in doc.modelspace():
    t = e.dxftype()
    if t == "POLYLINE":
        print("POLYLINE", e.dxf.layer, e.dxf.color, len(list(e.vertices)))
    elif t == "CIRCLE":
        print("CIRCLE", e.dxf.layer, round(e.dxf.radius, 3))
    elif t == "TEXT":
        print("TEXT", e.dxf.layer, e.dxf.text.encode("utf-8").hex())
)";
  const std::string out = RunCommand("/usr/bin/python3 " + script + " " + dxf + " 2>&1");
  fs::remove_all(dir);
  auto hex = [](const std::string& s) {
    std::string h;
    char b[3];
    for (unsigned char c : s) {
      std::snprintf(b, sizeof b, "%02x", c);
      h += b;
    }
    return h;
  };
  EXPECT_NE(out.find("version AC1009"), std::string::npos) << out;
  EXPECT_NE(out.find("POLYLINE L_5 5 3"), std::string::npos) << out;
  EXPECT_NE(out.find("POLYLINE L_0 0 5"), std::string::npos) << out;  // the page border, drawn before SP
  EXPECT_NE(out.find("CIRCLE L_2 10.0"), std::string::npos) << out;    // 100 tenths of a mm
  EXPECT_NE(out.find("TEXT L_4 " + hex("Länge") + "\n"), std::string::npos) << out;
  EXPECT_NE(out.find("TEXT L_4 " + hex("Südabweichung = 12.5°") + "\n"), std::string::npos) << out;
}

// The DXF of an inclined dial, read back by ezdxf: the file passes ezdxf's audit,
// and the date and hour lines stop at the horizon, where the plot file's clipping
// window for the hour lines stands.
TEST(EzdxfReadbackTest, InclinedDialStopsAtItsHorizon) {
  ASSERT_TRUE(FindPythonModule("ezdxf", "python3-ezdxf"));
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  const fs::path dir = fs::temp_directory_path() / "skiagraf-ezdxf-inclined";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string dxf = (dir / "inclined.dxf").string();

  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = 'i';
  s.Latitude = 48;
  s.WallDeclination = -20;
  s.WallInclination = 60;
  s.MeanTimeLines = s.TemporalHours = s.AltitudeLines = true;
  // The coastlines share layer 11 with the daylight-hour lines, and the map rightly runs
  // beyond the horizon: without it layer 11 holds only construction lines.
  s.DrawCoastline = false;
  DialPlotRequest r;
  r.format = PlotFormat::Dxf;
  r.fileName = dxf;
  r.canvasWidth = 1120;
  r.canvasHeight = 790;
  r.grid.ask = false;
  const PlotSaveResult saved = SaveDialPlotFile(s, r);
  ASSERT_TRUE(saved.saved);
  for (const std::string& line : saved.conversionLog) EXPECT_EQ(line.find("Error"), std::string::npos) << line;

  const std::string script = dir.string() + "/read.py";
  std::ofstream(script) << R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors))
top = {}
for e in doc.modelspace().query("POLYLINE"):
    for v in e.vertices:
        top[e.dxf.layer] = max(top.get(e.dxf.layer, -1e9), v.dxf.location.y)
for layer, y in sorted(top.items()):
    print("top", layer, y)
)";
  const std::string out = RunCommand("/usr/bin/python3 " + script + " " + dxf + " 2>&1");
  fs::remove_all(dir);
  EXPECT_NE(out.find("errors 0\n"), std::string::npos) << out;
  // DXF units are millimetres: the foot's height on the page plus g cot(zeta).
  const int k = 25;
  const double Cp = s.GnomonHeight * k * 40.0;
  const double horizon = (DefaultPlanarFootOnPage(s, k, Cp).y + Cp / std::tan(60 * 3.14159265358979 / 180)) / 1000.0;
  std::istringstream lines(out);
  std::string word, layer;
  double y;
  int layers = 0;
  while (lines >> word) {
    if (word != "top") continue;
    lines >> layer >> y;
    // date lines (1, 11), hour lines (3, 8, 2), temporal hours (10)
    for (const char* lineLayer : {"L_1", "L_2", "L_3", "L_8", "L_10", "L_11"})
      if (layer == lineLayer) {
        EXPECT_LT(y, horizon + 0.2) << layer;
        ++layers;
      }
  }
  EXPECT_GE(layers, 3) << out;
}

}  // namespace
}  // namespace skiagraf

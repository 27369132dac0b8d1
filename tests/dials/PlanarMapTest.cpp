// The world map on planar dials: the shadow of the gnomon's tip falls on the place
// where the sun stands in the zenith, checked with the sun's ray cast in space
// independently of the map's projection; the layers in the drawing and the plot file.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "astro/Ephemeris.h"
#include "base/UserInterface.h"
#include "dials/planar/PlanarDial.h"
#include "dials/planar/PlanarDialHpgl.h"
#include "dials/planar/PlanarMap.h"
#include "draw/Drawing.h"
#include "map/WorldMap.h"
#include "plot/Hpgl.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

class MonospacedMeasure : public TextMeasure {
 public:
  double WidthMm(const std::string& text, const TextStyle& font) override {
    return 0.55 * font.sizeMm * static_cast<double>(text.size());
  }
  double HeightMm(const std::string&, const TextStyle& font) override { return font.sizeMm; }
};

struct MapCase {
  const char* name;
  char type;
  double latitude, longitude;  // the program's longitude: east negative
  double declination, inclination;
  MmPoint foot;
};

void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

DialSettings MapDesign(const MapCase& c) {
  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = c.type;
  s.UmbrellaMode = false;
  s.Latitude = c.latitude;
  s.Longitude = c.longitude;
  s.ZoneMeridian = -15;
  s.WallDeclination = c.type == 'h' ? 0 : c.declination;
  s.WallInclination = c.type == 'v' ? 90 : c.inclination;
  s.GnomonHeight = 35;
  s.ExpertPanel = true;
  s.DrawCoastline = true;
  s.DrawBorders = true;
  return s;
}

// The A4 canvas, 280 x 198 mm, at true size.
Drawing BuildDial(const DialSettings& s, MmPoint foot) {
  PlanarDialRequest r;
  r.foot = foot;
  MonospacedMeasure measure;
  return BuildPlanarDial(s, r, measure).drawing;
}

// The shadow of the tip of a gnomon of g mm standing square on a face turned by D from
// south (west positive) and tilted by zeta from the horizontal, for the sun in the
// direction `sun` (east, north, up): x to the right and y up along the face from the
// foot. False when the sun does not shine on the face.
bool TipShadow(double D, double zeta, double g, const std::array<double, 3>& sun, double& x, double& y) {
  const std::array<double, 3> n{-std::sin(zeta * kRad) * std::sin(D * kRad), -std::sin(zeta * kRad) * std::cos(D * kRad),
                                std::cos(zeta * kRad)};
  const std::array<double, 3> right{std::cos(D * kRad), -std::sin(D * kRad), 0};
  const std::array<double, 3> up{n[1] * right[2] - n[2] * right[1], n[2] * right[0] - n[0] * right[2],
                                 n[0] * right[1] - n[1] * right[0]};
  const double towards = sun[0] * n[0] + sun[1] * n[1] + sun[2] * n[2];
  if (towards < 0.1) return false;
  // The tip stands at g n; its shadow is where the ray from the tip away from the sun
  // meets the face.
  std::array<double, 3> shadow{};
  for (int i = 0; i < 3; ++i) shadow[i] = g * n[i] - g / towards * sun[i];
  x = shadow[0] * right[0] + shadow[1] * right[1] + shadow[2] * right[2];
  y = shadow[0] * up[0] + shadow[1] * up[1] + shadow[2] * up[2];
  return true;
}

class PlanarMapShadowTest : public ::testing::TestWithParam<MapCase> {
 protected:
  void SetUp() override { SetCurrentLanguage(Language::German); }
  ScriptedUserInterface ui_;
  ScopedUserInterface scoped_{ui_};
};

// For sampled instants over the year the shadow of the tip lies on the projected
// subsolar point: latitude = the sun's declination, longitude from the apparent time
// at Greenwich.
TEST_P(PlanarMapShadowTest, TipShadowFallsOnTheSubsolarPoint) {
  const MapCase& c = GetParam();
  const DialSettings s = MapDesign(c);
  const Drawing d = BuildDial(s, c.foot);
  ASSERT_FALSE(d.OfKind(ElementKind::Coastline).empty()) << c.name;
  ASSERT_FALSE(d.OfKind(ElementKind::Border).empty()) << c.name;
  const MapProjection projection = PlanarMapProjection(s, PlanarEntry(s, 1.0), 35);
  const double phi = c.latitude * kRad;
  int checked = 0;
  for (int month = 1; month <= 12; ++month) {
    const int day = DayOfYear(2024, month, 21);
    for (double ut = 0; ut < 24; ut += 0.75) {
      const SolarEphemeris e = SunEphemeris(2024, day + (ut - 12) / 24.0);
      const double greenwichHourAngle = 15 * (ut - 12) + e.EquationOfTime;  // apparent time at Greenwich
      const double subsolarEast = std::remainder(-greenwichHourAngle, 360.0);
      const double H = (greenwichHourAngle - c.longitude) * kRad;  // local hour angle (longitude east negative)
      const double dl = e.Declination * kRad;
      const std::array<double, 3> sun{-std::cos(dl) * std::sin(H),
                                      std::cos(phi) * std::sin(dl) - std::sin(phi) * std::cos(dl) * std::cos(H),
                                      std::sin(phi) * std::sin(dl) + std::cos(phi) * std::cos(dl) * std::cos(H)};
      if (sun[2] < 0.05) continue;  // night
      double x, y;
      if (!TipShadow(s.WallDeclination, c.type == 'h' ? 0 : s.WallInclination, 35, sun, x, y)) continue;
      if (std::hypot(x, y) > 250) continue;  // far off the page
      const MmPoint shadow{c.foot.x + x, c.foot.y - y};
      const MmPoint map = projection.Place(c.foot, MakeMapPoint(subsolarEast, e.Declination));
      EXPECT_LT(std::hypot(map.x - shadow.x, map.y - shadow.y), 0.2)
          << c.name << " month " << month << " " << ut << " UT: shadow " << shadow.x << "/" << shadow.y << ", map "
          << map.x << "/" << map.y;
      ++checked;
    }
  }
  EXPECT_GT(checked, 40) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Faces, PlanarMapShadowTest,
    ::testing::Values(MapCase{"horizontal47N", 'h', 47, -8, 0, 0, {140, 150}},
                      MapCase{"verticalDecliningWest", 'v', 47, -8, 30, 90, {140, 40}},
                      MapCase{"verticalDecliningEast", 'v', 50, -10, -45, 90, {140, 40}},
                      MapCase{"incliningSouthEast", 'i', 50, -7, -20, 60, {140, 120}},
                      MapCase{"horizontal34S", 'h', -34, -18.5, 0, 0, {140, 50}},
                      MapCase{"verticalNorthWall34S", 'v', -34, -151, 170, 90, {140, 40}},
                      MapCase{"incliningNorth34S", 'i', -34, -151, 180, 30, {140, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

class PlanarMapTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCurrentLanguage(Language::German); }
  ScriptedUserInterface ui_;
  ScopedUserInterface scoped_{ui_};
};

// On a horizontal dial the map is centred on the site: its own coordinates project
// onto the gnomon foot, where the red cross stands.
TEST_F(PlanarMapTest, HorizontalDialCentredOnTheSite) {
  const MapCase c{"horizontal47N", 'h', 47, -8, 0, 0, {140, 150}};
  const DialSettings s = MapDesign(c);
  const MapProjection p = PlanarMapProjection(s, PlanarEntry(s, 1.0), 35);
  const MmPoint site = p.Place(c.foot, MakeMapPoint(8, 47));
  EXPECT_NEAR(site.x, 140, 1e-9);
  EXPECT_NEAR(site.y, 150, 1e-9);
  bool redCross = false;
  const Drawing d = BuildDial(s, c.foot);
  for (const Element* e : d.OfKind(ElementKind::FootMark))
    if (e->stroke.color == Rgb{255, 0, 0} && e->points.size() == 2 && e->points[0].y == 150 && e->points[1].y == 150)
      redCross = true;
  EXPECT_TRUE(redCross);
}

// The drawing's map lines are the table's polylines placed with the dial's projection,
// borders before coastlines; nothing is drawn for a layer that is off, without the
// expert panel or on an umbrella dial.
TEST_F(PlanarMapTest, LayersOfTheDrawing) {
  const MapCase c{"vertical", 'v', 47, -8, 30, 90, {140, 40}};
  DialSettings s = MapDesign(c);
  const Drawing d = BuildDial(s, c.foot);
  const MapProjection p = PlanarMapProjection(s, PlanarEntry(s, 1.0), 35);
  const auto expected = PlaceMapLayer(BuiltInWorldMap().coastlines, p, MapPlacement{280, 198, c.foot, 0.25});
  const auto coast = d.OfKind(ElementKind::Coastline);
  ASSERT_EQ(coast.size(), expected.size());
  for (std::size_t i = 0; i < coast.size(); ++i) EXPECT_EQ(coast[i]->points, expected[i]);
  for (const Element* e : coast) EXPECT_EQ(e->stroke.pen, 11);
  for (const Element* e : d.OfKind(ElementKind::Border)) EXPECT_EQ(e->stroke.pen, 12);
  // Borders first, then coastlines, both after the construction's lines.
  const auto& all = d.Elements();
  std::size_t firstBorder = all.size(), firstCoast = all.size(), lastHour = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].tag.kind == ElementKind::Border) firstBorder = std::min(firstBorder, i);
    if (all[i].tag.kind == ElementKind::Coastline) firstCoast = std::min(firstCoast, i);
    if (all[i].tag.kind == ElementKind::HourLine) lastHour = i;
  }
  EXPECT_LT(lastHour, firstBorder);
  EXPECT_LT(firstBorder, firstCoast);

  struct Off {
    const char* name;
    void (*change)(DialSettings&);
    bool coast, borders;
  };
  for (const Off& off : {Off{"no coastlines", [](DialSettings& x) { x.DrawCoastline = false; }, false, true},
                         Off{"no borders", [](DialSettings& x) { x.DrawBorders = false; }, true, false},
                         Off{"expert panel off", [](DialSettings& x) { x.ExpertPanel = false; }, false, false},
                         Off{"umbrella", [](DialSettings& x) { x.UmbrellaMode = true; x.UmbrellaDiskRatio = 30; },
                             false, false}}) {
    DialSettings t = MapDesign(c);
    off.change(t);
    const Drawing e = BuildDial(t, c.foot);
    EXPECT_EQ(!e.OfKind(ElementKind::Coastline).empty(), off.coast) << off.name;
    EXPECT_EQ(!e.OfKind(ElementKind::Border).empty(), off.borders) << off.name;
  }
}

std::string PlanarPlot(const DialSettings& s, int k = 1) {
  std::ostringstream out;
  HpglWriter w(out, k);
  PlanarHpglOptions o;
  o.grid.ask = false;
  o.placedFoot = PointD{140 * 40, (198 - 150) * 40};
  EXPECT_TRUE(WritePlanarDialHpgl(w, s, o));
  return out.str();
}

// The plot file carries coastlines (pen 11) before borders (pen 12), each with its
// header, and the map stands where the drawing has it.
TEST_F(PlanarMapTest, PlotFileLayers) {
  const DialSettings s = MapDesign({"horizontal47N", 'h', 47, -8, 0, 0, {140, 150}});
  const std::string h = PlanarPlot(s);
  const std::string coastHeader = ";IN;VS 1;PA;IW 0 0 16157 11038;SP 11;PU 0 0;EA 16157 11038;PU 0 0;SI  0.22, 0.32;";
  const std::string borderHeader = ";IN;VS 1;PA;IW 0 0 16157 11038;SP 12;PU 0 0;EA 16157 11038;PU 0 0;SI  0.22, 0.32;";
  const auto coast = h.find(coastHeader), border = h.find(borderHeader);
  ASSERT_NE(coast, std::string::npos);
  ASSERT_NE(border, std::string::npos);
  EXPECT_LT(coast, border);
  // The cross at the foot with pen 4, then the layer's pen and its lines.
  const std::string layer = h.substr(coast + coastHeader.size(), border - coast - coastHeader.size());
  EXPECT_EQ(layer.find(";SP 4;"), 0u) << layer.substr(0, 80);
  EXPECT_NE(layer.find("SP 11;"), std::string::npos);
  EXPECT_GT(layer.size(), 10000u);
  // Cabo da Roca's place on the dial, in plotter units (y up from the page's bottom).
  const MapProjection p = PlanarMapProjection(s, PlanarEntry(s, 1.0), 35);
  const MmPoint roca = p.Place({140, 11038 / 40.0 - 48}, MakeMapPoint(-9.5, 38.78));
  bool near = false;
  std::istringstream in(layer);
  std::string command;
  while (std::getline(in, command, ';')) {
    if (command.rfind("PD", 0) != 0) continue;
    std::istringstream numbers(command.substr(2));
    double x, y;
    while (numbers >> x >> y)
      if (std::hypot(x / 40 - roca.x, (11038 - y) / 40 - roca.y) < 0.3) near = true;
  }
  EXPECT_TRUE(near) << "no coastline at Cabo da Roca " << roca.x << "/" << roca.y;

  DialSettings off = s;
  off.DrawCoastline = false;
  const std::string h2 = PlanarPlot(off);
  EXPECT_EQ(h2.find(coastHeader), std::string::npos);
  EXPECT_NE(h2.find(borderHeader), std::string::npos);
  off.ExpertPanel = false;
  EXPECT_EQ(PlanarPlot(off).find(";IN;"), std::string::npos);
}

}  // namespace
}  // namespace skiagraf

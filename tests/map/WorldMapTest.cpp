// The world-map table: the reader's point rules, the built-in table, the gnomonic
// projection and the placement of polylines on the page.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "map/WorldMap.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

struct ReadCase {
  const char* name;
  std::string text;
  std::vector<std::vector<std::pair<double, double>>> coastlines;  // (east longitude, latitude)
  std::vector<std::vector<std::pair<double, double>>> borders;
  std::vector<std::string> warnings;
};

std::vector<std::vector<std::pair<double, double>>> Points(const std::vector<MapPolyline>& lines) {
  std::vector<std::vector<std::pair<double, double>>> out;
  for (const MapPolyline& l : lines) {
    out.emplace_back();
    for (const MapPoint& p : l) out.back().push_back({p.longitude, p.latitude});
  }
  return out;
}

TEST(WorldMapReader, PointRules) {
  SetCurrentLanguage(Language::German);
  const std::vector<ReadCase> cases = {
      {"separator, sections and leading blanks",
       "10.00\t47.00\n11.50\t47.25\n> -b\n  -5.25\t-3.50\n-5.00\t-3.00\nGrenze\n1.00\t2.00\n1.50\t2.50\n",
       {{{10, 47}, {11.5, 47.25}}, {{-5.25, -3.5}, {-5, -3}}},
       {{{1, 2}, {1.5, 2.5}}},
       {}},
      {"short lines and lines starting with < end a polyline; CR LF",
       "1.00\t1.00\r\n2.00\t2.00\r\nx\r\n3.00\t3.00\r\n4.00\t4.00\r\n<polyline end>\r\n5.00\t5.00\r\n6.00\t6.00\r\n",
       {{{1, 1}, {2, 2}}, {{3, 3}, {4, 4}}, {{5, 5}, {6, 6}}},
       {},
       {}},
      {"characters between the numbers are skipped; a plus sign is a number character",
       "+7.25 ; lat=45.50\n8.00abc\t46.00\n",
       {{{7.25, 45.5}, {8, 46}}},
       {},
       {}},
      {"a point out of range is skipped and ends the polyline",
       "1.00\t1.00\n2.00\t2.00\n190.00\t10.00\n3.00\t3.00\n4.00\t95.00\n5.00\t5.00\n6.00\t6.00\n",
       {{{1, 1}, {2, 2}}, {{5, 5}, {6, 6}}},
       {},
       {}},
      {"a text that is no number is warned about and skipped, the polyline goes on",
       "1.00\t1.00\n2.00\t4x.50\n3.00\t3.00\n1.2.3\t5.00\n4.00\t4.00\n",
       {{{1, 1}, {3, 3}, {4, 4}}},
       {},
       {"4x.50 / 2.00 : Das ist keine reelle Zahl.", "5.00 / 1.2.3 : Das ist keine reelle Zahl."}},
  };
  for (const ReadCase& c : cases) {
    DrawingMessages warnings;
    const WorldMap map = ReadWorldMap(c.text, &warnings);
    EXPECT_EQ(Points(map.coastlines), c.coastlines) << c.name;
    EXPECT_EQ(Points(map.borders), c.borders) << c.name;
    std::vector<std::string> texts;
    for (const DrawingMessage& m : warnings) texts.push_back(m.text);
    EXPECT_EQ(texts, c.warnings) << c.name;
  }
}

TEST(WorldMapReader, WarningInEnglish) {
  SetCurrentLanguage(Language::English);
  DrawingMessages warnings;
  ReadWorldMap("1.00\t-4-5\n", &warnings);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].text, "-4-5 / 1.00 : This is not a real number !");
  SetCurrentLanguage(Language::German);
}

bool Near(const std::vector<MapPolyline>& lines, double lon, double lat, double tolerance) {
  for (const MapPolyline& l : lines)
    for (const MapPoint& p : l)
      if (std::fabs(p.longitude - lon) <= tolerance && std::fabs(p.latitude - lat) <= tolerance) return true;
  return false;
}

// The table compiled into the program: read without a fault, both layers, and the
// shapes of the world where they belong.
TEST(WorldMapTable, BuiltInTableIsTheWorld) {
  DrawingMessages warnings;
  const WorldMap map = ReadWorldMap(BuiltInWorldMapText(), &warnings);
  EXPECT_TRUE(warnings.empty());
  EXPECT_GT(map.coastlines.size(), 1000u);
  EXPECT_GT(map.borders.size(), 300u);
  double north = -90, south = 90;
  for (const MapPolyline& l : map.coastlines)
    for (const MapPoint& p : l) {
      north = std::max(north, p.latitude);
      south = std::min(south, p.latitude);
    }
  EXPECT_NEAR(north, 83.6, 0.3);   // Greenland's northern cape
  EXPECT_LT(south, -84.0);         // the Antarctic ice shelves
  EXPECT_TRUE(Near(map.coastlines, -9.50, 38.78, 0.06));  // Cabo da Roca, Portugal
  EXPECT_TRUE(Near(map.coastlines, 18.47, -34.36, 0.06)); // Cape of Good Hope
  EXPECT_TRUE(Near(map.borders, 7.59, 47.59, 0.1));       // Basel, where France, Germany and Switzerland meet
  EXPECT_FALSE(Near(map.borders, 2.35, 48.86, 0.5));      // Paris lies far from any border
  // The built-in map is the table's map.
  EXPECT_EQ(BuiltInWorldMap().coastlines.size(), map.coastlines.size());
  EXPECT_EQ(BuiltInWorldMap().borders.size(), map.borders.size());
}

TEST(MapProjectionTest, CentreProjectsOntoTheFoot) {
  const MapProjection p = MakeMapProjection(47, 8, 0, 35, 0);
  const PointD c = p.Project(47, 8);
  EXPECT_NEAR(c.x, 0, 1e-9);
  EXPECT_NEAR(c.y, 0, 1e-9);
  // The map is where the shadow falls: a place north of the centre lies below the foot
  // on the page (y downwards), a place to the east left of it.
  const MmPoint foot{100, 100};
  EXPECT_GT(p.Place(foot, MakeMapPoint(8, 50)).y, 100);
  EXPECT_LT(p.Place(foot, MakeMapPoint(12, 47)).x, 100);
}

TEST(MapProjectionTest, ScaleMatchPutsThePoleOnThePolePoint) {
  // Without a match the pole lies G cot(phi') from the foot.
  const MapProjection plain = MakeMapProjection(40, 0, 0, 35, 0);
  EXPECT_NEAR(std::hypot(plain.Project(90, 0).x, plain.Project(90, 0).y), 35 / std::tan(40 * kDegToRad), 1e-6);
  // With one, the pole lands on the given distance.
  const MapProjection matched = MakeMapProjection(40, 0, 0, 35, 50);
  EXPECT_NEAR(std::hypot(matched.Project(90, 0).x, matched.Project(90, 0).y), 50, 1e-6);
  // At the equator (|phi'| <= 0.05) there is nothing to match.
  for (double phi : {0.0, 0.05, -0.05, 0.03}) EXPECT_EQ(MakeMapProjection(phi, 0, 0, 35, 50).gnomon, 35) << phi;
  EXPECT_NE(MakeMapProjection(0.051, 0, 0, 35, 50).gnomon, 35);
  // phi' is kept off the pole.
  EXPECT_EQ(MakeMapProjection(90, 0, 0, 35, 0).latitude, 89.999);
}

TEST(MapProjectionTest, PointsBehindThePlaneAreNotDrawn) {
  const MapProjection p = MakeMapProjection(47, 8, 0, 35, 0);
  // Behind the plane the guarded projection throws points far off the page ...
  for (const auto& [lat, lon] : {std::pair{-43.0, -170.0}, {0.0, 98.0}, {-30.0, 120.0}}) {
    const PointD q = p.Project(lat, lon);
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
    EXPECT_GT(std::hypot(q.x, q.y), 1e4) << lat << " " << lon;
  }
  // ... except next to the antipode, which it puts on the foot itself: such points are
  // left out, so that the far side of the earth never shows on the dial.
  EXPECT_LT(std::hypot(p.Project(-47, -172).x, p.Project(-47, -172).y), 1e-6);
  MapPolyline line;
  for (double lon = -172.02; lon <= -171.98; lon += 0.01) line.push_back(MakeMapPoint(lon, -47));
  EXPECT_TRUE(PlaceMapLayer({line}, p, MapPlacement{280, 198, {140, 150}, 0}).empty());
}

TEST(MapProjectionTest, RotationTurnsAboutTheFoot) {
  const MapProjection straight = MakeMapProjection(30, 0, 0, 35, 0);
  const MapProjection turned = MakeMapProjection(30, 0, 90, 35, 0);
  const PointD a = straight.Project(40, 5), b = turned.Project(40, 5);
  EXPECT_NEAR(b.x, -a.y, 1e-9);
  EXPECT_NEAR(b.y, a.x, 1e-9);
  // Below a thousandth of a degree nothing is turned.
  EXPECT_EQ(MakeMapProjection(30, 0, 0.0009, 35, 0).Project(40, 5).x, a.x);
}

// A meridian that leaves the page enlarged by a fifth and comes back is drawn as two
// polylines, and no drawn vertex lies outside that area.
TEST(MapPlacementTest, PolylineBrokenOutsideTheEnlargedPageAndResumed) {
  const MapProjection p = MakeMapProjection(47, 8, 0, 35, 0);
  MapPolyline line;
  // Along the meridian of the centre from 47 N south to 40 S and back: the shadow map
  // runs up the page from the foot and beyond its top.
  for (double lat = 47; lat >= -40; lat -= 0.5) line.push_back(MakeMapPoint(8, lat));
  for (double lat = -40; lat <= 47; lat += 0.5) line.push_back(MakeMapPoint(8, lat));
  const MapPlacement at{280, 198, {140, 150}, 0};
  const auto runs = PlaceMapLayer({line}, p, at);
  ASSERT_EQ(runs.size(), 2u);
  for (const auto& run : runs)
    for (const MmPoint& q : run) {
      EXPECT_LT(std::fabs(q.x - 140), 0.6 * 280);
      EXPECT_LT(std::fabs(q.y - 99), 0.6 * 198);
    }
  // The first run starts at the foot and climbs, the second comes back down to it.
  EXPECT_NEAR(runs[0].front().y, 150, 1e-9);
  EXPECT_NEAR(runs[1].back().y, 150, 1e-9);
  EXPECT_GT(runs[0].front().y, runs[0].back().y);
  // The last vertex inside lies close to the top of the enlarged page.
  EXPECT_LT(runs[0].back().y, 99 - 0.6 * 198 + 15);
}

TEST(MapPlacementTest, DetailFinerThanTheStepIsLeftOutButEndsKept) {
  const MapProjection p = MakeMapProjection(0, 0, 0, 35, 0);
  MapPolyline line;
  for (double lon = 0; lon <= 1; lon += 0.01) line.push_back(MakeMapPoint(lon, 0));
  MapPlacement at{280, 198, {140, 99}, 0};
  const auto all = PlaceMapLayer({line}, p, at);
  at.minStep = 0.1;
  const auto thin = PlaceMapLayer({line}, p, at);
  ASSERT_EQ(all.size(), 1u);
  ASSERT_EQ(thin.size(), 1u);
  EXPECT_EQ(all[0].size(), line.size());
  EXPECT_LT(thin[0].size(), all[0].size() / 2);
  EXPECT_EQ(thin[0].front(), all[0].front());
  EXPECT_EQ(thin[0].back(), all[0].back());
  for (std::size_t i = 1; i + 1 < thin[0].size(); ++i)
    EXPECT_GE(std::hypot(thin[0][i].x - thin[0][i - 1].x, thin[0][i].y - thin[0][i - 1].y), 0.1);
}

}  // namespace
}  // namespace skiagraf

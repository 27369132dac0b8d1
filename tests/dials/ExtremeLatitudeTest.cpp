// Every dial type of the registry, at the poles, beside them, on the equator and at
// a few ordinary sites: on the canvas, on the printer page and in the plot file, every
// point drawn is a finite number within a sane distance of the page, or the
// construction refuses the design and says why. A point that is not finite, or a
// coordinate that reaches the plotter's last-guard clamp, is a fault.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/UserInterface.h"
#include "dials/DialDispatch.h"
#include "dials/DialPlotFile.h"
#include "dials/DialTypeRegistry.h"
#include "dials/ham/HamDial.h"
#include "dials/planar/PlanarDial.h"
#include "draw/Drawing.h"
#include "draw/RecordingSurface.h"
#include "plot/Hpgl.h"

namespace skiagraf {
namespace {

constexpr double kLatitudes[] = {90, 89.99, -89.99, -90, 0, 0.001, 23.44, 47.5, -33.9, 66, 70};

// The farthest a point may lie from the page, in page sizes: lines may run past the
// page's edge (the surface clips them), but not to the ends of the number range.
constexpr double kPagesAway = 50;
// Plotter units: 250 m of drawing, far below the clamp of 217,000,000.
constexpr double kPlotterBound = 1e7;

struct Case {
  const DialTypeEntry* entry;
  double latitude;
  std::string Name() const { return std::string(entry->id) + " at " + std::to_string(latitude); }
};

DialSettings At(const DialTypeEntry& e, double latitude) {
  DialSettings s = DefaultDialSettings();
  s.ExpertMode = true;
  if (e.letter != 0) SelectDialTypeEntry(s, e);
  s.Latitude = latitude;
  return s;
}

bool IsFault(const std::string& rejection) {
  return rejection == NotFiniteReason() || rejection.find("217") != std::string::npos;
}

// Draws the case on a recorded canvas (or printer page) and checks its points.
void CheckCanvas(const Case& c, bool onScreen) {
  const double width = onScreen ? 1120 : 2800, height = onScreen ? 790 : 2000;
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  DialSettings s = At(*c.entry, c.latitude);
  RecordingSurface surface(width, height);
  DrawingView view;
  DefaultPlanarPlacement(s, 1120, 790, view);
  if (!onScreen) view.foot = {view.foot.x * width / 1120, view.foot.y * height / 790};
  DrawingMessages messages;
  view.messages = &messages;
  HamAid ham;
  ham.on = true;
  if (c.entry->letter == 0) view.ham = &ham;
  c.entry->construct(surface, onScreen, view, s);
  const std::string where = c.Name() + (onScreen ? " on the canvas" : " on the printer page");
  for (const std::string& r : surface.Rejections()) EXPECT_FALSE(IsFault(r)) << where << ": " << r;
  if (!surface.Rejections().empty()) {
    // Refused: it says why.
    EXPECT_FALSE(messages.empty() && ui.shown.empty()) << where << ": refused without a message";
    return;
  }
  const double bound = kPagesAway * std::max(width, height);
  int bad = 0;
  for (const RecordingSurface::Op& op : surface.Ops()) {
    for (const PointD& p : op.points) {
      if (std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= bound && std::fabs(p.y) <= bound) continue;
      if (++bad <= 3) ADD_FAILURE() << where << ": point " << p.x << ", " << p.y;
    }
  }
}

// Writes the case's plot file into memory and checks its coordinates.
void CheckPlotFile(const Case& c) {
  if (c.entry->plot == nullptr) return;
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  const DialSettings s = At(*c.entry, c.latitude);
  DialPlotRequest r;
  r.canvasWidth = 1120;
  r.canvasHeight = 790;
  DefaultPlanarPlacement(s, r.canvasWidth, r.canvasHeight, r.view);
  DrawingMessages messages;
  r.view.messages = &messages;
  r.grid.ask = false;
  std::ostringstream out;
  HpglWriter writer(out, 1, 1);
  ScopedPlotFile open(writer);
  const bool written = WriteRequestedDialPlot(writer, s, r, nullptr);
  const std::string where = c.Name() + " in the plot file";
  EXPECT_FALSE(IsFault(writer.Rejection())) << where << ": " << writer.Rejection();
  if (!written || !writer.Rejection().empty()) {
    EXPECT_FALSE(messages.empty() && ui.shown.empty() && writer.Rejection().empty())
        << where << ": refused without a message";
    return;
  }
  // Every number of a pen move or of a label position.
  static const std::regex kMove("(PU|PD|PA|AA|CI|EA) *([-+0-9. ]+)");
  const std::string text = out.str();
  int bad = 0;
  for (auto m = std::sregex_iterator(text.begin(), text.end(), kMove); m != std::sregex_iterator(); ++m) {
    std::istringstream numbers((*m)[2].str());
    double v = 0;
    while (numbers >> v) {
      if (std::fabs(v) <= kPlotterBound) continue;
      if (++bad <= 3) ADD_FAILURE() << where << ": coordinate " << v;
    }
  }
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const DialTypeEntry& e : DialTypes()) {
    if (!e.Constructed()) continue;
    for (double latitude : kLatitudes) cases.push_back({&e, latitude});
  }
  return cases;
}

TEST(ExtremeLatitudeTest, EveryDialTypeDrawsFinitePointsOrRefusesWithItsReason) {
  const std::vector<Case> cases = Cases();
  ASSERT_GE(cases.size(), 20 * std::size(kLatitudes));
  for (const Case& c : cases) {
    CheckCanvas(c, true);
    CheckCanvas(c, false);
    CheckPlotFile(c);
  }
}

}  // namespace
}  // namespace skiagraf

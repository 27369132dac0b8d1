/*
 * Helpers for the two cylinder dial builders, each adding to a Drawing in page millimetres.
 * JoinSamples turns sampled points into line pieces, clipped at the depth range through Crossing.
 * PlanTemporalAndOldHours runs the shepherd's dial planning and draws RefusalNotice when it
 * refuses. SampleDays supplies the days a line through the year is sampled on.
 */
#include "dials/cylinder/CylinderLayout.h"

#include <algorithm>
#include <cmath>

#include "dials/altitude/AltitudeDialGeometry.h"
#include "dials/planar/PlanarDial.h"
#include "text/Texts.h"

namespace skiagraf::cylinder {

Stroke PalettePen(const DialSettings& s, int pen, int weight) { return Stroke{pen, PaletteColor(s, pen), weight}; }

namespace {

// Where the step from the visible `inside` to `outside` leaves the depth range:
// at the horizon (depth 0) or at the bottom, the other coordinate interpolated.
// Two depths closer than 1e-5 give the earlier sample's place.
MmPoint Crossing(const MmPoint& inside, const MmPoint& outside, const MmPoint& earlier, double depth) {
  // The bound is the edge the outside sample crossed: 0 above the horizon, depth below the bottom;
  // a y already inside the range is kept.
  const double bound = outside.y < 0 ? 0 : (outside.y > depth ? depth : outside.y);
  const double diff = outside.y - inside.y;
  // A near-flat step would divide by almost zero, so the earlier sample's x is used.
  if (std::fabs(diff) <= 1e-5) return {earlier.x, bound};
  // Example: inside (10, 5), outside (20, -5), depth 40: bound 0, diff -10, x = 10 + (-5 / -10) *
  // 10 = 15, giving (15, 0).
  return {inside.x + (bound - inside.y) / diff * (outside.x - inside.x), bound};
}

}  // namespace

std::vector<std::vector<MmPoint>> JoinSamples(const std::vector<LineSample>& samples, double maxJump,
                                              std::optional<double> depth) {
  std::vector<std::vector<MmPoint>> pieces;
  // Non-null exactly when the previous sample was visible, so the pushes below never meet null; it
  // is reset after every emplace_back, which may move the pieces.
  std::vector<MmPoint>* piece = nullptr;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const LineSample& q = samples[i];
    if (i == 0) {
      if (q.visible) piece = &pieces.emplace_back(std::vector<MmPoint>{q.p});
      continue;
    }
    const LineSample& previous = samples[i - 1];
    const bool jump = std::fabs(q.p.x - previous.p.x) > maxJump;
    if (previous.visible && q.visible && !jump) {
      piece->push_back(q.p);
    } else if (previous.visible && q.visible) {
      piece = &pieces.emplace_back(std::vector<MmPoint>{q.p});
    } else if (previous.visible) {
      // Leaving the range, the piece ends at the interpolated crossing unless the step was a jump.
      if (depth && !jump) piece->push_back(Crossing(previous.p, q.p, previous.p, *depth));
      piece = nullptr;
    } else if (q.visible) {
      piece = &pieces.emplace_back();
      // Re-entering, the piece starts at the crossing, interpolated from the hidden previous
      // sample.
      if (depth && !jump) piece->push_back(Crossing(q.p, previous.p, previous.p, *depth));
      piece->push_back(q.p);
    }
  }
  // A lone visible sample forms no line and is dropped.
  std::erase_if(pieces, [](const std::vector<MmPoint>& p) { return p.size() < 2; });
  return pieces;
}

void PlacedText(Drawing& d, const ElementTag& tag, const Stroke& stroke, std::vector<MmPoint> centres,
                const std::string& text, const TextStyle& font) {
  if (centres.empty()) return;
  Element& e = d.Text(tag, stroke, centres.front(), text, font);
  // The text is anchored at the first candidate and keeps the whole list on the element.
  e.points = std::move(centres);
  e.centred = true;
}

std::optional<HourLinePlan> PlanTemporalAndOldHours(Drawing& d, const DialSettings& s, const CylinderPage& page,
                                                    const std::string& refusalTitle) {
  DialSettings planned = s;
  // The plan is made as if apparent-time lines were off, leaving s unchanged.
  planned.ApparentTimeLines = false;
  HourLinePlan plan = PlanHourLines(planned, AltitudeDialKind::Shepherd);
  if (plan.refused) {
    RefusalNotice(d, page, refusalTitle);
    return std::nullopt;
  }
  for (const BoxMessage& m : plan.messages) d.Tell({Caption(m.kind), m.text, m.icon});
  return plan;
}

void RefusalNotice(Drawing& d, const CylinderPage& page, const std::string& title) {
  const std::string text = Message(64);
  // The text splits at its first newline and after its first carriage return; without a carriage
  // return the second line stays empty.
  const auto lf = text.find('\n'), cr = text.find('\r');
  const std::string first = text.substr(0, lf);
  const std::string second = cr == std::string::npos ? std::string() : text.substr(cr + 1);
  TextStyle font;
  font.face = "Times New Roman";
  font.sizeMm = 30 * page.unit;
  const double h = font.sizeMm;
  const double usableW = page.width - 2 * page.margin, usableH = page.height - 2 * page.margin;
  // The notice starts a tenth across and a third down the usable area; the later lines stand 1.3
  // and 3 font heights lower.
  const double x = page.margin + usableW / 10, y = page.margin + usableH / 3;
  const ElementTag tag{ElementKind::Message};
  d.Text(tag, Stroke{0, kNavy}, {x, y}, first, font);
  d.Text(tag, Stroke{0, kNavy}, {x, y + 1.3 * h}, second, font);
  d.Text(tag, Stroke{0, kNavy}, {x, y + 3 * h}, title, font);
}

void UsableFrame(Drawing& d, const DialSettings& s, const CylinderPage& page) {
  Element e;
  e.shape = Shape::Rectangle;
  e.tag = {ElementKind::Frame};
  e.stroke = PalettePen(s, 1);
  e.points = {{page.margin, page.margin}, {page.width - page.margin, page.height - page.margin}};
  e.overMargin = true;
  d.Add(std::move(e));
}

void TitleBlock(Drawing& d, const DialSettings& s, const CylinderPage& page, MmPoint at, double linesX,
                const std::string& subtitle, bool temporal, const std::vector<std::string>& more) {
  const Stroke text{4, PaletteColor(s, 4)};
  TextStyle tf;
  tf.sizeMm = page.titleFont;
  const ElementTag tag{ElementKind::TitleBlock};
  d.Text(tag, text, at, AltitudeDialTitle(AltitudeDialKind::Shepherd).first, tf);
  d.Text(tag, text, {at.x, at.y + 1.15 * tf.sizeMm}, subtitle, tf);
  TextStyle lf;
  lf.sizeMm = page.labelFont;
  std::vector<std::string> lines{AltitudeDialPositionLine(s, false),
                                 AltitudeDialTimeLine(s, AltitudeDialKind::Shepherd, false, temporal)};
  lines.insert(lines.end(), more.begin(), more.end());
  // The lines run in a column at linesX from the title's top, 1.25 label sizes apart.
  double y = at.y;
  for (const std::string& line : lines) {
    d.Text(tag, text, {linesX, y}, line, lf);
    y += 1.25 * lf.sizeMm;
  }
}

std::vector<int> SampleDays(int from, int to, const std::vector<int>& also) {
  std::vector<int> days;
  // Steps of 3 are clamped to `to`, so the last day is always `to`: from 1 to 8 gives 1, 4, 7, 8.
  for (int day = from;; day = std::min(day + 3, to)) {
    days.push_back(day);
    if (day >= to) break;
  }
  // Days of `also` strictly inside the range and not yet present are inserted in order; {5} turns
  // the example into 1, 4, 5, 7, 8.
  for (const int day : also)
    if (day > days.front() && day < days.back() && std::find(days.begin(), days.end(), day) == days.end())
      days.insert(std::upper_bound(days.begin(), days.end(), day), day);
  return days;
}

}  // namespace skiagraf::cylinder

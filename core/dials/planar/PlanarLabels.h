#pragma once

#include <string>
#include <vector>

#include "dials/planar/PlanarTracer.h"
#include "draw/LabelBoard.h"
#include "model/DialSettings.h"

namespace skiagraf {

// The labels of a planar dial that follow its lines: the number of each full hour
// line at its end, and the sign or date of the solstice, equinox and zodiac date
// lines where they meet the frame.

// One end of a drawn line and the unit direction from it into the line.
struct LineEnd {
  PointD point;
  PointD inward;
};

// The visible ends of the full-hour line `hour` (apparent time, or mean time with
// `meanTime`): the end towards the summer solstice first (21 June; 21 December on
// southern sites), then the other end. Empty when nothing of the line is visible.
std::vector<LineEnd> HourLineEnds(const PlanarFrame& f, const LineTracer& probe, int hour, bool meanTime,
                                  double referenceLongitude, bool southernSummer);

// Places for a label near a line end: `beyond` units outside the end (negative: inside
// the line), then in `steps` steps of `step` into the line, each place also moved
// `side` units to either side of the line.
std::vector<PointD> LabelPlaces(const LineEnd& end, double beyond, double step, int steps, double side);

// Passes every pen move on to `inner` and keeps the polylines of each line, for the
// labels that follow the lines once they are drawn.
class LineCapture : public PlanarOutput {
 public:
  struct Line {
    PlanarLineInfo info;
    std::vector<std::vector<PointD>> runs;  // the pieces drawn with the pen down
  };

  explicit LineCapture(PlanarOutput& inner) : inner_(inner) {}
  const std::vector<Line>& Lines() const { return lines_; }

  void SelectPen(int pen) override { inner_.SelectPen(pen); }
  void MoveTo(PointD p) override;
  void LineTo(PointD p) override;
  void EndLine() override { inner_.EndLine(); }
  void Label(PointD anchor, const std::string& text) override { inner_.Label(anchor, text); }
  void Mark(PointD centre, bool filled) override { inner_.Mark(centre, filled); }
  void HourLabel(PointD sample, const std::string& text, bool below) override {
    inner_.HourLabel(sample, text, below);
  }
  void BeginFamily(PlanarFamily family) override { inner_.BeginFamily(family); }
  void DeclinationTurns(int trend) override { inner_.DeclinationTurns(trend); }
  void BeginLine(const PlanarLineInfo& info) override;
  void WholeHourSample(int hour) override { inner_.WholeHourSample(hour); }
  void Sampled(const TracedSample& s) override { inner_.Sampled(s); }
  double TextHeight() const override { return inner_.TextHeight(); }

 private:
  PlanarOutput& inner_;
  std::vector<Line> lines_;
  PointD pen_;
};

// The ends of a captured line, the one nearer the frame first.
std::vector<LineEnd> CapturedLineEnds(const LineCapture::Line& line, const TextBox& frame);

// The label of a date line of the date-line option: the signs of the zodiac whose
// entry the line marks (zodiac option), the date of a solstice or equinox line, and
// nothing for the other date lines.
std::string DateLineLabel(const DialSettings& s, const PlanarLineInfo& info);

}  // namespace skiagraf

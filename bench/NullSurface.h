#pragma once

// A surface that draws nothing, so that a benchmark measures only the construction
// and the painter's walk over the drawing.
#include <string>
#include <vector>

#include "draw/Surface.h"

namespace skiagraf {

class NullSurface : public DrawSurface {
 public:
  NullSurface(double w, double h) : w_(w), h_(h) {}
  double Width() const override { return w_; }
  double Height() const override { return h_; }
  void SetPen(const PenSpec&) override {}
  void SetBrush(const BrushSpec&) override {}
  void SetFont(const FontSpec&) override {}
  void MoveTo(PointD) override {}
  void LineTo(PointD) override { ++lines; }
  void Polyline(const std::vector<PointD>&) override {}
  void Rectangle(PointD, PointD) override {}
  void Ellipse(PointD, PointD) override {}
  void Arc(PointD, PointD, PointD, PointD) override {}
  void FloodFill(PointD, Rgb) override {}
  void TextOut(PointD, const std::string&) override {}
  double TextWidth(const std::string&) override { return 0; }
  double TextHeight(const std::string&) override { return 0; }
  long lines = 0;

 private:
  double w_, h_;
};

}  // namespace skiagraf

// Renders the pictures of the dial types shown by the picture bar and the photo
// gallery, and writes them as JPEG files with libjpeg. Run once by hand:
//   skiagraf-make-pictures gui/resources/pictures
// The JPEG files are then compiled into the program as resources.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr double kPi = 3.14159265358979323846;
double Rad(double d) { return d * kPi / 180.0; }

// False only when the file cannot be opened; libjpeg's standard error manager ends the program on
// a compression error rather than returning here.
bool WriteJpeg(const QImage& source, const std::string& path) {
  // RGB888 gives three bytes per pixel in R, G, B order per scan line, which is the layout that
  // JCS_RGB with three components expects.
  const QImage image = source.convertToFormat(QImage::Format_RGB888);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(image.width());
  info.image_height = static_cast<JDIMENSION>(image.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // The quality is on libjpeg's 0 to 100 scale; TRUE keeps the quantization tables within baseline
  // limits.
  jpeg_set_quality(&info, 82, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // jpeg_write_scanlines takes non-const rows, but it only reads them, so casting away const
    // from the image's line is harmless here; each call advances next_scanline by one.
    JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
  return true;
}

// Hour-line angle on a horizontal dial at latitude phi for hour angle t.
double HorizontalAngle(double phi, double t) { return std::atan2(std::sin(Rad(phi)) * std::tan(Rad(t)), 1.0); }

// The gradient runs from top to bottom over the whole 480 by 480 canvas that main creates.
void Background(QPainter& p, QColor top, QColor bottom) {
  QLinearGradient g(0, 0, 0, 480);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(0, 0, 480, 480, g);
}

// A planar dial: hour lines fanning from the style foot, with numbers.
void PlanarDial(QPainter& p, double latitude, double declination, bool vertical, QColor face) {
  Background(p, QColor(150, 190, 230), QColor(230, 230, 210));
  // A vertical dial gets a portrait plate, and a horizontal one a landscape plate.
  QRectF plate = vertical ? QRectF(70, 40, 340, 400) : QRectF(40, 110, 400, 300);
  p.setPen(QPen(QColor(90, 70, 50), 4));
  p.setBrush(face);
  p.drawRoundedRect(plate, 12, 12);
  // On a vertical dial the foot sits near the top and moves 1.5 px sideways per degree of
  // declination, with the lines fanning downward; on a horizontal dial it sits near the bottom and
  // the lines fan upward.
  const QPointF foot = vertical ? QPointF(240 + declination * 1.5, 80) : QPointF(240, 380);
  // A vertical dial is drawn as a horizontal dial at the co-latitude; at 47.25 that is 42.75.
  const double phi = vertical ? 90 - latitude : latitude;
  p.setFont(QFont("DejaVu Serif", 13, QFont::Bold));
  std::vector<std::pair<QRectF, int>> numbers;  // written last, over the lines
  for (int h = 6; h <= 18; ++h) {
    // The hour angle is 15 degrees per hour from noon, shifted by the declination on vertical
    // dials; h = 14 with declination 25 gives t = 55.
    const double t = (h - 12) * 15.0 + (vertical ? declination : 0.0);
    // Near 90 degrees the tangent in HorizontalAngle blows up; without declination, hours 6 and 18
    // (t = ±90) are skipped, so only 7 to 17 are drawn.
    if (std::fabs(t) >= 89) continue;
    // At phi 47.25 and t 15, sin phi tan t is 0.734 × 0.268 ≈ 0.197, giving a line about 11.1
    // degrees from noon.
    double a = HorizontalAngle(phi, t);
    const double len = 260;
    // The angle is measured from the noon line, which points down (+y) on vertical dials and up
    // (−y) on horizontal ones.
    QPointF dir(std::sin(a), vertical ? std::cos(a) : -std::cos(a));
    QPointF end = foot + dir * len;
    p.setPen(QPen(h == 12 ? QColor(180, 30, 30) : QColor(20, 20, 20), h == 12 ? 3 : 2));
    p.save();
    // The clip is inset 8 px so that lines stop short of the plate's border.
    p.setClipRect(plate.adjusted(8, 8, -8, -8));
    p.drawLine(foot, end);
    p.restore();
    // A number is kept only when its point lies 15 px inside the plate; its 30 by 20 box is
    // centred on that point.
    QPointF label = foot + dir * (vertical ? 300 : 200);
    if (plate.adjusted(15, 15, -15, -15).contains(label))
      numbers.push_back({QRectF(label.x() - 15, label.y() - 10, 30, 20), h});
  }
  // Date lines of the solstices and the equinox: the shadow of a nodus at height g
  // above the face, which is drawn as a horizontal dial at latitude phi, traced over
  // the day. With the sun at declination d and hour angle t, z the sine of its
  // altitude above the face, the shadow lies g cos d sin t / z to the side of the
  // style's foot and g (sin phi cos d cos t - cos phi sin d) / z + g cot phi away
  // from it; for d = 0 that is g / (sin phi cos phi) at every hour: the equinox line
  // is straight, as on every planar dial.
  const double g = 60;
  // phi must not be 0 or 180, or the g cot phi term below divides by zero; every call in main
  // passes a value well away from both.
  const double ph = Rad(phi);
  p.setPen(QPen(QColor(0, 0, 200), 1.5));
  // The two solstice declinations and the equinox, each traced as one path.
  for (const double declination : {-23.44, 0.0, 23.44}) {
    const double d = Rad(declination);
    QPainterPath path;
    bool started = false;
    // The path is sampled at every degree of hour angle from −120 to 120.
    for (double hourAngle = -120; hourAngle <= 120; hourAngle += 1) {
      const double t = Rad(hourAngle);
      const double z = std::sin(ph) * std::sin(d) + std::cos(ph) * std::cos(d) * std::cos(t);
      if (z < 0.02) {  // the sun below the face's horizon casts no shadow on it
        // Resetting started breaks the path, so the parts before and after a gap are not joined by
        // a straight line.
        started = false;
        continue;
      }
      const double side = g * std::cos(d) * std::sin(t) / z;
      const double fromFoot = g * (std::sin(ph) * std::cos(d) * std::cos(t) - std::cos(ph) * std::sin(d)) / z +
                              g * std::cos(ph) / std::sin(ph);
      // The distance from the foot is applied downward on vertical dials and upward on horizontal
      // ones, matching the hour lines' direction.
      const QPointF point(foot.x() + side, foot.y() + (vertical ? 1 : -1) * fromFoot);
      if (started) path.lineTo(point);
      else path.moveTo(point);
      started = true;
    }
    // save and restore keep the clip from reaching the hour numbers drawn afterwards.
    p.save();
    p.setClipRect(plate.adjusted(8, 8, -8, -8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
  }
  // The hour numbers on the face's colour, so that no line runs through them.
  p.setFont(QFont("DejaVu Serif", 13, QFont::Bold));
  for (const auto& [box, h] : numbers) {
    const QString text = QString::number(h);
    // The text's bounding box, centred in its slot and widened 2 px on each side, is filled with
    // the face colour to hide the lines under it.
    const QRectF ground = p.fontMetrics().boundingRect(box.toRect(), Qt::AlignCenter, text).adjusted(-2, 0, 2, 0);
    p.fillRect(ground, face);
    p.setPen(QColor(40, 30, 20));
    p.drawText(box, Qt::AlignCenter, text);
  }
  // The gnomon.
  p.setPen(QPen(QColor(60, 60, 60), 6, Qt::SolidLine, Qt::RoundCap));
  // The gnomon is a 70 px stroke from the foot toward the inside of the plate.
  p.drawLine(foot, foot + QPointF(0, vertical ? 70 : -70));
}

void UmbrellaDial(QPainter& p, bool inclined) {
  Background(p, QColor(170, 200, 240), QColor(200, 220, 200));
  p.save();
  p.translate(240, 250);
  // Qt applies these in reverse order to drawn points: the scale squashes the circle into an
  // ellipse first, and the rotation then tilts it by 15 degrees.
  if (inclined) p.rotate(-15);
  p.scale(1.0, inclined ? 0.55 : 0.8);
  p.setPen(QPen(QColor(60, 40, 30), 3));
  p.setBrush(QColor(250, 240, 200));
  p.drawEllipse(QPointF(0, 0), 190, 190);
  // There are 24 spokes 15 degrees apart; every sixth one (0, 6, 12, 18) is red.
  for (int h = 0; h < 24; ++h) {
    p.setPen(QPen(h % 6 == 0 ? QColor(180, 20, 20) : QColor(30, 30, 30), 2));
    const double a = Rad(h * 15.0);
    p.drawLine(QPointF(std::cos(a) * 40, std::sin(a) * 40), QPointF(std::cos(a) * 185, std::sin(a) * 185));
  }
  p.setPen(QPen(QColor(0, 0, 180), 2));
  p.setBrush(Qt::NoBrush);
  for (int r : {80, 120, 160}) p.drawEllipse(QPointF(0, 0), r, r);
  // The transform is undone before the pole, so the pole stays vertical and unscaled.
  p.restore();
  p.setPen(QPen(QColor(60, 60, 60), 8));
  p.drawLine(240, 250, 240, 60);
}

void AzimuthalDial(QPainter& p, int variant) {
  Background(p, QColor(190, 220, 190), QColor(120, 170, 110));
  p.setPen(QPen(QColor(40, 40, 40), 3));
  p.setBrush(QColor(245, 245, 235));
  p.drawEllipse(QPointF(240, 260), 200, 130 + variant * 10);
  for (int h = 5; h <= 19; ++h) {
    // Hours are 13 degrees apart with noon at −90 degrees, the top of the ellipse; h = 12 gives c
    // = (240, 260 − 110).
    const double a = Rad((h - 12) * 13.0 - 90);
    QPointF c(240 + std::cos(a) * 180, 260 + std::sin(a) * (110 + variant * 10));
    p.setBrush(h == 12 ? QColor(200, 30, 30) : QColor(30, 30, 30));
    p.drawEllipse(c, 6, 6);
    p.setFont(QFont("DejaVu Sans", 10));
    p.drawText(QRectF(c.x() - 14, c.y() - 26, 28, 16), Qt::AlignCenter, QString::number(h));
  }
  p.setPen(QPen(QColor(0, 0, 160), 2));
  p.drawLine(240, 160, 240, 360);
  p.setBrush(QColor(120, 80, 40));
  // The gnomon block moves down 20 px per variant.
  p.drawRect(230, 200 + variant * 20, 20, 60);
}

void Quadrant(QPainter& p, bool gunter) {
  Background(p, QColor(230, 220, 190), QColor(200, 180, 140));
  QPointF apex(80, 80);
  p.setPen(QPen(QColor(90, 60, 30), 3));
  p.setBrush(QColor(240, 225, 180));
  QPainterPath q;
  q.moveTo(apex);
  // Starting from the apex, arcTo first adds a line out to the arc's start at 0 degrees; the
  // negative sweep then runs clockwise on screen, a quarter circle down and right, and
  // closeSubpath returns to the apex, making a pie slice.
  q.arcTo(QRectF(apex.x() - 340, apex.y() - 340, 680, 680), 0, -90);
  q.closeSubpath();
  p.drawPath(q);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(20, 20, 20), 1.5));
  // drawArc takes sixteenths of a degree, hence −90 × 16 for the same quarter.
  for (int r = 120; r <= 320; r += 40) p.drawArc(QRectF(apex.x() - r, apex.y() - r, 2 * r, 2 * r), 0, -90 * 16);
  p.setPen(QPen(gunter ? QColor(0, 100, 0) : QColor(160, 20, 20), 2));
  for (int k = 1; k < 9; ++k) {
    QPainterPath curve;
    for (int i = 0; i <= 20; ++i) {
      const double r = 120 + i * 10.0;
      // Each curve leaves at k × 10 degrees and bulges by sin(π i / 20), which peaks at i = 10: 12
      // degrees for Gunter's quadrant, 6 otherwise.
      const double a = Rad(k * 10.0 + std::sin(i / 20.0 * kPi) * (gunter ? 12 : 6));
      QPointF pt(apex.x() + std::cos(a) * r, apex.y() + std::sin(a) * r);
      if (i == 0) curve.moveTo(pt);
      else curve.lineTo(pt);
    }
    p.drawPath(curve);
  }
  p.setPen(QPen(QColor(60, 60, 60), 1));
  // The plumb line and its bob.
  p.drawLine(apex, apex + QPointF(150, 300));
  p.setBrush(QColor(160, 120, 40));
  p.drawEllipse(apex + QPointF(150, 300), 8, 8);
}

void Cylinder(QPainter& p, int variant) {
  Background(p, QColor(180, 200, 230), QColor(230, 220, 200));
  const QRectF body(150, 90, 180, 330);
  QLinearGradient shade(body.left(), 0, body.right(), 0);
  shade.setColorAt(0, QColor(200, 170, 120));
  shade.setColorAt(0.4, QColor(250, 230, 190));
  shade.setColorAt(1, QColor(170, 140, 100));
  p.setPen(QPen(QColor(80, 60, 40), 2));
  p.setBrush(shade);
  p.drawRect(body);
  p.drawEllipse(QRectF(body.left(), body.bottom() - 20, body.width(), 40));
  p.setBrush(QColor(150, 110, 70));
  // The darker top lid is drawn after the body, so it covers the body's upper edge.
  p.drawEllipse(QRectF(body.left(), body.top() - 20, body.width(), 40));
  p.setPen(QPen(QColor(20, 20, 20), 1.5));
  for (int h = 0; h < 6; ++h) {
    QPainterPath curve;
    for (int i = 0; i <= 12; ++i) {
      const double x = body.left() + 10 + i * (body.width() - 20) / 12.0;
      // The cosine factor is 1 at the middle column (i = 6); (variant + 1) / 2 sets its frequency.
      // For variant 0, h = 0 and i = 0, cos(π/4) ≈ 0.707, so the factor is 0.883 and y = top + 40
      // + 53.
      const double y = body.top() + 40 + (60 + h * 40) * (0.6 + 0.4 * std::cos((i - 6) / 6.0 * kPi / 2 * (variant + 1) / 2.0));
      if (i == 0) curve.moveTo(x, y);
      else curve.lineTo(x, y);
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
  }
  p.setPen(QPen(QColor(60, 60, 60), 5));
  // Variant 2 has a rod through the whole cylinder, variant 1 a short vertical style, and variant
  // 0 a style slanted 60 px to the side.
  if (variant == 2) p.drawLine(QPointF(240, 80), QPointF(240, 430));
  else p.drawLine(QPointF(240, 70), QPointF(240 + (variant == 1 ? 0 : 60), 120));
}

void Ring(QPainter& p, int variant) {
  Background(p, QColor(200, 200, 230), QColor(160, 160, 190));
  p.setPen(QPen(QColor(110, 80, 20), 3));
  p.setBrush(Qt::NoBrush);
  QPen band(QColor(200, 160, 60), 34);
  p.setPen(band);
  // The 34 px pen paints the ring band; each variant flattens it by 30 px vertically.
  p.drawEllipse(QPointF(240, 250), 150, 150 - variant * 30);
  p.setPen(QPen(QColor(40, 30, 10), 2));
  for (int i = 0; i < 12; ++i) {
    // The twelve ticks run 12 degrees apart from 200 to 332 degrees, across the upper part of the
    // ring, since the sine is negative there.
    const double a = Rad(200 + i * 12.0);
    const double ry = 150 - variant * 30;
    p.drawLine(QPointF(240 + std::cos(a) * 135, 250 + std::sin(a) * (ry - 15)),
               QPointF(240 + std::cos(a) * 165, 250 + std::sin(a) * (ry + 15)));
  }
  p.setBrush(QColor(30, 30, 30));
  // The sun hole sits at 60 degrees, on the lower right of the band.
  p.drawEllipse(QPointF(240 + std::cos(Rad(60)) * 150, 250 + std::sin(Rad(60)) * (150 - variant * 30)), 6, 6);
}

void MeanTime(QPainter& p) {
  Background(p, QColor(220, 230, 240), QColor(240, 240, 220));
  p.setPen(QPen(QColor(60, 60, 60), 3));
  p.setBrush(QColor(250, 250, 240));
  p.drawRect(60, 60, 360, 360);
  for (int h = 9; h <= 15; ++h) {
    const double x = 240 + (h - 12) * 48.0;
    QPainterPath eight;
    for (int i = 0; i <= 72; ++i) {
      const double d = i / 72.0 * 2 * kPi;
      // The sin 2d term draws the two loops of the figure eight, and the sin d term makes them
      // unequal in size.
      const double px = x + 14 * std::sin(2 * d) + 6 * std::sin(d);
      const double py = 240 + 140 * std::cos(d);
      if (i == 0) eight.moveTo(px, py);
      else eight.lineTo(px, py);
    }
    p.setPen(QPen(h == 12 ? QColor(190, 20, 20) : QColor(0, 0, 150), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(eight);
  }
}

void Circles(QPainter& p, int variant) {
  Background(p, QColor(20, 30, 70), QColor(60, 80, 140));
  p.setPen(QPen(QColor(230, 230, 230), 2));
  p.setBrush(QColor(250, 250, 245));
  p.drawEllipse(QPointF(240, 240), 200, 200);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(30, 30, 30), 1.5));
  for (int r = 40; r <= 200; r += 40) p.drawEllipse(QPointF(240, 240), r, r);
  p.setPen(QPen(QColor(180, 20, 20), 2));
  for (int k = 0; k < 8; ++k) {
    // The eight radial lines are 22.5 degrees apart and turn by 7 degrees per variant.
    const double a = Rad(k * 22.5 + variant * 7);
    p.drawLine(QPointF(240, 240), QPointF(240 + std::cos(a) * 200, 240 + std::sin(a) * 200));
  }
  p.setPen(QPen(QColor(0, 120, 0), 2));
  // Three arcs from 20 degrees spanning 140 degrees, in sixteenths of a degree, stacked 50 px
  // apart.
  for (int k = -1; k <= 1; ++k) p.drawArc(QRectF(90, 120 + k * 50, 300, 240), 20 * 16, 140 * 16);
}

void Compressed(QPainter& p, int variant) {
  Background(p, QColor(220, 210, 240), QColor(240, 230, 250));
  p.setPen(QPen(QColor(60, 40, 80), 3));
  p.setBrush(QColor(250, 248, 240));
  p.drawEllipse(QPointF(240, 250), 210, 140 - variant * 15);
  p.setPen(QPen(QColor(20, 20, 20), 1.5));
  // The two centres spread by 10 px per variant.
  const QPointF f1(180 - variant * 10, 250), f2(300 + variant * 10, 250);
  for (int k = 0; k < 13; ++k) {
    const double a = Rad(180 + k * 15.0);
    // Thirteen lines at 15-degree steps from 180 to 360 degrees, fanning upward; the second
    // centre's fan is mirrored in x.
    p.drawLine(f1, f1 + QPointF(std::cos(a) * 120, std::sin(a) * 90));
    p.drawLine(f2, f2 + QPointF(-std::cos(a) * 120, std::sin(a) * 90));
  }
  p.setBrush(QColor(200, 30, 30));
  p.drawEllipse(f1, 6, 6);
  p.drawEllipse(f2, 6, 6);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const std::string folder = argc > 1 ? argv[1] : ".";
  using Draw = std::function<void(QPainter&)>;
  // The number names the output file and the title is unused; several numbers share the same
  // drawing.
  const std::vector<std::tuple<int, const char*, Draw>> pictures = {
      {1105, "Horizontal", [](QPainter& p) { PlanarDial(p, 47.25, 0, false, QColor(235, 225, 200)); }},
      {1106, "Vertical", [](QPainter& p) { PlanarDial(p, 47.25, 0, true, QColor(240, 235, 220)); }},
      {3000, "Vertical Dial", [](QPainter& p) { PlanarDial(p, 52, 0, true, QColor(250, 220, 190)); }},
      {3019, "Vertical Declining Dial", [](QPainter& p) { PlanarDial(p, 47.25, 25, true, QColor(220, 235, 240)); }},
      {3001, "Umbrella", [](QPainter& p) { UmbrellaDial(p, false); }},
      {3002, "Umbrella, inclined", [](QPainter& p) { UmbrellaDial(p, true); }},
      {3003, "Azimuthal", [](QPainter& p) { AzimuthalDial(p, 0); }},
      {3004, "Quadrant", [](QPainter& p) { Quadrant(p, false); }},
      {3022, "Gunter Quadrant", [](QPainter& p) { Quadrant(p, true); }},
      {3005, "Shepherd's Dial", [](QPainter& p) { Cylinder(p, 0); }},
      {3006, "Horizontal Altitude Dial", [](QPainter& p) { AzimuthalDial(p, 2); }},
      {3017, "Ring Dial", [](QPainter& p) { Ring(p, 0); }},
      {3018, "Farmer's Ring", [](QPainter& p) { Ring(p, 1); }},
      {3007, "Ring Dial Scale", [](QPainter& p) { Ring(p, 2); }},
      {3008, "Mean Time Dial", [](QPainter& p) { MeanTime(p); }},
      {3009, "Horizontoscope", [](QPainter& p) { Circles(p, 0); }},
      {3010, "Habermel I", [](QPainter& p) { Quadrant(p, false); }},
      {3011, "Habermel II", [](QPainter& p) { Cylinder(p, 1); }},
      {3012, "Azimuthal Cylinder", [](QPainter& p) { Cylinder(p, 1); }},
      {3013, "Polar-Style Cylinder", [](QPainter& p) { Cylinder(p, 2); }},
      {3014, "Hat Dial", [](QPainter& p) { Cylinder(p, 1); }},
      {3015, "Stereographic", [](QPainter& p) { Circles(p, 1); }},
      {3016, "Compressed", [](QPainter& p) { Compressed(p, 0); }},
      {3021, "Compressed, vertical", [](QPainter& p) { Compressed(p, 1); }},
      {3020, "Compressed, focus points", [](QPainter& p) { Compressed(p, 2); }},
      {3023, "Compressed, ellipse", [](QPainter& p) { Compressed(p, 3); }},
  };
  for (const auto& [number, title, draw] : pictures) {
    (void)title;
    // The 480 by 480 size matches the area filled by Background.
    QImage image(480, 480, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // No text in the picture: the window shows the caption in the user's language.
    draw(painter);
    painter.end();
    const std::string path = folder + "/" + std::to_string(number) + ".jpg";
    // The first failure stops the run; files already written stay in place.
    if (!WriteJpeg(image, path)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

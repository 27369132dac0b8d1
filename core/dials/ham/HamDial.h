#pragma once

#include <array>
#include <optional>

#include "dials/planar/PlanarDial.h"
#include "draw/Drawing.h"
#include "model/DialSettings.h"

namespace skiagraf {

// The ham dial ("Schinkensonnenuhr") construction aid. Seven date points lie on a
// circle at angles proportional to the sun's declination; from each a ray rises with
// the slope of the sun's altitude at an hour of that date; the crossings of the rays
// of neighbouring dates are the hour points, which the user marks with the mouse.
// Everything here is in units of the canvas it is drawn on (pixels on the screen,
// tenths of a millimetre on the printer page), y downwards.

// The drawing window's ham mode and the hour points marked on it.
struct HamAid {
  static constexpr int kSlots = 10;  // the list holds 10 points
  static constexpr int kLimit = 8;   // the user may mark 8 of them

  bool on = false;        // the aid is drawn in addition to the dial
  bool markMode = false;  // draw the marked points instead of the construction lines
  double equinox = 0;     // e, circle angle of the equinox point in degrees
  // The marked points as distance from O divided by the scale, and direction in
  // degrees, so that they can be drawn on the screen and on the printer page alike.
  struct Mark {
    double distance = 0;
    double direction = 0;
    bool set = false;
  };
  std::array<Mark, kSlots> marks{};
  // Of the last drawing: the centre O of the circle and the scale u (canvas units per mm).
  PointD origin;
  double scale = 1;

  int Count() const;
};

// The drawing window's ham state, kept for the lifetime of the program.
HamAid& SharedHamAid();

// The declinations of the seven date points, 23.5 cos(30 j - 210) for j = 1..7.
std::array<double, 7> HamDeclinations();
// The sun's altitude at `hours` hours from noon on a day of declination delta.
double HamAltitude(double latitude, double delta, int hours);
// The date point of declination delta: at circle angle a = k delta + e,
// (O.x - R cos a, O.y - R sin a).
PointD HamDatePoint(PointD origin, double radius, double stretch, double equinox, double delta);
// Where the ray through a with the slope tan(altA) meets the ray through b with the
// slope tan(altB); nothing when the rays are parallel (or one is vertical).
std::optional<PointD> HamRayCrossing(PointD a, double altA, PointD b, double altB);

// The mouse gestures of the drawing window in ham mode. Ctrl + click stores the next
// hour point (false when 8 are stored already: the window then says so); Alt + click
// clears them; Shift + click switches the aid to drawing the stored points.
bool RecordHamPoint(HamAid& aid, PointD at);
void ClearHamPoints(HamAid& aid);
void ShowHamPoints(HamAid& aid);
// "Es sind schon 8 Stundenpunkte gespeichert!"
std::string HamPointsFullMessage();

// The aid for a canvas of width x height units; records O and the scale in `aid`.
// The page transform turns the canvas units into the drawing's millimetres.
Drawing BuildHamAid(const DialSettings& s, HamAid& aid, double width, double height, bool onScreen,
                    const PageTransform& page);

// Draws the aid of view.ham on the surface (nothing when the view has none).
void DrawHamAid(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);

}  // namespace skiagraf

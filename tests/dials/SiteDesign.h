#pragma once

// The design the tests of the quadrant and the azimuthal dial start from: a site west
// of its zone meridian, local apparent time without the equation of time, no temporal
// hours, the summer arc inside, and whole hours from `first` to `last`.

#include "model/DialSettings.h"

namespace skiagraf::testing {

inline DialSettings SiteDesign(char type, double latitude, int first, int last) {
  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = type;
  s.Latitude = latitude;
  s.Longitude = -10;
  s.ZoneMeridian = -15;
  s.SummerArcOutside = false;
  s.TemporalHourLines = false;
  s.BabylonianHours = s.ItalianHours = false;
  s.ZoneTime = false;
  s.MeanTimeConstruction = false;
  s.DialTimeStart = first;
  s.DialTimeEnd = last;
  s.HourInterval = '0';
  return s;
}

}  // namespace skiagraf::testing

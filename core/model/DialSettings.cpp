/*
 * Holds the program's single settings record and the routines that fill it. InitDialSettings runs
 * the reset list, then sets the start-up-only values, then derives the obliquity data from the
 * reference year and sets the ring offsets from it. ResetDialSettings touches only its own listed
 * fields. The dial-type helpers map list items of the type window to type letters through one
 * table, in which the umbrella and ham items have no letter, and apply the selection rules to the
 * record.
 */
#include "model/DialSettings.h"

#include "astro/Ephemeris.h"

namespace skiagraf {

// Built from DefaultDialSettings on the first call only; every later call returns the same record,
// so changes made through it last for the whole run.
DialSettings& Settings() {
  static DialSettings settings = DefaultDialSettings();
  return settings;
}

// Copies the four derived values of the reference year in one step; after a change of
// ReferenceYear it has to be called again, since nothing in these routines recomputes them on its
// own.
void ComputeObliquity(DialSettings& s) {
  const ObliquityData data = ComputeObliquityData(s.ReferenceYear);
  s.Obliquity = data.Obliquity;
  s.SolsticeDeclination = data.SolsticeDeclination;
  s.EclipticDeclinations = data.EclipticDeclinations;
  s.ZodiacDeclinations = data.ZodiacDeclinations;
}

void ResetDialSettings(DialSettings& s) {
  // Site and year.
  s.Latitude = 47.251315;
  s.Longitude = -9.590825;
  s.ZoneMeridian = -15.0;
  s.ReferenceYear = 2020;

  // Dimensions.
  s.WallDeclination = -11.7;
  s.WallInclination = 25.4589;
  s.ConeAxisInclination = 47.251315;  // the default latitude
  s.ConeHalfAngle = 12.0;
  // Percent of the rod height, as the entry and the construction take it: a disk of
  // 0.35 % would leave the umbrella dial indistinguishable from a plain one.
  s.UmbrellaDiskRatio = 35.0;
  s.GnomonHeight = 35.0;
  s.HabermelDiameter = 200.0;
  s.RingHolePosition = 30.0;
  s.RingDiameter = 150.0;
  s.RingWidth = 80.0;
  s.SecondLatitude = 47.25;
  s.SecondLongitude = -15.0;
  s.SecondWallDeclination = 78.3;
  s.CylinderRadius = 250.0;
  s.PolarCylinderGnomon = 51.0;
  s.AnalemmaHour = 13;
  s.DrawingScale = 100;
  s.QuadrantSize = 150;
  s.CylinderGnomonLength = 70;
  s.HorizontalAltitudeGnomon = 25;
  s.PeaucellierUnit = 32;
  s.SawyerLineCenter = 90.0;
  s.SawyerLineAngle = 5.0;
  s.PeaucellierConstant = -0.8749;
  s.HamStretchFactor = 2.0;
  s.AnalemmaticFace = 0;
  s.AnalemmaticAxis = 1000.0;
  s.AnalemmaticTimeKind = 0;
  s.AnalemmaticDateMarks = 0;
  s.BifilarPoints = {BifilarPoint{0, 50, 25}, BifilarPoint{0, -50, 25}, BifilarPoint{50, 0, 15},
                     BifilarPoint{-50, 0, 15}};
  // The ring offsets follow the obliquity derived so far, not the year just reset.
  s.RingHoleOffset = 0.0;
  s.RingHoleOffsetMax = s.Obliquity / 2.0;
  s.RingHoleOffsetMin = -s.Obliquity / 2.0;

  // Flags and kinds.
  s.SawyerStraightLines = true;
  s.MarkAnalemma = true;
  s.ApparentTimeLines = true;
  s.HourLinesToStyleFoot = false;
  s.ZoneTime = false;
  s.LocalTime = true;
  s.TemporalHourLines = false;
  s.BifilarLocalTime = true;
  s.MonthScaleDouble = false;
  s.WholeHourDateLines = false;
  s.AddVerticalFace = true;
  s.AnalemmaMarkDays = 1;
  s.AzimuthDateLinesPerMonth = 1;
  s.PlotLineWeight = 1;
  s.QuadrantAzimuthLines = true;
  s.DrawEcliptic = true;
  s.YearRoundBand = false;
  s.PolarTriangle = false;
  s.RingNoonHorizontal = true;
  s.SecondVertical = false;
  s.ZodiacDateCircles = true;
  s.AltitudeCircleSpacing = 1;
  s.AzimuthCircleKind = 1;
  s.ConeOrientation = 0;
  s.AltitudeDialKind = 0;
  s.ExtendTemporalLines = true;

  // Intervals and date lines.
  s.DateLineMode = '0';
  s.EotHourInterval = '0';
  s.BifilarHourInterval = '1';
  // Stored as digit characters: HourIntervalMinutes('0') gives 60 minutes and '1' gives 30.
  s.HourInterval = '0';
  s.BabylonianInterval = 0;
  s.ItalianInterval = 1;
  s.TemporalInterval = 0;
  s.AltitudeInterval = 1;

  // Time ranges.
  s.MainTimeStart = 8;
  s.MainTimeEnd = 19;
  s.EotTimeStart = 9;
  s.EotTimeEnd = 17;
  s.DialTimeStart = 10;
  s.DialTimeEnd = 18;
  s.DialTemporalStart = 1;
  s.DialTemporalEnd = 6;
  s.BabylonianStart = 0;
  s.BabylonianEnd = 20;
  s.ItalianStart = 5;
  s.ItalianEnd = 24;
  s.TemporalStart = 1;
  s.TemporalEnd = 11;
  s.AltitudeLineStart = 20;
  s.AltitudeLineEnd = 70;
}

void InitDialSettings(DialSettings& s) {
  ResetDialSettings(s);
  s.AzimuthObserverDistance = 300.0;
  s.AzimuthBaseDiameter = 180.0;
  s.ColorPalette = ColorPalette{};
  s.LineWidth = 1;
  ComputeObliquity(s);
  // Set a second time after ComputeObliquity: the values ResetDialSettings gave them came from the
  // obliquity held before, which in a fresh record is 0 and would make both limits 0.
  s.RingHoleOffset = 0.0;
  s.RingHoleOffsetMax = s.Obliquity / 2.0;
  s.RingHoleOffsetMin = -s.Obliquity / 2.0;
  s.HourLabels.clear();
  // Labels carry two leading blanks, so hour 7 becomes "  7"; this gives 25 hour labels and 13
  // temporal labels.
  for (int h = 0; h <= 24; ++h) s.HourLabels.push_back("  " + std::to_string(h));
  s.TemporalLabels.clear();
  for (int h = 0; h <= 12; ++h) s.TemporalLabels.push_back("  " + std::to_string(h));
  s.DialTypeCode = 'v';
  s.UmbrellaMode = false;
  s.German = true;
  s.NormalWindows = true;
}

DialSettings DefaultDialSettings() {
  DialSettings s;
  InitDialSettings(s);
  return s;
}

// --- dial types -------------------------------------------------------------------

namespace {

// Indexed by list item; items 3 (umbrella) and 14 (ham dial) hold 0 because they have no type
// letter of their own.
constexpr char kItemLetters[kDialTypeItems] = {'h', 'v', 'i', 0, 'q', 'a', 'z', 'k', 'r', 'c', 'm', 'w', 'p', 'f', 0, 'e'};

}  // namespace

char DialTypeLetterOfItem(int item) {
  if (item < 0 || item >= kDialTypeItems) return 0;
  return kItemLetters[item];
}

int DialTypeItemTextNumber(int item) {
  if (item < 0 || item >= kDialTypeItems) return 0;
  // Items 0..14 map to 183..197, so item 2 gives 185; the analemmatic item 15 takes its own text
  // number instead.
  return item == kAnalemmaticItem ? kAnalemmaticItemText : 183 + item;
}

int DialTypeItemOf(const DialSettings& s) {
  // The umbrella test comes first because in umbrella mode DialTypeCode still holds 'h', 'i' or
  // 'v' and would otherwise match item 0, 2 or 1.
  if (s.UmbrellaMode) return kUmbrellaItem;
  for (int item = 0; item < kDialTypeItems; ++item) {
    // The zero test keeps a code of 0 from matching the letterless items 3 and 14.
    if (kItemLetters[item] != 0 && kItemLetters[item] == s.DialTypeCode) return item;
  }
  return -1;
}

void SelectUmbrellaDial(DialSettings& s) {
  s.UmbrellaMode = true;
  // An earlier 'h', 'i' or 'v' stays as the umbrella's orientation; any other letter, such as 'q',
  // falls back to 'h'.
  if (s.DialTypeCode != 'h' && s.DialTypeCode != 'i' && s.DialTypeCode != 'v') s.DialTypeCode = 'h';
}

void SelectDialType(DialSettings& s, char letter) {
  s.UmbrellaMode = false;
  // The substitution comes before the assignment and the 'v' test, so the later rules see the
  // letter actually stored.
  if (!s.ExpertMode && (letter == 'c' || letter == 'm')) letter = 'h';
  s.DialTypeCode = letter;
  // Only 'v' forces the inclination; choosing another type leaves the previous WallInclination as
  // it was.
  if (letter == 'v') s.WallInclination = 90.0;
  // Without expert mode only the plain quadrant and the shepherd's dial are offered
  // first; with it the kinds chosen before stay.
  if (!s.ExpertMode && letter == 'q') s.AltitudeDialKind = 0;
  if (!s.ExpertMode && letter == 'z') s.CylinderKind = 0;
}

void SelectDialTypeItem(DialSettings& s, int item) {
  if (item == kUmbrellaItem) {
    SelectUmbrellaDial(s);
    return;
  }
  const char letter = DialTypeLetterOfItem(item);
  if (letter == 0) {
    // The ham dial (or an item outside the list) has no letter: only the umbrella
    // choice is cleared.
    if (item == kHamDialItem) s.UmbrellaMode = false;
    return;
  }
  SelectDialType(s, letter);
}

void SelectSawyerTimeKind(DialSettings& s, int kind) {
  // Kinds outside 0..3 are ignored, leaving all five fields unchanged.
  if (kind < 0 || kind > 3) return;
  s.SawyerTimeKind = kind;
  // Each flag follows from the kind: kind 2 gives half analemmas and the equation-of-time
  // construction without straight lines or zone time; kind 3 gives straight lines and the
  // construction.
  s.SawyerStraightLines = kind == 3;
  s.SawyerHalfAnalemmas = kind == 2;
  s.ZoneTime = kind == 1;
  s.CylinderEotConstruction = kind >= 2;
}

bool IsDialTypeLetter(char letter) {
  // Needed because the table holds 0 for the umbrella and ham items; without it a 0 would count as
  // a dial letter.
  if (letter == 0) return false;
  for (char itemLetter : kItemLetters)
    if (itemLetter == letter) return true;
  return false;
}

int HourIntervalMinutes(char code) {
  switch (code) {
    case '1': return 30;
    case '2': return 20;
    case '3': return 15;
    case '4': case '6': return 10;
    default: return 60;
  }
}

}  // namespace skiagraf

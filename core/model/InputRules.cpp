/*
 * Checks the entries of the location, dial-type and parameter windows and stores them in
 * DialSettings, and maps the choosers' list positions to and from the settings. Each window
 * follows one pattern: a Fill function writes the stored settings into the named fields of an
 * EntryForm, a FieldExit function checks and stores the single field just left, and a closing
 * function (ValidateLocation, ValidateDialType, TransferPage) checks every field of the window,
 * collects a shared fault flag and sets s.InputsValid from it. Static tables tie field names to
 * settings members: kRows for location rows, ParamFields for parameter fields, whose shared
 * members let RefreshCopies keep duplicate fields in step, and Choosers for list boxes. A Habermel
 * dial's gnomon and diameter are derived from each other, so changing one rewrites the other.
 */
#include "model/InputRules.h"

#include <algorithm>
#include <cmath>

#include "base/Angles.h"
#include "base/NumberFormat.h"
#include "base/UserInterface.h"
#include "text/Language.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {


bool English() { return CurrentLanguage() == Language::English; }

// Picks the English text only when English is the current language; any other language gets the
// German text.
std::string L(const char* german, const char* english) { return English() ? english : german; }

// Strips spaces only, not tabs; an empty or all-space text gives "". Example: "  4.5 " becomes
// "4.5". The second search always succeeds because a non-space character was found.
std::string Trimmed(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// The catalogue text for the tag, passed through EntryName, names a field in the range messages of
// the checks.
std::string Name(int tag) { return EntryName(CatalogueText(tag)); }

// Tangent in degrees; a cosine that vanishes is replaced by +-1e-12 so that the
// Habermel relations stay finite at the pole.
double TanDegrees(double angle) {
  double c = std::cos(angle * kDegToRad);
  // cos(90°) in double is about 6e-17, below the threshold, so tan(90°) becomes sin/1e-12, about
  // 1e12, with the sign of the cosine kept.
  if (std::fabs(c) < 1e-12) c = c < 0 ? -1e-12 : 1e-12;
  return std::sin(angle * kDegToRad) / c;
}

}  // namespace

// ---- location and year ---------------------------------------------------------

Dms ToDms(double x) {
  // Rounded to whole seconds first, so that a value stored with six decimals, such as
  // 48.133333 for 48° 8′ 0″, shows as 8′ 0″ and not as 7′ 60″.
  const long long total = std::llround(std::fabs(x) * 3600.0);
  // Only the magnitude is split; the sign is dropped and kept by the hemisphere choices. Example:
  // 48.133333 gives 173279.9988 seconds, rounded to 173280, which is 48°, 480/60 = 8′ and 0″.
  Dms d;
  d.Degrees = static_cast<int>(total / 3600);
  d.Minutes = static_cast<int>(total % 3600 / 60);
  d.Seconds = static_cast<int>(total % 60);
  return d;
}

// Adds the parts with no sign handling, so 48, 8, 0 gives 48.1333…; the caller applies the
// hemisphere sign afterwards.
double FromDms(int degrees, int minutes, int seconds) { return degrees + minutes / 60.0 + seconds / 3600.0; }

Hemispheres HemispheresOf(const DialSettings& s) {
  // Latitude 0 counts as south, because only a latitude above zero is north. Negative longitude
  // and negative zone meridian count as east.
  return Hemispheres{!(s.Latitude > 0), s.Longitude < 0, s.ZoneMeridian < 0};
}

namespace {

// One location row: the decimal field, the degree, minute and second fields, the catalogue tag
// naming the row in messages, the highest degree value, and the width used to format the decimal
// field.
struct LocationRow {
  const char* decimal;
  const char* degrees;
  const char* minutes;
  const char* seconds;
  int captionTag;
  int maxDegrees;
  int width;
};

// Row 0 is latitude (up to 90°), row 1 longitude and row 2 the zone meridian (up to 180°). This
// order must match RowTarget and the negate array in ValidateLocation.
constexpr LocationRow kRows[3] = {
    {"Edit11", "Edit1", "Edit2", "Edit8", 301, 90, 10},
    {"Edit13", "Edit3", "Edit4", "Edit9", 302, 180, 11},
    {"Edit15", "Edit6", "Edit7", "Edit10", 303, 180, 11},
};

// Any row other than 0 or 1 selects the zone meridian, so row must stay within 0 .. 2.
double& RowTarget(DialSettings& s, int row) {
  return row == 0 ? s.Latitude : (row == 1 ? s.Longitude : s.ZoneMeridian);
}

}  // namespace

// Writes the unsigned degree, minute and second parts of value into the row's three fields; row
// indexes kRows and must be 0 .. 2.
void FillDmsRow(EntryForm& form, int row, double value) {
  const Dms d = ToDms(value);
  form.Field(kRows[row].degrees).SetText(std::to_string(d.Degrees));
  form.Field(kRows[row].minutes).SetText(std::to_string(d.Minutes));
  form.Field(kRows[row].seconds).SetText(std::to_string(d.Seconds));
}

// Latitude takes width 10 and the other rows width 11, each with six decimals, followed by the
// matching DMS parts.
void FillLocationFields(EntryForm& form, const DialSettings& s) {
  form.Field("Edit5").SetText(std::to_string(s.ReferenceYear));
  const double values[3] = {s.Latitude, s.Longitude, s.ZoneMeridian};
  for (int row = 0; row < 3; ++row) {
    form.Field(kRows[row].decimal).SetText(FormatReal(values[row], kRows[row].width, 6));
    FillDmsRow(form, row, values[row]);
  }
}

// Checks only the field named and returns at the first match; the local fault flag is thrown away.
// A degree, minute or second entry is checked into a local copy of the parts, so the settings stay
// unchanged until ValidateLocation combines the three parts.
bool LocationFieldExit(EntryForm& form, std::string_view name, DialSettings& s) {
  bool fault = false;
  for (int row = 0; row < 3; ++row) {
    const LocationRow& r = kRows[row];
    // An emptied field shows the part of the stored value again.
    Dms stored = ToDms(RowTarget(s, row));
    if (name == r.degrees)
      return CheckIntRange(form.Field(name), 0, r.maxDegrees, Name(r.captionTag), stored.Degrees, fault);
    // Minutes and seconds accept 0 .. 60, both ends included.
    if (name == r.minutes) return CheckIntRange(form.Field(name), 0, 60, Title(18), stored.Minutes, fault);
    if (name == r.seconds) return CheckIntRange(form.Field(name), 0, 60, Title(19), stored.Seconds, fault);
    // A decimal entry is stored at once. CheckRealRange takes the upper bound before the lower, so
    // latitude passes 90 and -90. The field is then reformatted and the row's DMS fields rewritten
    // so both views show the same value.
    if (name == r.decimal) {
      double& target = RowTarget(s, row);
      const double limit = row == 0 ? 90.0 : 180.0;
      if (!CheckRealRange(form.Field(name), Name(r.captionTag), target, limit, -limit, fault)) return false;
      form.Field(name).SetText(FormatReal(target, 11, 6));
      FillDmsRow(form, row, target);
      return true;
    }
  }
  // Reference year 1300 .. 2500; a name that matches no field is accepted unchanged.
  if (name == "Edit5") return CheckIntRange(form.Field(name), 1300, 2500, Name(305), s.ReferenceYear, fault);
  return true;
}

// In DMS mode each row is rebuilt from its three parts and given the sign of its hemisphere
// choice. A row with any faulty part keeps its old value but still marks the whole entry faulty.
// In decimal mode each row is range-checked on its own.
bool ValidateLocation(EntryForm& form, bool decimalMode, const Hemispheres& hemispheres, DialSettings& s) {
  bool fault = false;
  if (!decimalMode) {
    const bool negate[3] = {hemispheres.South, hemispheres.East, hemispheres.ZoneEast};
    for (int row = 0; row < 3; ++row) {
      const LocationRow& r = kRows[row];
      // An emptied field stands for the part of the stored value.
      Dms parts = ToDms(RowTarget(s, row));
      bool rowFault = false;
      CheckIntRange(form.Field(r.degrees), 0, r.maxDegrees, Name(r.captionTag), parts.Degrees, rowFault);
      CheckIntRange(form.Field(r.minutes), 0, 60, Title(18), parts.Minutes, rowFault);
      CheckIntRange(form.Field(r.seconds), 0, 60, Title(19), parts.Seconds, rowFault);
      // Skipping the store keeps a half-valid row from mixing its good parts with the old value.
      if (rowFault) {
        fault = true;
        continue;
      }
      double value = FromDms(parts.Degrees, parts.Minutes, parts.Seconds);
      if (row == 0) {
        // A latitude of zero becomes 0.000001, so the stored latitude is never exactly zero; the
        // hemisphere then gives its sign. The clamp catches sums such as 90°30′, which gives 90.5
        // and is cut to 90.
        if (std::fabs(value) < 0.00001) value = 0.000001;
        if (std::fabs(value) > 90.0) value = value < 0 ? -90.0 : 90.0;
      }
      RowTarget(s, row) = negate[row] ? -value : value;
    }
  } else {
    for (int row = 0; row < 3; ++row) {
      const LocationRow& r = kRows[row];
      const double limit = row == 0 ? 90.0 : 180.0;
      double& target = RowTarget(s, row);
      // Each decimal row is reformatted only when it passes; a failing row leaves its field as
      // typed and sets fault.
      if (CheckRealRange(form.Field(r.decimal), Name(r.captionTag), target, limit, -limit, fault))
        form.Field(r.decimal).SetText(FormatReal(target, 11, 6));
    }
  }
  CheckIntRange(form.Field("Edit5"), 1300, 2500, Name(305), s.ReferenceYear, fault);

  // Example: longitude -11.5 with zone meridian -15 differ by 3.5 and pass silently; longitude 30
  // with zone -15 differ by 45 and the question is asked. Any answer other than Yes counts as a
  // fault and puts the focus on the zone meridian's degree or decimal field.
  if (std::fabs(s.ZoneMeridian - s.Longitude) > 15.0) {
    const std::string question =
        English() ? std::string("The difference between zone meridian\n\r and longitude is more than 15 deg!") +
                        "\n\rAre these values correct?"
                  : std::string("Die geogr. Länge ist mehr als 15 Grad\n\r  vom Zonenmeridian entfernt!") +
                        "\n\r Ist dies in Ordnung?";
    if (Ui().Ask(Caption(CaptionKind::Warning), question, QuestionButtons::YesNo, MessageIcon::Warning) !=
        Answer::Yes) {
      fault = true;
      form.Field(decimalMode ? "Edit15" : "Edit6").Focus();
    }
  }
  // Only after a fully valid entry are all decimal and DMS fields rewritten from the stored
  // values, so both views agree with what was kept.
  if (!fault) {
    form.Field("Edit11").SetText(FormatReal(s.Latitude, 10, 6));
    form.Field("Edit13").SetText(FormatReal(s.Longitude, 11, 6));
    form.Field("Edit15").SetText(FormatReal(s.ZoneMeridian, 11, 6));
    for (int row = 0; row < 3; ++row) FillDmsRow(form, row, RowTarget(s, row));
  }
  // Rows that passed stay stored even when another row failed; only the validity flag reports the
  // failure.
  s.InputsValid = !fault;
  return !fault;
}

// ---- dial type -----------------------------------------------------------------

std::vector<int> DialTypeListItems(bool expertMode) {
  // Returns list positions, not texts. Positions 9 and 10 are offered only in expert mode, so
  // outside it the positions after 8 shift down by two in the returned list.
  std::vector<int> items;
  for (int i = 0; i < kDialTypeItems; ++i)
    if (expertMode || (i != 9 && i != 10)) items.push_back(i);
  return items;
}

// Works out which fields the dial type window shows from the type code and modes. The altitude
// choice appears only for code 'q' in expert mode outside umbrella mode. The gnomon field is
// hidden for 'a', 'c', 'r', 'e', for 'q' with AltitudeDialKind 0, and for a Habermel dial. The
// caption tags give 346 for a cylinder's declination and 402 otherwise. For the length caption,
// kind 0 gives 571 and any higher kind gives 579.
DialTypeView DialTypeViewOf(const DialSettings& s) {
  DialTypeView v;
  const char c = s.DialTypeCode;
  v.Umbrella = s.UmbrellaMode;
  v.Altitude = c == 'q' && s.ExpertMode && !s.UmbrellaMode;
  v.Cylinder = c == 'z';
  v.Azimuth = c == 'a';
  const bool plane = !s.UmbrellaMode && (c == 'v' || c == 'i');
  v.WallDeclination = plane || (c == 'z' && s.CylinderKind == 2);
  v.DeclinationCaption = c == 'z' ? 346 : 402;
  v.Inclination = c == 'i' && !s.UmbrellaMode;
  v.Gnomon = !(c == 'a' || c == 'c' || c == 'r' || c == 'e' || (c == 'q' && s.AltitudeDialKind == 0));
  v.CylinderLength = c == 'z' && s.CylinderKind != 2;
  v.CylinderLengthCaption = 571 + 8 * std::clamp(s.CylinderKind, 0, 1);
  v.CylinderRadius = c == 'z' && s.CylinderKind == 2;
  v.RingDiameter = c == 'r';
  v.HabermelDiameter = c == 'q' && s.AltitudeDialKind != 0;
  if (v.HabermelDiameter) v.Gnomon = false;  // the Habermel gnomon follows from the diameter
  v.EmptyFieldNote = !(c == 'a' || c == 'c' || c == 'q');
  return v;
}

namespace {

// Edit3 holds a different setting per type. The polar cylinder (kind 2) shows a real with two
// decimals, other cylinders and 'k' show whole numbers, and every other code shows GnomonHeight.
std::string DialGnomonText(const DialSettings& s) {
  switch (s.DialTypeCode) {
    case 'z':
      return s.CylinderKind == 2 ? FormatReal(s.PolarCylinderGnomon, 6, 2) : std::to_string(s.CylinderGnomonLength);
    case 'k': return std::to_string(s.HorizontalAltitudeGnomon);
    default: return FormatReal(s.GnomonHeight, 6, 2);
  }
}

// The text of an integer entry cut at its decimal point ("35.7" reads as 35).
void CutAtPoint(EntryField& field) {
  // Cuts at the first point or comma, so "35.7" and "35,7" both become "35". A text with neither
  // is left unchanged.
  std::string t = field.Text();
  const size_t dot = t.find_first_of(".,");
  if (dot != std::string::npos) field.SetText(t.substr(0, dot));
}

// Shows the size warning with the caller's icon: an error when the dial type window refuses a
// diameter, and information when the parameter window derives a diameter above 200.
void HabermelTooLarge(MessageIcon icon) {
  Ui().ShowMessage(Caption(CaptionKind::Warning),
                   L(" Zeiger der Sonnenuhr zu groß!  Höchstwert für  ", " Gnomon is to heigh!  Allowed maximum") +
                       "\r\n" +
                       L(" den reslutierenden Kreisdurchmesser ist 190 mm. ",
                         " for resulting dial diameter is 190 mm. "),
                   icon);
}

// Accepts a diameter of 30 .. 200 and shows the size warning whenever the check fails. On success
// it derives the gnomon from the new diameter and shows the diameter with one decimal.
bool HabermelDiameterCheck(EntryField& field, DialSettings& s, bool& fault) {
  if (!CheckRealRange(field, Name(406), s.HabermelDiameter, 200, 30, fault)) {
    HabermelTooLarge(MessageIcon::Error);
    return false;
  }
  UpdateHabermelGnomon(s);
  field.SetText(FormatReal(s.HabermelDiameter, 6, 1));
  return true;
}

// Reads into a copy so the stored declination changes only on success. When closing, an
// out-of-range entry empties the field and shows two messages; otherwise the stored value is shown
// again. Exactly ±180 is stored as 179.9999, so -180 also becomes +179.9999.
bool WallDeclinationExit(EntryField& field, double& target, bool closing, bool& fault) {
  double value = target;
  bool f = false;
  if (!CheckReal(field, value, f)) {
    fault = true;
    return false;
  }
  if (std::fabs(value) > 180.0) {
    Ui().ShowMessage(Caption(CaptionKind::Problem), closing ? TwoMessages(0, 1) : Message(0), MessageIcon::Warning);
    field.SetText(closing ? "" : FormatReal(target, 7, 2));
    field.Focus();
    fault = true;
    return false;
  }
  if (std::fabs(value) == 180.0) value = 179.9999;
  target = value;
  field.SetText(FormatReal(target, 7, 2));
  return true;
}

}  // namespace

// The axis length is shown without decimals and the ring diameter in width 4 without decimals;
// Edit3 depends on the type, as DialGnomonText shows.
void FillDialTypeFields(EntryForm& form, const DialSettings& s) {
  form.Field("Edit1").SetText(FormatReal(s.WallDeclination, 7, 2));
  form.Field("Edit2").SetText(FormatReal(s.WallInclination, 7, 2));
  form.Field("EdZylRad").SetText(FormatReal(s.CylinderRadius, 7, 2));
  form.Field("EdZylang").SetText(FormatReal(s.CylinderAxisLength, 7, 0));
  form.Field("edHaber").SetText(FormatReal(s.HabermelDiameter, 6, 1));
  form.Field("rDurchEdit").SetText(FormatReal(s.RingDiameter, 4, 0));
  form.Field("Edit3").SetText(DialGnomonText(s));
}

// The diameter less a fixed 15 is spread over the shadow lengths at the two solstice altitudes.
// Example: latitude 48, obliquity 23.44, kind 1, diameter 100: tan(65.44°) ≈ 2.187 and tan(18.56°)
// ≈ 0.336, so the gnomon is 85 / 2.523 ≈ 33.7. Kind 2 uses half of 85 over the first tangent
// alone, ≈ 19.4.
double HabermelGnomonFromDiameter(double diameter, double latitude, double obliquity, int kind) {
  const double high = TanDegrees(90.0 - latitude + obliquity);
  if (kind == 2) return ((diameter - 15.0) / 2.0) / high;
  return (diameter - 15.0) / (TanDegrees(90.0 - latitude - obliquity) + high);
}

// Exact inverse of HabermelGnomonFromDiameter for the same kind. Example: gnomon 33.7 at latitude
// 48 gives 33.7 × 2.523 + 15 ≈ 100.
double HabermelDiameterFromGnomon(double gnomon, double latitude, double obliquity, int kind) {
  const double high = TanDegrees(90.0 - latitude + obliquity);
  if (kind == 2) return 2.0 * gnomon * high + 15.0;
  return gnomon * (high + TanDegrees(90.0 - latitude - obliquity)) + 15.0;
}

// Acts only for altitude kinds 1 and 2 and passes the signed latitude, while the parameter
// window's Habermel helpers pass its absolute value.
void UpdateHabermelGnomon(DialSettings& s) {
  if (s.AltitudeDialKind != 1 && s.AltitudeDialKind != 2) return;
  s.AltitudeGnomonLength = HabermelGnomonFromDiameter(s.HabermelDiameter, s.Latitude, s.Obliquity, s.AltitudeDialKind);
}

// Checks the one field named, with a local fault flag. The inclination is checked only for code
// 'i' outside umbrella mode and must lie above 0 and at most 175.
bool DialTypeFieldExit(EntryForm& form, std::string_view name, DialSettings& s) {
  bool fault = false;
  EntryField& field = form.Field(name);
  const char c = s.DialTypeCode;
  if (name == "Edit1") return WallDeclinationExit(field, s.WallDeclination, false, fault);
  if (name == "Edit2") {
    if (c != 'i' || s.UmbrellaMode) return true;
    double value = s.WallInclination;
    if (!CheckReal(field, value, fault)) return false;
    if (value > 0.0 && value <= 175.0) {
      s.WallInclination = value;
      field.SetText(FormatReal(value, 7, 2));
      return true;
    }
    Ui().ShowMessage(Caption(CaptionKind::Error), Message(3), MessageIcon::Error);
    // A refused 0 gives way to the stored inclination; other entries stay for
    // correcting.
    if (value == 0.0) field.SetText(FormatReal(s.WallInclination, 7, 2));
    field.Focus();
    return false;
  }
  // The ranges on leaving: 4 .. 110 whole numbers for a cylinder of kind 0 or 1, 4 .. 110 reals
  // for the polar cylinder, 1 .. 110 whole numbers for 'k', and 5 .. 200 for 'w', 'h', 'i', 'm'
  // and 'v'. Any other code is only reformatted.
  if (name == "Edit3") {
    const std::string gnomon = Name(405);
    bool ok = true;
    if (c == 'z' && s.CylinderKind != 2) {
      CutAtPoint(field);
      ok = CheckIntRange(field, 4, 110, gnomon, s.CylinderGnomonLength, fault);
    } else if (c == 'z') {
      ok = CheckRealRange(field, gnomon, s.PolarCylinderGnomon, 110, 4, fault);
    } else if (c == 'k') {
      CutAtPoint(field);
      ok = CheckIntRange(field, 1, 110, gnomon, s.HorizontalAltitudeGnomon, fault);
    } else if (c == 'w' || c == 'h' || c == 'i' || c == 'm' || c == 'v') {
      ok = CheckRealRange(field, gnomon, s.GnomonHeight, 200, 5, fault);
    }
    if (ok) field.SetText(DialGnomonText(s));
    return ok;
  }
  // Cylinder radius 4 .. 500, shown again with two decimals after a successful check.
  if (name == "EdZylRad") {
    if (!CheckRealRange(field, Name(345), s.CylinderRadius, 500, 4, fault)) return false;
    field.SetText(FormatReal(s.CylinderRadius, 7, 2));
    return true;
  }
  // Axis length 3 .. 290 as a whole number; the caption tag follows the cylinder kind as in
  // DialTypeViewOf.
  if (name == "EdZylang") {
    const bool ok = CheckIntRangeRetry(field, 3, 290, Name(571 + 8 * std::clamp(s.CylinderKind, 0, 1)),
                                       s.CylinderAxisLength, fault);
    if (ok) field.SetText(FormatReal(s.CylinderAxisLength, 7, 0));
    return ok;
  }
  if (name == "edHaber") return HabermelDiameterCheck(field, s, fault);
  // Ring diameter 10 .. 300, named in messages by the same catalogue tag as the Habermel diameter.
  if (name == "rDurchEdit") {
    if (!CheckRealRange(field, Name(406), s.RingDiameter, 300, 10, fault)) return false;
    field.SetText(FormatReal(s.RingDiameter, 4, 0));
    return true;
  }
  return true;
}

// The closing check runs every relevant check and collects fault instead of stopping at the first
// failure, so all faulty fields are reported. The declination and inclination are checked for
// every type code. Here the inclination accepts 0 .. 175, both ends included.
bool ValidateDialType(EntryForm& form, DialSettings& s) {
  bool fault = false;
  WallDeclinationExit(form.Field("Edit1"), s.WallDeclination, true, fault);
  {
    EntryField& field = form.Field("Edit2");
    double value = s.WallInclination;
    bool f = false;
    if (!CheckReal(field, value, f)) {
      fault = true;
    } else if (value > 175.0 || value < 0.0) {
      Ui().ShowMessage(Caption(CaptionKind::Error), TwoMessages(3, 1), MessageIcon::Error);
      field.SetText("");
      field.Focus();
      fault = true;
    } else {
      s.WallInclination = value;
    }
  }
  // The gnomon bounds when closing are 3 .. 220 for cylinders and 'k' and 3 .. 120 for planar
  // codes, each with its own companion field checked in the same branch.
  const std::string gnomon = Name(405);
  const char c = s.DialTypeCode;
  EntryField& edit3 = form.Field("Edit3");
  if (c == 'z' && s.CylinderKind != 2) {
    CutAtPoint(edit3);
    CheckIntRange(edit3, 3, 220, gnomon, s.CylinderGnomonLength, fault);
    CheckIntRangeRetry(form.Field("EdZylang"), 3, 290, Name(571 + 8 * std::clamp(s.CylinderKind, 0, 1)),
                       s.CylinderAxisLength, fault);
  } else if (c == 'z') {
    CheckRealRange(edit3, gnomon, s.PolarCylinderGnomon, 220, 3, fault);
    CheckRealRange(form.Field("EdZylRad"), Name(345), s.CylinderRadius, 500, 4, fault);
  } else if (c == 'q' && s.AltitudeDialKind != 0) {
    HabermelDiameterCheck(form.Field("edHaber"), s, fault);
  } else if (c == 'k') {
    CutAtPoint(edit3);
    CheckIntRange(edit3, 3, 220, gnomon, s.HorizontalAltitudeGnomon, fault);
  } else if (c == 'h' || c == 'i' || c == 'v' || c == 'w') {
    // For code 'h' declination and inclination are forced to zero after their fields were checked,
    // so their entries never reach the settings, though a faulty entry still counts.
    if (c == 'h') {
      s.WallDeclination = 0.0;
      s.WallInclination = 0.0;
    }
    CheckRealRange(edit3, gnomon, s.GnomonHeight, 120, 3, fault);
  }
  s.InputsValid = !fault;
  return !fault;
}

// Expert mode on gives message 68, "on!" and message 55; off gives message 67 alone.
std::string ExpertModeLine(bool expertMode) {
  if (expertMode) return Message(68) + "on!" + Message(55);
  return Message(67);
}

// ---- parameter window -----------------------------------------------------------

std::string PageName(ParameterPage page) {
  // Indexed by the page's enum value, so this order must follow ParameterPage's order; the
  // TabSheet numbers are not in sequence.
  static const char* kNames[kParameterPages] = {"TabSheet1", "TabSheet6", "TabSheet2", "TabSheet3", "TabSheet7",
                                                "TabSheet8", "TabSheet5", "TabSheet4", "TabSheet9", "TabSheet10",
                                                "TabSheet11"};
  return kNames[static_cast<int>(page)];
}

// Every page except the analemmatic one takes title 31 plus its enum value.
std::string PageTitle(ParameterPage page) {
  // The first ten pages take title entries 31 onwards; the analemmatic dial's page
  // has its caption in the catalogue.
  if (page == ParameterPage::Analemmatic) return TextWithoutAccelerator(956);
  return Title(31 + static_cast<int>(page));
}

// Umbrella mode wins over the type code. Codes 'c', 'm', 'w' and 'p' reach their own pages only in
// expert mode and fall back to the planar page otherwise.
ParameterPage PageFor(const DialSettings& s) {
  if (s.UmbrellaMode) return ParameterPage::Bifilar;
  switch (s.DialTypeCode) {
    case 'f': return ParameterPage::Bifilar;
    case 'q': return ParameterPage::Quadrant;
    case 'z': return ParameterPage::Cylinder;
    case 'k': return ParameterPage::HorizontalAltitude;
    case 'e': return ParameterPage::Analemmatic;
    case 'r': return ParameterPage::Ring;
    case 'a': return ParameterPage::Azimuthal;
    case 'c': return s.ExpertMode ? ParameterPage::Biazimuthal : ParameterPage::Planar;
    case 'm': return s.ExpertMode ? ParameterPage::MeanTime : ParameterPage::Planar;
    case 'w':
    case 'p': return s.ExpertMode ? ParameterPage::Sawyer : ParameterPage::Planar;
    default: return ParameterPage::Planar;
  }
}

// Outside expert mode the altitude dial kind is reset to 0, azimuth circle kinds 3 and up drop by
// three (4 becomes 1), and the ring-hole offsets are reset, the maximum to half the obliquity
// (23.44 gives 11.72).
void ApplyParameterExpertRules(DialSettings& s) {
  if (s.ExpertMode) return;
  s.AltitudeDialKind = 0;
  if (s.AzimuthCircleKind > 2) s.AzimuthCircleKind -= 3;
  // The ring-hole offsets can only be set in expert mode; otherwise they are the
  // plain ones.
  s.RingHoleOffset = 0.0;
  s.RingHoleOffsetMax = s.Obliquity / 2.0;
}

void DeriveHabermelGnomon(DialSettings& s) {
  // Any altitude kind other than 2 is treated as kind 1, and the signed latitude is used. A
  // diameter of exactly 15 gives a zero gnomon, which is replaced by 3.0625.
  const int kind = s.AltitudeDialKind == 2 ? 2 : 1;
  s.AltitudeGnomonLength = HabermelGnomonFromDiameter(s.HabermelDiameter, s.Latitude, s.Obliquity, kind);
  if (s.AltitudeGnomonLength == 0.0) s.AltitudeGnomonLength = 3.0625;
}

void SelectZoneTimeItem(DialSettings& s, int item) {
  // Only items 0 (local time) and 1 (zone time) are taken; afterwards the two flags are always
  // opposite.
  if (item != 0 && item != 1) return;
  s.ZoneTime = item == 1;
  s.LocalTime = !s.ZoneTime;
}

void SelectQuadrantDateScale(DialSettings& s, int item) {
  // Items outside 0 .. 2 are ignored.
  if (item < 0 || item > 2) return;
  s.QuadrantDateScale = item;
  if (item == 2) {
    // The stereographic (Gunter) scale is read in local time only.
    s.ZoneTime = false;
    s.LocalTime = true;
  }
}

int ConeOrientationItem(const DialSettings& s) {
  // The settings file accepts 0 .. 8; the windows read it modulo 3.
  return ((s.ConeOrientation % 3) + 3) % 3;
}

namespace {

// A text field of the parameter window bound to one field of the settings.
struct ParamField {
  const char* name;
  // Each table entry sets exactly one of the two member pointers; the other is null, and that
  // decides whether the field is read as an integer or a real.
  double DialSettings::*real;
  int DialSettings::*integer;
  double exitMin, exitMax;  // range when the field is left
  int nameTag;              // catalogue text naming the field in messages
  int decimals;
};

using S = DialSettings;

// Built once on first use. Several entries share a member (Latitude is bound to EdLat, EdLat1,
// EdLat1b, EdSaw and EdSaw2), which is what RefreshCopies relies on. These ranges apply when a
// field is left; TransferPage passes its own ranges to StoreReal and StoreInt.
const std::vector<ParamField>& ParamFields() {
  static const std::vector<ParamField> fields = {
      {"Ed1", nullptr, &S::AnalemmaHour, 1, 23, 109, 0},
      {"EdDekl", &S::WallDeclination, nullptr, -180, 180, 128, 2},
      {"EdInkl", &S::WallInclination, nullptr, 0, 175, 129, 2},
      {"EdGnom", &S::GnomonHeight, nullptr, 5, 500, 130, 2},
      {"EdSolZeig", &S::GnomonHeight, nullptr, 5, 500, 533, 2},
      {"EdSolKreis", &S::UmbrellaDiskRatio, nullptr, -1e300, 1e300, 534, 2},
      {"EdSolNeig", &S::ConeAxisInclination, nullptr, 0, 80, 535, 2},
      {"EdSolBeta", &S::WallDeclination, nullptr, -180, 180, 536, 2},
      {"Ed1S", nullptr, &S::AnalemmaHour, 1, 23, 109, 0},
      {"edQuad", nullptr, &S::QuadrantSize, 80, 200, 569, 0},
      {"EdHabermel", &S::AltitudeGnomonLength, nullptr, 9, 100, 570, 1},
      {"EdHabermel2", &S::HabermelDiameter, nullptr, 30, 200, 584, 1},
      {"EdLat", &S::Latitude, nullptr, -90, 90, 735, 6},
      {"EdSkala", nullptr, &S::CylinderAxisLength, 0, 400, 572, 0},
      {"EdSkalaS", nullptr, &S::CylinderMaxShadow, 0, 260, 573, 0},
      {"EdRAdius", &S::CylinderRadius, nullptr, 4, 500, 587, 2},
      {"EDekl", &S::WallDeclination, nullptr, -180, 180, 346, 2},
      {"hEdit1", nullptr, &S::HorizontalAltitudeGnomon, 4, 110, 131, 0},
      {"hEdSkala", nullptr, &S::HorizontalMonthScaleLength, 0, 180, 364, 0},
      {"hEdSkalaS", nullptr, &S::HorizontalScaleLength, 0, 260, 589, 0},
      {"eEdAchse", &S::AnalemmaticAxis, nullptr, kAnalemmaticAxisMin, kAnalemmaticAxisMax, 957, 1},
      {"eEdDekl", &S::WallDeclination, nullptr, -180, 180, 971, 2},
      {"rDurchEdit", &S::RingDiameter, nullptr, 10, 300, 594, 1},
      {"rBreitEdit", &S::RingWidth, nullptr, 4.5, 190, 595, 1},
      {"rAlphEdit", &S::RingHolePosition, nullptr, 10, 90, 596, 1},
      {"EdAz1", &S::AzimuthObserverDistance, nullptr, 10, 400, 601, 1},
      {"EdAz2", &S::AzimuthBaseDiameter, nullptr, 3, 200, 602, 1},
      {"EdLat1", &S::Latitude, nullptr, -90, 90, 735, 6},
      {"EdLat1b", &S::Latitude, nullptr, -90, 90, 735, 6},
      {"EdLong1", &S::Longitude, nullptr, -180, 180, 736, 6},
      {"EdLong1b", &S::Longitude, nullptr, -180, 180, 736, 6},
      {"EdZon1", &S::ZoneMeridian, nullptr, -180, 180, 737, 6},
      {"EdZon1b", &S::ZoneMeridian, nullptr, -180, 180, 737, 6},
      {"EdAbw1", &S::WallDeclination, nullptr, -180, 180, 738, 2},
      {"EdAbw1b", &S::WallDeclination, nullptr, -180, 180, 738, 2},
      {"ed2Lat", &S::SecondLatitude, nullptr, -90, 90, 607, 6},
      {"Ed2Long", &S::SecondLongitude, nullptr, -180, 180, 608, 6},
      {"EdAbw2", &S::SecondWallDeclination, nullptr, -180, 180, 609, 2},
      {"Ed2Inklin", &S::WallInclination, nullptr, 0, 175, 739, 2},
      {"Ed2Inklinb", &S::WallInclination, nullptr, 0, 175, 739, 2},
      {"Ed2", nullptr, &S::AnalemmaHour, 1, 23, 109, 0},
      {"Ed2b", nullptr, &S::AnalemmaHour, 1, 23, 109, 0},
      {"EdScale", nullptr, &S::DrawingScale, 5, 9999, 614, 0},
      {"EdScaleb", nullptr, &S::DrawingScale, 5, 9999, 614, 0},
      {"EdKegel", &S::GnomonHeight, nullptr, 5, 500, 615, 2},
      {"EdNeig", &S::ConeAxisInclination, nullptr, -90, 175, 616, 2},
      {"EdSpi", &S::ConeHalfAngle, nullptr, 0, 80, 617, 2},
      {"EdSawyer", &S::GnomonHeight, nullptr, 5, 200, 130, 2},
      {"EdSWi", &S::SawyerLineAngle, nullptr, 1, 15, 623, 2},
      {"EdSaw", &S::Latitude, nullptr, -90, 90, 735, 6},
      {"EdSaw2", &S::Latitude, nullptr, -90, 90, 735, 6},
      {"EdSzp", &S::SawyerLineCenter, nullptr, 0, 900, 624, 1},
      {"EdPeau", &S::PeaucellierConstant, nullptr, -2.1, 2.1, 625, 4},
      {"EdEinheit", nullptr, &S::PeaucellierUnit, 10, 120, 626, 0},
  };
  return fields;
}

// Linear search for the first entry with that name; returns null for a name not in the table.
const ParamField* FindParam(std::string_view name) {
  for (const ParamField& f : ParamFields())
    if (name == f.name) return &f;
  return nullptr;
}

// Integers are written plainly, reals in width 10 with the entry's decimals and then trimmed, so
// RingWidth 4.5 with one decimal shows as "4.5".
std::string FieldText(const ParamField& f, const DialSettings& s) {
  if (f.integer) return std::to_string(s.*f.integer);
  return Trimmed(FormatReal(s.*f.real, 10, f.decimals));
}

// Rewrites every field that shows the same setting as `f`, so that copies of a
// field on other pages agree with the stored value.
void RefreshCopies(EntryForm& form, const ParamField& f, const DialSettings& s) {
  // Matches on the member pointer, so the field just left is rewritten too, in its table's format.
  // A matching field that the form does not hold is skipped.
  for (const ParamField& g : ParamFields()) {
    if ((f.real && g.real == f.real) || (f.integer && g.integer == f.integer))
      if (EntryField* e = form.Find(g.name)) e->SetText(FieldText(g, s));
  }
}

// The bifilar coordinates: ed1x .. ed4z.
std::string BifilarName(int point, int axis) {
  // point 0 .. 3 and axis 0 .. 2 give names "ed1x" through "ed4z"; point 2 with axis 1 gives
  // "ed3y".
  return "ed" + std::to_string(point + 1) + static_cast<char>('x' + axis);
}

std::string BifilarMessageName(int point, int axis) {
  // The y axis is joined with "-" and the others with ".", giving "P3-y = " or "P1.x = ".
  return "P" + std::to_string(point + 1) + (axis == 1 ? "-" : ".") + static_cast<char>('x' + axis) + " = ";
}

// Axis 0 is x, 1 is y and any other value is z.
double& BifilarValue(DialSettings& s, int point, int axis) {
  BifilarPoint& p = s.BifilarPoints[static_cast<size_t>(point)];
  return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
}

bool BifilarCoordinateCheck(EntryForm& form, int point, int axis, DialSettings& s, bool& fault) {
  // The z of the first two points is a height and must be 5 .. 500; every other coordinate may be
  // -500 .. 500.
  const bool height = axis == 2 && point < 2;
  EntryField& field = form.Field(BifilarName(point, axis));
  if (!CheckRealRange(field, BifilarMessageName(point, axis), BifilarValue(s, point, axis), 500, height ? 5 : -500,
                      fault))
    return false;
  field.SetText(Trimmed(FormatReal(BifilarValue(s, point, axis), 8, 1)));
  // Entering P1.z also sets P2.z and its field; TransferPage therefore skips P2.z.
  if (height && point == 0) {
    // Both threads of the first pair hang at the same height.
    s.BifilarPoints[1].z = s.BifilarPoints[0].z;
    form.Field("ed2z").SetText(Trimmed(FormatReal(s.BifilarPoints[1].z, 8, 1)));
  }
  return true;
}

// One checked store of a real field with the given range.
bool StoreReal(EntryForm& form, const char* name, double min, double max, DialSettings& s, bool& fault) {
  const ParamField* f = FindParam(name);
  if (!f || !f->real) return false;
  EntryField& field = form.Field(name);
  if (!CheckRealRange(field, Name(f->nameTag), s.*f->real, max, min, fault)) return false;
  RefreshCopies(form, *f, s);
  return true;
}

// Integer counterpart of StoreReal, with the same rules for an unknown or real-bound name.
bool StoreInt(EntryForm& form, const char* name, long min, long max, DialSettings& s, bool& fault) {
  const ParamField* f = FindParam(name);
  if (!f || !f->integer) return false;
  EntryField& field = form.Field(name);
  if (!CheckIntRange(field, min, max, Name(f->nameTag), s.*f->integer, fault)) return false;
  RefreshCopies(form, *f, s);
  return true;
}

// The parameter window's Habermel relations use the absolute latitude, so a southern latitude
// gives the same sizes as its northern mirror.
double HabermelLatitude(const DialSettings& s) { return std::fabs(s.Latitude); }

void ShowHabermelGnomon(EntryForm& form, const DialSettings& s) {
  // The gnomon is shown with one decimal, so the field can differ from the stored value by up to
  // 0.05; TransferPage allows for this.
  form.Field("EdHabermel").SetText(Trimmed(FormatReal(s.AltitudeGnomonLength, 5, 1)));
}

// Leaving the gnomon of a Habermel dial: the diameter follows; a diameter above 200
// is refused with its warning and the old diameter stays.
void HabermelGnomonChanged(EntryForm& form, DialSettings& s) {
  // The computed diameter is shown even when it exceeds 200; the stored diameter then keeps its
  // old value, so field and settings differ until corrected. Example: gnomon 33.7 at latitude 48
  // shows about 100 and stores it.
  const int kind = s.AltitudeDialKind == 2 ? 2 : 1;
  const double d = HabermelDiameterFromGnomon(s.AltitudeGnomonLength, HabermelLatitude(s), s.Obliquity, kind);
  form.Field("EdHabermel2").SetText(Trimmed(FormatReal(d, 5, 1)));
  if (d > 200.0) {
    HabermelTooLarge(MessageIcon::Information);
    return;
  }
  s.HabermelDiameter = d;
}

// Derives the gnomon from the stored diameter and shows it, keeping the pair consistent after a
// diameter entry.
void HabermelDiameterChanged(EntryForm& form, DialSettings& s) {
  const int kind = s.AltitudeDialKind == 2 ? 2 : 1;
  s.AltitudeGnomonLength = HabermelGnomonFromDiameter(s.HabermelDiameter, HabermelLatitude(s), s.Obliquity, kind);
  ShowHabermelGnomon(form, s);
}

// Refreshing through EdSaw rewrites every field bound to Latitude, including those on other pages.
void StoreSawyerLatitude(EntryForm& form, DialSettings& s) {
  s.Latitude = SawyerLatitudeGuard(s.Latitude);
  RefreshCopies(form, *FindParam("EdSaw"), s);
}

void StoreConeAxis(EntryForm& form, DialSettings& s) {
  // A negative axis inclination is stored as its supplement-like turn: -30 becomes 150.
  if (s.ConeAxisInclination < 0) s.ConeAxisInclination += 180.0;
  RefreshCopies(form, *FindParam("EdNeig"), s);
}

}  // namespace

double SawyerLatitudeGuard(double latitude) {
  // Only non-zero values closer to zero than 0.0049 are moved: 0.001 becomes 0.0049, -0.002
  // becomes -0.0049, and exactly 0 stays 0.
  if (latitude != 0.0 && std::fabs(latitude) < 0.0049) return latitude < 0 ? -0.0049 : 0.0049;
  return latitude;
}

bool UmbrellaTiltPossible(const DialSettings& s) {
  // The disk's angle, atan of the ratio in percent, plus the axis inclination may not exceed 85°.
  // Example: ratio 100 gives 45°, so inclination 40 passes and 41 does not.
  return std::atan(s.UmbrellaDiskRatio / 100.0) / kDegToRad + s.ConeAxisInclination <= 85.0;
}

bool UmbrellaTiltCheck(const DialSettings& s) {
  // A zero ratio shows message 21 but still reports true; only a tilt beyond the limit reports
  // false.
  if (s.UmbrellaDiskRatio == 0.0) {
    Ui().ShowMessage(Caption(CaptionKind::Error), Message(21), MessageIcon::Error);
    return true;
  }
  if (!UmbrellaTiltPossible(s)) {
    Ui().ShowMessage(Caption(CaptionKind::Error), Message(17), MessageIcon::Error);
    return false;
  }
  return true;
}

bool ConeHalfAngleNote(const DialSettings& s) {
  // The note is shown when the half angle is at least the axis inclination; the return value tells
  // whether it was shown.
  if (s.ConeHalfAngle < s.ConeAxisInclination) return false;
  Ui().ShowMessage(Caption(CaptionKind::Warning), CatalogueText(618), MessageIcon::Information);
  return true;
}

char DateLineModeOfItem(int item) {
  // Items outside 0 .. 3 are taken as item 2, so the result is always a digit from '0' to '3'.
  if (item < 0 || item > 3) item = 2;
  return static_cast<char>('0' + item);
}

void SelectBifilarKind(DialSettings& s, int item) {
  // Item 0 is the plain bifilar dial. Any other item turns on umbrella mode and takes the stored
  // orientation as type code if it is 'i', 'v' or 'h', otherwise 'h'.
  if (item == 0) {
    s.DialTypeCode = 'f';
    s.UmbrellaMode = false;
    return;
  }
  s.UmbrellaMode = true;
  const char o = s.UmbrellaOrientation;
  s.DialTypeCode = (o == 'i' || o == 'v' || o == 'h') ? o : 'h';
}

void FillParameterFields(EntryForm& form, const DialSettings& s) {
  // Every table field the form holds is filled first; the fields outside the table are filled
  // after it.
  for (const ParamField& f : ParamFields())
    if (EntryField* e = form.Find(f.name)) e->SetText(FieldText(f, s));
  // BifilarValue needs a writable settings object, so the bifilar fields are read from this copy
  // of the const settings.
  DialSettings copy = s;
  ShowHabermelGnomon(form, s);
  if (EntryField* e = form.Find("Edit1"))
    e->SetText(s.CylinderKind == 2 ? Trimmed(FormatReal(s.PolarCylinderGnomon, 8, 2))
                                   : std::to_string(s.CylinderGnomonLength));
  // The ring-hole field shows the offset with a year-round band and the maximum offset otherwise,
  // matching which value the checks store into.
  if (EntryField* e = form.Find("rOff2"))
    e->SetText(Trimmed(FormatReal(s.YearRoundBand ? s.RingHoleOffset : s.RingHoleOffsetMax, 8, 2)));
  for (int p = 0; p < 4; ++p)
    for (int a = 0; a < 3; ++a)
      if (EntryField* e = form.Find(BifilarName(p, a)))
        e->SetText(Trimmed(FormatReal(BifilarValue(copy, p, a), 8, 1)));
}

// The order of tests matters: bifilar coordinates and Edit1 and rOff2 are handled before the table
// lookup, and a name found nowhere is accepted. Outside expert mode rOff2 is accepted without
// reading it.
bool ParameterFieldExit(EntryForm& form, std::string_view name, DialSettings& s) {
  bool fault = false;
  for (int p = 0; p < 4; ++p)
    for (int a = 0; a < 3; ++a)
      if (name == BifilarName(p, a)) return BifilarCoordinateCheck(form, p, a, s, fault);

  if (name == "Edit1") {
    EntryField& field = form.Field(name);
    if (s.CylinderKind == 2) {
      if (!CheckRealRange(field, Name(131), s.PolarCylinderGnomon, 110, 4, fault)) return false;
      field.SetText(Trimmed(FormatReal(s.PolarCylinderGnomon, 8, 2)));
      return true;
    }
    CutAtPoint(field);
    return CheckIntRange(field, 4, 110, Name(131), s.CylinderGnomonLength, fault);
  }
  if (name == "rOff2") {
    EntryField& field = form.Field(name);
    if (!s.ExpertMode) return true;
    if (s.YearRoundBand) return CheckRealRange(field, Name(597), s.RingHoleOffset, 23.44, -23.44, fault);
    return CheckRealRange(field, Name(597), s.RingHoleOffsetMax, 23.44, 0, fault);
  }
  const ParamField* f = FindParam(name);
  if (!f) return true;
  EntryField& field = form.Field(name);
  // The disk ratio only has to parse as a number; no range is applied on leaving.
  if (name == "EdSolKreis") {
    double value = s.UmbrellaDiskRatio;
    if (!CheckReal(field, value, fault)) return false;
    s.UmbrellaDiskRatio = value;
    return true;
  }
  bool ok = f->integer ? CheckIntRange(field, static_cast<long>(f->exitMin), static_cast<long>(f->exitMax),
                                       Name(f->nameTag), s.*f->integer, fault)
                       : CheckRealRange(field, Name(f->nameTag), s.*f->real, f->exitMax, f->exitMin, fault);
  // A refused cone axis inclination adds messages 2 and 1 to the range message.
  if (name == "EdSolNeig" && !ok) {
    Ui().ShowMessage(Caption(CaptionKind::Error), TwoMessages(2, 1), MessageIcon::Warning);
    return false;
  }
  if (!ok) return false;
  // All five declination fields store exactly ±180 as 179.9999, as the dial type window does.
  if (name == "EdDekl" || name == "EdSolBeta" || name == "EDekl" || name == "EdAbw1" || name == "EdAbw1b")
    if (std::fabs(s.WallDeclination) == 180.0) s.WallDeclination = 179.9999;
  // The Habermel, Sawyer and cone adjustments run before RefreshCopies so every copy shows the
  // adjusted value; the tilt and half-angle checks after it only show messages and never change
  // the result.
  if (name == "EdHabermel") HabermelGnomonChanged(form, s);
  if (name == "EdHabermel2") HabermelDiameterChanged(form, s);
  if (name == "EdSaw" || name == "EdSaw2") s.Latitude = SawyerLatitudeGuard(s.Latitude);
  if (name == "EdNeig" && s.ConeAxisInclination < 0) s.ConeAxisInclination += 180.0;
  RefreshCopies(form, *f, s);
  if (name == "EdSolNeig") UmbrellaTiltCheck(s);
  if (name == "EdSpi") ConeHalfAngleNote(s);
  return true;
}

// Checks every field of one page and collects fault. On any fault, InputsValid is cleared and
// message 8 is shown, except for the early return on an unreadable Habermel gnomon, which clears
// validity without that message.
bool TransferPage(EntryForm& form, ParameterPage page, DialSettings& s) {
  bool fault = false;
  switch (page) {
    case ParameterPage::Quadrant:
      if (s.AltitudeDialKind != 0) {
        EntryField& gnomon = form.Field("EdHabermel");
        const std::optional<double> typed = ParseRealText(gnomon.Text());
        if (!typed) {
          // The range check on a scratch copy is run only to show its message for the unreadable
          // text; the stored gnomon is left alone.
          bool f = false;
          double scratch = s.AltitudeGnomonLength;
          CheckRealRange(gnomon, Name(570), scratch, 100, 9, f);
          s.InputsValid = false;
          return false;
        }
        // A difference above 0.1 means the gnomon was typed anew, since a shown value differs from
        // the stored one by at most 0.05. The derived diameter is then written into its field,
        // which the next step reads and from which it derives the gnomon back.
        if (std::fabs(*typed - s.AltitudeGnomonLength) > 0.1) {
          if (CheckRealRange(gnomon, Name(570), s.AltitudeGnomonLength, 100, 9, fault))
            HabermelGnomonChanged(form, s);
        }
        if (StoreReal(form, "EdHabermel2", 30, 200, s, fault)) HabermelDiameterChanged(form, s);
        StoreReal(form, "EdLat", -90, 90, s, fault);
      } else {
        StoreInt(form, "edQuad", 80, 200, s, fault);
        // Temporal hours are not read in zone time.
        if (s.TemporalHourLines) s.ZoneTime = false;
      }
      break;
    case ParameterPage::Cylinder: {
      EntryField& gnomon = form.Field("Edit1");
      // The polar cylinder checks a real gnomon, the radius and the declination; the other kinds
      // check a whole-number gnomon and the axis length. Both check the shadow scale, here 0 ..
      // 200.
      if (s.CylinderKind == 2) {
        CheckRealRange(gnomon, Name(131), s.PolarCylinderGnomon, 110, 4, fault);
        StoreReal(form, "EdRAdius", 4, 500, s, fault);
        if (StoreReal(form, "EDekl", -180, 180, s, fault) && std::fabs(s.WallDeclination) == 180.0)
          s.WallDeclination = 179.9999;
      } else {
        CutAtPoint(gnomon);
        CheckIntRange(gnomon, 4, 110, Name(131), s.CylinderGnomonLength, fault);
        StoreInt(form, "EdSkala", 0, 400, s, fault);
      }
      StoreInt(form, "EdSkalaS", 0, 200, s, fault);
      break;
    }
    case ParameterPage::Azimuthal:
      StoreReal(form, "EdAz1", 10, 400, s, fault);
      StoreReal(form, "EdAz2", 3, 200, s, fault);
      break;
    case ParameterPage::Bifilar:
      if (s.UmbrellaMode) {
        // In umbrella mode the rod length must only be above zero, with no upper bound, and the
        // inclination only has to parse. An unreadable disk ratio is a fault.
        double height = s.GnomonHeight;
        EntryField& zeig = form.Field("EdSolZeig");
        if (CheckReal(zeig, height, fault)) {
          if (height > 0) {
            s.GnomonHeight = height;
          } else {
            Ui().ShowMessage(Caption(CaptionKind::Error), Message(2), MessageIcon::Warning);
            zeig.Focus();
            fault = true;
          }
        }
        double incl = s.ConeAxisInclination;
        if (CheckReal(form.Field("EdSolNeig"), incl, fault)) s.ConeAxisInclination = incl;
        StoreReal(form, "EdSolBeta", -180, 180, s, fault);
        StoreInt(form, "Ed1S", 1, 23, s, fault);
        EntryField& ratio = form.Field("EdSolKreis");
        if (const std::optional<double> r = ParseRealText(ratio.Text())) {
          s.UmbrellaDiskRatio = *r;
        } else {
          Ui().ShowMessage(Caption(CaptionKind::Problem), Message(4), MessageIcon::Warning);
          ratio.Focus();
          fault = true;
        }
        // The type code is kept as the umbrella's orientation so that SelectBifilarKind can
        // restore it.
        if (s.DialTypeCode != 'f') s.UmbrellaOrientation = s.DialTypeCode;
        if (s.DialTypeCode == 'i' && !UmbrellaTiltCheck(s)) fault = true;
      } else {
        // P2.z is skipped because it always follows P1.z.
        for (int p = 0; p < 4; ++p)
          for (int a = 0; a < 3; ++a)
            if (!(p == 1 && a == 2)) BifilarCoordinateCheck(form, p, a, s, fault);
      }
      break;
    case ParameterPage::Analemmatic:
      StoreReal(form, "eEdAchse", kAnalemmaticAxisMin, kAnalemmaticAxisMax, s, fault);
      // The analemmatic declination is read only when AnalemmaticFace is 1.
      if (s.AnalemmaticFace == 1) StoreReal(form, "eEdDekl", -180, 180, s, fault);
      break;
    case ParameterPage::HorizontalAltitude:
      StoreInt(form, "hEdit1", 4, 110, s, fault);
      StoreInt(form, "hEdSkala", 0, 180, s, fault);
      StoreInt(form, "hEdSkalaS", 0, 260, s, fault);
      break;
    case ParameterPage::Ring:
      StoreReal(form, "rDurchEdit", 10, 300, s, fault);
      StoreReal(form, "rBreitEdit", 4.5, 300, s, fault);
      StoreReal(form, "rAlphEdit", 10, 90, s, fault);
      // The offset check follows the same choice between offset and maximum offset as
      // ParameterFieldExit.
      if (s.ExpertMode) {
        if (s.YearRoundBand)
          CheckRealRange(form.Field("rOff2"), Name(597), s.RingHoleOffset, 23.44, -23.44, fault);
        else
          CheckRealRange(form.Field("rOff2"), Name(597), s.RingHoleOffsetMax, 23.44, 0, fault);
      }
      // The time kind of the ring: local time, or temporal hours without local or
      // zone time.
      if (s.TemporalHourLines) {
        s.ZoneTime = false;
        s.LocalTime = false;
      } else {
        s.LocalTime = true;
      }
      break;
    case ParameterPage::Sawyer:
      StoreReal(form, "EdSawyer", 5, 200, s, fault);
      StoreReal(form, "EdSWi", 0.5, 15, s, fault);
      // EdSaw and EdSaw2 are both bound to Latitude and stored in this order, so if they differ
      // the second entry wins; each is guarded after storing.
      if (StoreReal(form, "EdSaw", -90, 90, s, fault)) StoreSawyerLatitude(form, s);
      if (StoreReal(form, "EdSaw2", -90, 90, s, fault)) StoreSawyerLatitude(form, s);
      StoreReal(form, "EdSzp", 0, 900, s, fault);
      StoreInt(form, "EdEinheit", 0, 300, s, fault);
      StoreReal(form, "EdPeau", -2.1, 2.1, s, fault);
      break;
    case ParameterPage::Biazimuthal:
    case ParameterPage::MeanTime: {
      // Each position appears twice (one field per page); the page shown counts.
      const bool mean = page == ParameterPage::MeanTime;
      StoreReal(form, mean ? "EdLat1b" : "EdLat1", -90, 90, s, fault);
      StoreReal(form, "ed2Lat", -90, 90, s, fault);
      StoreReal(form, mean ? "EdLong1b" : "EdLong1", -180, 180, s, fault);
      StoreReal(form, "Ed2Long", -180, 180, s, fault);
      StoreReal(form, mean ? "EdAbw1b" : "EdAbw1", -180, 180, s, fault);
      StoreReal(form, "EdAbw2", -180, 180, s, fault);
      StoreReal(form, mean ? "EdZon1b" : "EdZon1", -180, 180, s, fault);
      StoreReal(form, mean ? "Ed2Inklinb" : "Ed2Inklin", 0, 175, s, fault);
      StoreInt(form, mean ? "Ed2b" : "Ed2", 1, 23, s, fault);
      StoreReal(form, "EdKegel", 5, 500, s, fault);
      if (StoreReal(form, "EdNeig", -175, 175, s, fault)) StoreConeAxis(form, s);
      // Here the scale accepts 5 .. 99000, while the table's range for leaving the field stops at
      // 9999.
      StoreInt(form, mean ? "EdScaleb" : "EdScale", 5, 99000, s, fault);
      StoreReal(form, "EdSpi", 0, 85, s, fault);
      break;
    }
    case ParameterPage::Planar:
      StoreInt(form, "Ed1", 1, 23, s, fault);
      // The planar page goes through ParameterFieldExit, so its checks use the table's ranges and
      // adjustments; each call's own fault stays inside it and only its result is counted here.
      if (s.DialTypeCode == 'i' && !ParameterFieldExit(form, "EdInkl", s)) fault = true;
      if (!ParameterFieldExit(form, "EdDekl", s)) fault = true;
      if (!ParameterFieldExit(form, "EdGnom", s)) fault = true;
      break;
  }
  s.InputsValid = !fault;
  if (fault) Ui().ShowMessage(Caption(CaptionKind::Error), Message(8), MessageIcon::Warning);
  return !fault;
}

// ---- choosers --------------------------------------------------------------------

std::vector<std::string> ChooserItems(ChooserList list, const DialSettings& s) {
  // The length of each list sets the valid indices for ApplyChooser and ChooserIndex: 25 hours (0
  // .. 24), 13 temporal hours, 5 or 4 intervals, 8 altitudes from 10 to 80.
  std::vector<std::string> items;
  switch (list) {
    case ChooserList::HourA:
      for (int h = 0; h <= 24; ++h) items.push_back(" " + std::to_string(h) + (English() ? "  h" : "  Uhr"));
      break;
    case ChooserList::HourB:
      // Stored hour and temporal labels replace the numbered lists when present, so their length
      // decides how many indices are valid.
      items = s.HourLabels;
      if (items.empty())
        for (int h = 0; h <= 24; ++h) items.push_back(FormatInt(h, 3));
      break;
    case ChooserList::Temporal:
      items = s.TemporalLabels;
      if (items.empty())
        for (int h = 0; h <= 12; ++h) items.push_back(FormatInt(h, 3));
      break;
    case ChooserList::Interval: items = {" 60 min", " 30 min", " 20 min", " 15 min", " 10 min"}; break;
    case ChooserList::Interval4: items = {" 60 min", " 30 min", " 20 min", " 15 min"}; break;
    case ChooserList::TemporalStep: items = {"1", "0.5", "0.333", "0.25"}; break;
    case ChooserList::AltitudeStep: items = {"10 °", "  5 °", " 2.5 °"}; break;
    case ChooserList::AltitudeRange:
      for (int a = 10; a <= 80; a += 10) items.push_back(" " + std::to_string(a) + "°");
      break;
    case ChooserList::PlanarTemporal:
      for (int h = 0; h <= 12; ++h) items.push_back(FormatInt(h, 3));
      break;
    // The two-position, Sawyer and Habermel dials read DateLineMode as one, two or
    // three lines per month; "no date lines" ('3') has no entry here.
    case ChooserList::LinesPerMonth: items = CatalogueList(46, 3); break;
    case ChooserList::AzimuthDateLines: items = CatalogueList(630, 4); break;
    case ChooserList::DayPart: items = CatalogueList(56, 3); break;
    case ChooserList::MarkDays: items = {"(  1.  )", "( 1.,  15. )", "( 7.,  22. )", "( 1., 11., 21. )", "( 1., 8., 15., 22. )"}; break;
  }
  return items;
}

namespace {

// The groups start at 1, so no chooser has group 0. Each group names the setting its choosers
// write; several groups are mapped specially in ApplyChooser and ChooserIndex.
enum Group {
  kMainStart = 1, kMainEnd, kEotStart, kEotEnd, kDialStart, kDialEnd, kDialTempStart, kDialTempEnd,
  kBabStart, kBabEnd, kItStart, kItEnd, kTempStart, kTempEnd, kAltStart, kAltEnd, kAzDateLines,
  kBifilarInterval, kHourInterval, kEotInterval, kBabInterval, kItInterval, kTempInterval, kAltInterval,
  kDialTempInterval, kMarkDays, kRingBab, kRingIt, kLinesPerMonth
};

}  // namespace

// Choosers on different pages that share a group write the same setting, so they always show the
// same choice.
const std::vector<ChooserInfo>& Choosers() {
  using C = ChooserList;
  static const std::vector<ChooserInfo> choosers = {
      {"ComboAnf", C::HourA, kMainStart}, {"cSoAnf", C::HourB, kMainStart}, {"coBiAnf", C::HourB, kMainStart},
      {"ComboEnd", C::HourA, kMainEnd}, {"cSoEnd", C::HourB, kMainEnd}, {"CoBiEnd", C::HourB, kMainEnd},
      {"CEotAnf", C::HourA, kEotStart}, {"cEotAnfS", C::HourB, kEotStart}, {"cAzEotAnf", C::HourB, kEotStart},
      {"cEotAnf2", C::HourA, kEotStart},
      {"CEotEnd", C::HourA, kEotEnd}, {"cEotEndS", C::HourB, kEotEnd}, {"cAzEotEnd", C::HourB, kEotEnd},
      {"cEotEnd2", C::HourA, kEotEnd},
      {"CEdAnf", C::HourA, kDialStart}, {"cAAnf", C::HourA, kDialStart}, {"cAcoAnf", C::HourB, kDialStart},
      {"CQAnf", C::HourA, kDialStart}, {"hCEdAnf", C::HourA, kDialStart}, {"eCEdAnf", C::HourA, kDialStart}, {"cAcoAnfb", C::HourB, kDialStart},
      {"CEdRvon", C::HourA, kDialStart},
      {"CEdEnd", C::HourA, kDialEnd}, {"cAEnd", C::HourA, kDialEnd}, {"CaCoEnd", C::HourB, kDialEnd},
      {"CQend", C::HourA, kDialEnd}, {"hCEdEnd", C::HourA, kDialEnd}, {"eCEdEnd", C::HourA, kDialEnd}, {"CaCoEndb", C::HourB, kDialEnd},
      {"cEdRBis", C::HourA, kDialEnd},
      {"cQtAnf", C::Temporal, kDialTempStart}, {"cTeAnf3", C::Temporal, kDialTempStart},
      {"hcEdtAnf", C::Temporal, kDialTempStart}, {"cRtAnf", C::Temporal, kDialTempStart},
      {"cAtAnf", C::Temporal, kDialTempStart},
      {"cQtEnd", C::Temporal, kDialTempEnd}, {"cTeEnd3", C::Temporal, kDialTempEnd},
      {"hcEdtEnd", C::Temporal, kDialTempEnd}, {"cRtEnd", C::Temporal, kDialTempEnd},
      {"cAtEnd", C::Temporal, kDialTempEnd},
      {"cBaAnf", C::HourB, kBabStart}, {"cBAAnfS", C::HourB, kBabStart}, {"cBaAnf2", C::HourB, kBabStart},
      {"cBaAnf3", C::HourB, kBabStart}, {"CBaAnf4", C::HourB, kBabStart},
      {"cBaEnd", C::HourB, kBabEnd}, {"cBAEndS", C::HourB, kBabEnd}, {"cBaEnd2", C::HourB, kBabEnd},
      {"cBaEnd3", C::HourB, kBabEnd}, {"CBaEnd4", C::HourB, kBabEnd},
      {"CItAnf", C::HourB, kItStart}, {"cItAnfS", C::HourB, kItStart}, {"CItAnf2", C::HourB, kItStart},
      {"cItAnf3", C::HourB, kItStart}, {"CItAnf4", C::HourB, kItStart},
      {"CItEnd", C::HourB, kItEnd}, {"cItEndS", C::HourB, kItEnd}, {"CItEnd2", C::HourB, kItEnd},
      {"cItEnd3", C::HourB, kItEnd}, {"CItEnd4", C::HourB, kItEnd},
      {"CTeAnf", C::PlanarTemporal, kTempStart}, {"CTeAnfS", C::PlanarTemporal, kTempStart},
      {"CTeEnd", C::PlanarTemporal, kTempEnd}, {"CTeEndS", C::PlanarTemporal, kTempEnd},
      {"CHoAnf", C::AltitudeRange, kAltStart}, {"ChoEnd", C::AltitudeRange, kAltEnd},
      {"cDatLin", C::AzimuthDateLines, kAzDateLines},
      {"ComboStund", C::Interval, kBifilarInterval}, {"cSoStund", C::Interval, kBifilarInterval},
      {"coBiDist", C::Interval, kBifilarInterval},
      {"CStund", C::Interval, kHourInterval}, {"hCStund", C::Interval, kHourInterval},
      {"eCStund", C::Interval, kHourInterval},
      {"cAStund", C::Interval, kHourInterval}, {"CaCoStund", C::Interval, kHourInterval},
      {"CaCoStundb", C::Interval, kHourInterval}, {"cQStund", C::Interval, kHourInterval},
      {"cRInt", C::Interval, kHourInterval}, {"cSint", C::Interval, kHourInterval},
      {"cPint", C::Interval, kHourInterval},
      {"CEotStund", C::Interval, kEotInterval}, {"cEoTStundS", C::Interval, kEotInterval},
      {"cEotInt2", C::Interval, kEotInterval},
      {"cBaInt", C::Interval, kBabInterval}, {"cBaIntS", C::Interval, kBabInterval},
      {"cBaInt2", C::Interval, kBabInterval}, {"cBaInt3", C::Interval, kBabInterval},
      {"CBaInt4", C::Interval, kBabInterval},
      {"cItInt", C::Interval4, kItInterval}, {"cItIntS", C::Interval4, kItInterval},
      {"cItInt2", C::Interval4, kItInterval}, {"cItInt3", C::Interval4, kItInterval},
      {"CItInt4", C::Interval4, kItInterval},
      {"cTeInt", C::TemporalStep, kTempInterval}, {"cTeIntS", C::TemporalStep, kTempInterval},
      {"choInt", C::AltitudeStep, kAltInterval}, {"cHoIntS", C::AltitudeStep, kAltInterval},
      {"cQtStund", C::TemporalStep, kDialTempInterval}, {"cTeInt3", C::TemporalStep, kDialTempInterval},
      {"hctStund", C::TemporalStep, kDialTempInterval}, {"cRtInt", C::TemporalStep, kDialTempInterval},
      {"cAtStund", C::TemporalStep, kDialTempInterval},
      {"cMarkier", C::MarkDays, kMarkDays}, {"cMarkierS", C::MarkDays, kMarkDays},
      {"BabBox", C::DayPart, kRingBab}, {"ItBox", C::DayPart, kRingIt},
      {"cLinZl", C::LinesPerMonth, kLinesPerMonth}, {"cLinZl2", C::LinesPerMonth, kLinesPerMonth},
      {"cLinZlS", C::LinesPerMonth, kLinesPerMonth}, {"cLinZlH", C::LinesPerMonth, kLinesPerMonth},
  };
  return choosers;
}

// Linear search by name; returns null for an unknown chooser.
const ChooserInfo* FindChooser(std::string_view name) {
  for (const ChooserInfo& c : Choosers())
    if (name == c.Name) return &c;
  return nullptr;
}

namespace {

// These groups store the list index itself; groups not listed return null.
int* IntField(DialSettings& s, int group) {
  switch (group) {
    case kMainStart: return &s.MainTimeStart;
    case kMainEnd: return &s.MainTimeEnd;
    case kEotStart: return &s.EotTimeStart;
    case kEotEnd: return &s.EotTimeEnd;
    case kDialStart: return &s.DialTimeStart;
    case kDialEnd: return &s.DialTimeEnd;
    case kDialTempStart: return &s.DialTemporalStart;
    case kDialTempEnd: return &s.DialTemporalEnd;
    case kBabStart: return &s.BabylonianStart;
    case kBabEnd: return &s.BabylonianEnd;
    case kItStart: return &s.ItalianStart;
    case kItEnd: return &s.ItalianEnd;
    case kTempStart: return &s.TemporalStart;
    case kTempEnd: return &s.TemporalEnd;
    case kBabInterval: return &s.BabylonianInterval;
    case kItInterval: return &s.ItalianInterval;
    case kTempInterval: return &s.TemporalInterval;
    case kAltInterval: return &s.AltitudeInterval;
    case kDialTempInterval: return &s.DialTemporalInterval;
    case kMarkDays: return &s.AnalemmaMarkDays;
    case kRingBab: return &s.RingBabylonianPart;
    case kRingIt: return &s.RingItalianPart;
    default: return nullptr;
  }
}

// These groups store the index as a digit character, '0' plus the index.
char* CharField(DialSettings& s, int group) {
  switch (group) {
    case kBifilarInterval: return &s.BifilarHourInterval;
    case kHourInterval: return &s.HourInterval;
    case kEotInterval: return &s.EotHourInterval;
    case kLinesPerMonth: return &s.DateLineMode;
    default: return nullptr;
  }
}

}  // namespace

// An unknown name or an index outside the current list is ignored; the list length can depend on
// the stored labels. The special groups are tested before CharField, so the equation-of-time
// interval maps index 4 to '6' rather than '4'. Example: altitude start index 2 stores 10 × 2 + 10
// = 30.
void ApplyChooser(DialSettings& s, std::string_view name, int index) {
  const ChooserInfo* c = FindChooser(name);
  if (!c || index < 0) return;
  const int count = static_cast<int>(ChooserItems(c->List, s).size());
  if (index >= count) return;
  if (c->Group == kAltStart) s.AltitudeLineStart = 10 * index + 10;
  else if (c->Group == kAltEnd) s.AltitudeLineEnd = 10 * index + 10;
  else if (c->Group == kAzDateLines) s.AzimuthDateLinesPerMonth = index + 1;
  else if (c->Group == kEotInterval) s.EotHourInterval = index == 4 ? '6' : static_cast<char>('0' + index);
  else if (char* ch = CharField(s, c->Group)) *ch = static_cast<char>('0' + index);
  else if (int* i = IntField(s, c->Group)) *i = index;
}

// Reverses ApplyChooser. Example: AltitudeLineStart 30 gives (30 - 10) / 10 = 2, and
// EotHourInterval '6' gives 4. A result outside the current list, or an unknown name, gives -1.
int ChooserIndex(const DialSettings& s, std::string_view name) {
  const ChooserInfo* c = FindChooser(name);
  if (!c) return -1;
  DialSettings& m = const_cast<DialSettings&>(s);  // read only: the field pointers are not written
  int index = -1;
  if (c->Group == kAltStart) index = (s.AltitudeLineStart - 10) / 10;
  else if (c->Group == kAltEnd) index = (s.AltitudeLineEnd - 10) / 10;
  else if (c->Group == kAzDateLines) index = s.AzimuthDateLinesPerMonth - 1;
  else if (c->Group == kEotInterval) index = s.EotHourInterval == '6' ? 4 : s.EotHourInterval - '0';
  else if (char* ch = CharField(m, c->Group)) index = *ch - '0';
  else if (int* i = IntField(m, c->Group)) index = *i;
  const int count = static_cast<int>(ChooserItems(c->List, s).size());
  return index >= 0 && index < count ? index : -1;
}

}  // namespace skiagraf

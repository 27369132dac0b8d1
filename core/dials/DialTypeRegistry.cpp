/*
 * Holds the one table of dial types and the lookups over it: each entry ties a record's letter,
 * umbrella flag and sub-kind field to its list item, captions, traits, print rules and its
 * construction, plot and shadow routines. Small constexpr builders assemble the traits and rules
 * that several entries share. A record is matched against the entries in table order, and the
 * first match supplies traits, rules and derived answers such as the DXF unit scale and the
 * temporal-hour latitude checks; an unmatched record gets default traits and rules. Selecting
 * writes an entry's letter and sub-kind into a record, the reverse direction.
 */
#include "dials/DialTypeRegistry.h"

#include <array>
#include <cmath>
#include <cstring>

#include "dials/DialPlotFile.h"
#include "dials/altitude/AltitudeDialGeometry.h"
#include "dials/altitude/AltitudeDials.h"
#include "dials/analemmatic/AnalemmaticDial.h"
#include "dials/cylinder/CylinderDials.h"
#include "dials/cylinder/CylinderShadow.h"
#include "dials/bifilar/BifilarDial.h"
#include "dials/bifilar/BifilarShadow.h"
#include "dials/biazimuthal/BiazimuthalDial.h"
#include "dials/biazimuthal/BiazimuthalShadow.h"
#include "dials/peaucellier/PeaucellierDial.h"
#include "dials/azimuthal/AzimuthalAltitudeDial.h"
#include "dials/azimuthal/AzimuthalAltitudeShadow.h"
#include "dials/azimuthal/AzimuthalDial.h"
#include "dials/ham/HamDial.h"
#include "dials/meantime/MeanTimeDial.h"
#include "dials/meantime/MeanTimeShadow.h"
#include "dials/habermel/HabermelDial.h"
#include "dials/habermel/HabermelShadow.h"
#include "dials/planar/PlanarDial.h"
#include "dials/planar/PlanarDialPlot.h"
#include "dials/quadrant/QuadrantDial.h"
#include "dials/planar/PlanarShadow.h"
#include "dials/analemmatic/AnalemmaticShadow.h"
#include "dials/altitude/AltitudeShadow.h"
#include "dials/peaucellier/PeaucellierShadow.h"
#include "dials/quadrant/QuadrantShadow.h"
#include "dials/azimuthal/AzimuthalShadow.h"
#include "dials/ring/RingDial.h"
#include "dials/ring/RingShadow.h"
#include "dials/sawyer/SawyerDial.h"
#include "dials/sawyer/SawyerShadow.h"

namespace skiagraf {

namespace {

// The plot files of the two altitude dials take no placement from the window. Their
// messages go where the request's view collects them, else they are shown once.
bool WriteAltitudeDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& r, bool shepherd) {
  // Messages are gathered locally so that, once the writer is done, they either join the view's
  // collection or are shown here.
  DrawingMessages messages;
  const bool written = WriteAltitudeDialHpgl(writer, s, shepherd, messages);
  // When the view carries a message list they are appended to it in order and nothing is shown.
  if (r.view.messages) r.view.messages->insert(r.view.messages->end(), messages.begin(), messages.end());
  else ShowDrawingMessages(messages);
  return written;
}

// Adapters to the plot-routine signature: the shepherd's dial passes true, the horizontal altitude
// dial false; neither uses the coordinate list.
bool WriteShepherdsDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& r, CoordinateListTarget*) {
  return WriteAltitudeDialPlot(writer, s, r, true);
}

bool WriteHorizontalAltitudeDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& r,
                                     CoordinateListTarget*) {
  return WriteAltitudeDialPlot(writer, s, r, false);
}

constexpr const char* kNotYet = "no construction yet";

// The latitude limits of temporal hours: the altitude dials refuse beyond the limit of
// their construction, the azimuthal dial one degree further. The print command refuses
// every type without a gnomon foot on the canvas from 63 degrees on.
constexpr double kAltitudeLimit = kTemporalLatitudeLimit;
// One degree beyond the altitude dials' limit; all four azimuthal entries use it.
constexpr double kAzimuthalLimit = kTemporalLatitudeLimit + 1;
// Every AltitudePrint rule carries this print limit whatever its construction limit: at latitude
// 64 with temporal hours chosen, printing is refused even for a type built with kUnbuiltLimit.
constexpr double kPrintLimit = 63;
// A limit of 0 switches the construction check off, because BeyondLatitude requires a positive
// limit.
constexpr double kUnbuiltLimit = 0;  // no construction yet, so no limit of its own

// Traits of the plane faces with a polar style ('h', 'v', 'i').
constexpr DialTypeTraits PlanarTraits(bool declination, bool inclination, double textBox) {
  // Planar faces get every drawing-window aid; only the wall declination and inclination flags and
  // the text-box width differ between 'h', 'v' and 'i'.
  DialTypeTraits t;
  t.planarFace = true;
  t.polarStyle = true;
  t.movableFoot = true;
  t.placementHints = true;
  t.textBoxWidth = textBox;
  t.linesToStyleFoot = true;
  t.coordinateList = true;
  t.mapLayers = true;
  t.expertPanel = true;
  t.wallDeclination = declination;
  t.wallInclination = inclination;
  return t;
}

// The umbrella dial: a plane face whose gnomon is a rod with a disk.
constexpr DialTypeTraits UmbrellaTraits(bool declination, bool inclination) {
  // Compared with PlanarTraits: no polar style, no lines to the style foot, no map layers and no
  // expert panel.
  DialTypeTraits t;
  t.planarFace = true;
  t.movableFoot = true;
  t.placementHints = true;
  // Only the vertical orientation (declination without inclination) gets the narrower 0.3 box, as
  // the planar vertical dial does.
  t.textBoxWidth = declination && !inclination ? 0.3 : 0.33;
  t.coordinateList = true;
  t.wallDeclination = declination;
  t.wallInclination = inclination;
  return t;
}

// The DXF unit scale of a plot routine that writes with the DXF mode's multiplier 25,
// and of one that always writes plain plotter units.
constexpr double kDxfScaled = 1000;
// Plain plotter units, 40 per millimetre; kDxfScaled is 25 times that.
constexpr double kDxfPlain = 40;
// Fixed scale, stored in dxfUnitScale.
constexpr DialPrintRules DxfScale(DialPrintRules p, double scale) {
  p.dxfUnitScale = scale;
  return p;
}
// Stores a routine, which DxfUnitScaleOf prefers over the fixed value; the quadrant's routine
// gives 1000 only when QuadrantDateScale is 2, else 40.
constexpr DialPrintRules DxfScale(DialPrintRules p, double (*scaleOf)(const DialSettings&)) {
  p.dxfUnitScaleOf = scaleOf;
  return p;
}
// The quadrant writes its stereographic scale with the multiplier, the calendar and
// declination scales in plain plotter units.
double QuadrantDxfScale(const DialSettings& s) { return s.QuadrantDateScale == 2 ? kDxfScaled : kDxfPlain; }

// Shared by the planar and umbrella entries: both ask about a foot outside the canvas when
// printing and when saving.
constexpr DialPrintRules PlanarPrint(bool horizontal) {
  DialPrintRules p;
  p.dxfUnitScale = kDxfScaled;
  p.askFootOutside = true;
  p.askFootOutsideOnSave = true;
  // Horizontal faces: at most 7 lines, two dropped, and the remaining 5 cut to 3; other faces take
  // 10 and keep 10, and only they explain the sub-style.
  p.anglesPageLineCap = horizontal ? 7 : 10;
  p.anglesPageDataLines = horizontal ? 3 : 10;
  p.substyleNote = !horizontal;
  return p;
}

// Dials that refuse temporal hours far north or south.
constexpr DialPrintRules AltitudePrint(double limit) {
  // The construction limit varies per type; the print limit is always kPrintLimit.
  DialPrintRules p;
  p.temporalHoursLatitudeLimit = limit;
  p.printTemporalHoursLatitudeLimit = kPrintLimit;
  return p;
}

// Defaults only: a movable text block in a 0.33 box, nothing else offered.
constexpr DialTypeTraits Plain() { return DialTypeTraits{}; }

// The colour panel's legend of a type: its rows and the title of its caption.
constexpr DialTypeTraits Legend(DialTypeTraits t, int offset, int title) {
  // Overwrites just the legend fields of the given traits, so it wraps any builder.
  t.legendOffset = offset;
  t.legendTitle = title;
  return t;
}

// The hat dial and the polar-style cylinder: their plot files ask for the grid; the
// polar-style dial's origin (the gnomon foot) is placed with the mouse.
constexpr DialTypeTraits CylinderTraits(bool movableOrigin) {
  // Both cylinder entries built here fix the text block; only the polar-style one lets a click
  // move its origin.
  DialTypeTraits t;
  t.plotGridQuestion = true;
  t.movableFoot = movableOrigin;
  t.movableText = false;
  return t;
}

// Quadrant, azimuthal dial, ring and horizontal altitude dial read the temporal-hour
// option of their own.
constexpr DialTypeTraits OwnTemporalOption() {
  // The flag makes TemporalHoursChosen read TemporalHourLines for these types.
  DialTypeTraits t;
  t.temporalHourLines = true;
  return t;
}

constexpr DialTypeTraits MovableFootTraits(double textBox, bool hints, bool movableText = true) {
  DialTypeTraits t;
  t.movableFoot = true;
  t.placementHints = hints;
  t.textBoxWidth = textBox;
  t.movableText = movableText;
  return t;
}

// The two-position constructions ('c', 'm'): foot at the lower centre, expert mode only.
constexpr DialTypeTraits TwoPositionTraits(bool biazimuthal) {
  // Both start from a 0.29 text box and are expert-only; only the biazimuthal dial also gets
  // hints, the expert panel, map layers and the map scale.
  DialTypeTraits t = MovableFootTraits(0.29, biazimuthal);
  t.footAtLowerCentre = true;
  t.expertOnly = true;
  t.expertPanel = biazimuthal;
  t.mapLayers = biazimuthal;
  t.mapScale = biazimuthal;
  return t;
}

// The print limit stays 0 here, so TemporalHoursRefusedForPrint never refuses these types; the
// polar cylinder passes the altitude limit for its construction, the biazimuthal dial none.
constexpr DialPrintRules FootPrint(bool onSave, double limit = 0) {
  DialPrintRules p;
  p.temporalHoursLatitudeLimit = limit;
  p.askFootOutside = true;
  p.askFootOutsideOnSave = onSave;
  return p;
}


using K = DialSubKind;

// clang-format off
const std::array<DialTypeEntry, 25> kEntries = {{
  // id                         letter sub-kind           kind item kindText caption1,2 help picture  w   h
  {"planar-horizontal",          'h', K::None,                -1,  0,   0,   6,  0,  10, 1105, 82, 82,
   PlanarTraits(false, false, 0.33), PlanarPrint(true), &DrawPlanarDial, &WritePlanarDialPlot, nullptr,
   &PlanarShadowModel},
  {"planar-vertical",            'v', K::None,                -1,  1,   0,   5,  0,  10, 1106, 82, 82,
   PlanarTraits(true, false, 0.3), PlanarPrint(false), &DrawPlanarDial, &WritePlanarDialPlot, nullptr,
   &PlanarShadowModel},
  {"planar-inclining",           'i', K::None,                -1,  2,   0,   7,  0,  10, 0,    82, 82,
   PlanarTraits(true, true, 0.33), PlanarPrint(false), &DrawPlanarDial, &WritePlanarDialPlot, nullptr,
   &PlanarShadowModel},
  {"umbrella-horizontal",        'h', K::UmbrellaOrientation,  0,  3, 409,   4,  0,  12, 3001, 82, 82,
   Legend(UmbrellaTraits(false, false), 12, 32), PlanarPrint(true), &DrawPlanarDial, &WritePlanarDialPlot, nullptr,
   &PlanarShadowModel},
  {"umbrella-inclining",         'i', K::UmbrellaOrientation,  1,  3, 410,   4,  0,  12, 3002, 82, 82,
   Legend(UmbrellaTraits(true, true), 12, 32), PlanarPrint(false), &DrawPlanarDial, &WritePlanarDialPlot, nullptr,
   &PlanarShadowModel},
  {"umbrella-vertical",          'v', K::UmbrellaOrientation,  2,  3, 411,   4,  0,  12, 3001, 82, 82,
   Legend(UmbrellaTraits(true, false), 12, 32), PlanarPrint(false), &DrawPlanarDial, &WritePlanarDialPlot, nullptr,
   &PlanarShadowModel},
  {"quadrant",                   'q', K::AltitudeDialKind,     0,  4, 350,   8,  0,  13, 3004, 82, 82,
   Legend([] { DialTypeTraits t = OwnTemporalOption(); t.quadrantNotes = true; return t; }(), 24, 33),
   DxfScale(AltitudePrint(kAltitudeLimit), &QuadrantDxfScale), &DrawQuadrantDial,
   &WriteQuadrantDialPlot, nullptr, &QuadrantShadowModel},
  {"habermel-1",                 'q', K::AltitudeDialKind,     1,  4, 351,   8,  0,  13, 3010, 82, 82,
   Legend(OwnTemporalOption(), 24, 33), DxfScale(AltitudePrint(kAltitudeLimit), kDxfScaled), &DrawHabermelDial, &WriteHabermelDialPlot, nullptr,
   &HabermelShadowModel},
  {"habermel-2",                 'q', K::AltitudeDialKind,     2,  4, 352,   8,  0,  13, 3011, 82, 82,
   Legend(OwnTemporalOption(), 24, 33), DxfScale(AltitudePrint(kAltitudeLimit), kDxfScaled), &DrawHabermelDial, &WriteHabermelDialPlot, nullptr,
   &HabermelShadowModel},
  {"azimuthal-date-circles",     'a', K::AzimuthCircles,       0,  5, 357,  10,  0,  18, 3003, 82, 82,
   Legend(OwnTemporalOption(), 72, 37), AltitudePrint(kAzimuthalLimit), &DrawAzimuthalDial, &WriteAzimuthalDialPlot, nullptr,
   &AzimuthalShadowModel},
  {"azimuthal-equal-spacing",    'a', K::AzimuthCircles,       1,  5, 358,  10,  0,  18, 0,    82, 82,
   Legend(OwnTemporalOption(), 72, 37), DxfScale(AltitudePrint(kAzimuthalLimit), kDxfPlain),
   &DrawAzimuthalAltitudeDial, &WriteAzimuthalAltitudeDialPlot, nullptr, &AzimuthalAltitudeShadowModel},
  {"azimuthal-horizontoscope",   'a', K::AzimuthCircles,       2,  5, 358,  14,  0,  18, 3009, 82, 82,
   Legend(OwnTemporalOption(), 72, 37), DxfScale(AltitudePrint(kAzimuthalLimit), kDxfPlain),
   &DrawAzimuthalAltitudeDial, &WriteAzimuthalAltitudeDialPlot, nullptr, &AzimuthalAltitudeShadowModel},
  {"azimuthal-stereographic",    'a', K::AzimuthCircles,       3,  5, 358,  10,  0,  18, 3015, 82, 82,
   Legend(OwnTemporalOption(), 72, 37), DxfScale(AltitudePrint(kAzimuthalLimit), kDxfPlain),
   &DrawAzimuthalAltitudeDial, &WriteAzimuthalAltitudeDialPlot, nullptr, &AzimuthalAltitudeShadowModel},
  {"cylinder-shepherd",          'z', K::CylinderKind,         0,  6, 340,   9, 15,  17, 3005, 56, 82,
   Legend(Plain(), 36, 34), DxfScale(AltitudePrint(kAltitudeLimit), kDxfScaled), &DrawShepherdsDial, &WriteShepherdsDialPlot, nullptr,
   &ShepherdShadowModel},
  {"cylinder-hat",               'z', K::CylinderKind,         1,  6, 341,   9, 16,  17, 3014, 68, 82,
   Legend(CylinderTraits(false), 36, 34), DxfScale(AltitudePrint(kAltitudeLimit), kDxfScaled), &DrawHatDial, &WriteCylinderDialPlot,
   nullptr, &HatShadowModel},
  {"cylinder-polar-style",       'z', K::CylinderKind,         2,  6, 342,   9, 17,  17, 3013, 82, 82,
   Legend(CylinderTraits(true), 36, 34), DxfScale(FootPrint(false, kAltitudeLimit), kDxfScaled), &DrawPolarCylinderDial,
   &WriteCylinderDialPlot, nullptr, &PolarCylinderShadowModel},
  {"horizontal-altitude",        'k', K::None,                -1,  7,   0,  28,  0,  19, 3006, 82, 82,
   Legend(OwnTemporalOption(), 48, 35), DxfScale(AltitudePrint(kAltitudeLimit), kDxfPlain), &DrawHorizontalAltitudeDial,
   &WriteHorizontalAltitudeDialPlot, nullptr, &HorizontalAltitudeShadowModel},  // its plot file always writes plain plotter units
  {"ring",                       'r', K::None,                -1,  8,   0,   0,  0,  20, 3017, 82, 82,
   Legend(OwnTemporalOption(), 60, 36), DxfScale(AltitudePrint(kAltitudeLimit), kDxfPlain), &DrawRingDial,
   &WriteRingDialPlot, nullptr, &RingShadowModel},
  {"biazimuthal",                'c', K::None,                -1,  9,   0,  11,  0, 212, 3016, 82, 82,
   Legend(TwoPositionTraits(true), 84, 38), DxfScale(FootPrint(true), kDxfScaled), &DrawBiazimuthalDial,
   &WriteBiazimuthalDialPlot, nullptr, &BiazimuthalShadowModel},
  {"mean-time",                  'm', K::None,                -1, 10,   0,  13,  0,  54, 3008, 82, 82,
   Legend(TwoPositionTraits(false), 84, 39), DxfScale(AltitudePrint(kUnbuiltLimit), kDxfScaled), &DrawMeanTimeDial,
   &WriteMeanTimeDialPlot, nullptr, &MeanTimeShadowModel},
  {"sawyer",                     'w', K::None,                -1, 11,   0,  51,  0,  55, 0,    82, 82,
   Legend([] { DialTypeTraits t; t.movableText = false; return t; }(), 84, 40),
   DxfScale(DialPrintRules{}, kDxfScaled), &DrawSawyerDial, &WriteSawyerDialPlot, nullptr, &SawyerShadowModel},
  {"peaucellier",                'p', K::None,                -1, 12,   0,  10,  0,  57, 0,    82, 82,
   Legend(MovableFootTraits(0.33, false), 84, 40), DxfScale(AltitudePrint(kUnbuiltLimit), kDxfScaled), &DrawPeaucellierDial,
   &WritePeaucellierDialPlot, nullptr, &PeaucellierShadowModel},
  // The bifilar plot file scales its units with the DXF multiplier.
  {"bifilar",                    'f', K::None,                -1, 13,   0,  32,  0,  64, 0,    82, 82,
   Legend([] { DialTypeTraits t; t.movableFoot = true; t.placementHints = true; t.linesToStyleFoot = true; return t; }(), 12, 32),
   DxfScale(AltitudePrint(kUnbuiltLimit), kDxfScaled), &DrawBifilarDial, &WriteBifilarDialPlot, nullptr,
   &BifilarShadowModel},
  {"ham",                        0,   K::None,                -1, 14,   0,   0,  0,   0, 0,    82, 82,
   Plain(), DialPrintRules{}, &DrawHamAid, nullptr,
   "a construction aid drawn in the drawing window and printed from it; it has no plot file"},
  {"analemmatic",                'e', K::None,                -1, 15,   0,  49,  0,   0, 0,    82, 82,
   [] { DialTypeTraits t; t.movableText = false; t.coordinateList = true; return t; }(),
   DxfScale(DialPrintRules{}, kDxfScaled), &DrawAnalemmaticDial, &WriteAnalemmaticDialPlot, nullptr,
   &AnalemmaticShadowModel},
}};
// clang-format on

// The value of the record's sub-kind field for an entry's letter.
int SubKindOf(const DialSettings& s, DialSubKind k) {
  // Reads the record field named by the entry's sub-kind, so that Matches can compare it with the
  // entry's kind.
  switch (k) {
    case DialSubKind::None: return -1;
    // The umbrella sub-kind comes from the type letter: 'h' 0, 'i' 1, 'v' 2, any other letter -1.
    case DialSubKind::UmbrellaOrientation: return UmbrellaItemOf(s.DialTypeCode);
    case DialSubKind::CylinderKind: return s.CylinderKind;
    case DialSubKind::AltitudeDialKind: return s.AltitudeDialKind;
    case DialSubKind::AzimuthCircles:
      // Date circles give 0; altitude circles give 1 plus the spacing, e.g. spacing 1 gives 2, the
      // horizontoscope entry.
      return s.AzimuthCircleKind == 0 ? 0 : 1 + static_cast<int>(s.AltitudeCircleSpacing);
  }
  // Reached only for an enumerator value outside the listed ones.
  return -1;
}

bool Matches(const DialTypeEntry& e, const DialSettings& s) {
  // Letter 0 never matches, so the ham entry is found only by list item or id, never from a
  // record.
  if (e.letter == 0 || e.letter != s.DialTypeCode) return false;
  const bool umbrellaEntry = e.subKind == DialSubKind::UmbrellaOrientation;
  // The umbrella flag separates umbrella entries from planar ones with the same letter: a record
  // 'h' with UmbrellaMode on skips planar-horizontal.
  if (umbrellaEntry != s.UmbrellaMode) return false;
  // Entries with kind -1 cover every value, and the short circuit skips the sub-kind read.
  return e.kind < 0 || SubKindOf(s, e.subKind) == e.kind;
}

// Returned by reference for an unmatched record, so they live for the whole program; their
// defaults offer only a movable text block and give a DXF scale of 40.
const DialTypeTraits kNoTraits{};
const DialPrintRules kNoRules{};

}  // namespace

// A view of the static table; table order decides which entry the lookups find first.
std::span<const DialTypeEntry> DialTypes() { return kEntries; }

// The first matching entry in table order wins.
const DialTypeEntry* FindDialType(const DialSettings& s) {
  for (const DialTypeEntry& e : DialTypes())
    if (Matches(e, s)) return &e;
  return nullptr;
}

// Several entries share a list item (the three umbrella entries share 3); the first in table order
// is returned, e.g. item 5 gives azimuthal-date-circles.
const DialTypeEntry* DialTypeOfItem(int item) {
  for (const DialTypeEntry& e : DialTypes())
    if (e.listItem == item) return &e;
  return nullptr;
}

// id must not be null, since strcmp reads it.
const DialTypeEntry* DialTypeById(const char* id) {
  for (const DialTypeEntry& e : DialTypes())
    if (std::strcmp(e.id, id) == 0) return &e;
  return nullptr;
}

// Falls back to the shared defaults, never to null, so callers can read fields without a check.
const DialTypeTraits& TraitsOf(const DialSettings& s) {
  const DialTypeEntry* e = FindDialType(s);
  return e ? e->traits : kNoTraits;
}

const DialPrintRules& PrintRulesOf(const DialSettings& s) {
  const DialTypeEntry* e = FindDialType(s);
  return e ? e->print : kNoRules;
}

bool TemporalHoursChosen(const DialSettings& s) {
  // The quadrant, for example, reads TemporalHourLines, while the planar dials and an unmatched
  // record read TemporalHours.
  return TraitsOf(s).temporalHourLines ? s.TemporalHourLines : s.TemporalHours;
}

namespace {

bool BeyondLatitude(const DialSettings& s, double limit) {
  // The strict comparison on the absolute latitude covers both hemispheres: with limit 63,
  // latitudes 63 and -63 pass, -63.5 is beyond.
  return limit > 0 && TemporalHoursChosen(s) && std::fabs(s.Latitude) > limit;
}

}  // namespace

double DxfUnitScaleOf(const DialSettings& s) {
  const DialPrintRules& rules = PrintRulesOf(s);
  // A scale routine wins over the fixed value; an unmatched record gets 40 from the default rules.
  return rules.dxfUnitScaleOf ? rules.dxfUnitScaleOf(s) : rules.dxfUnitScale;
}

bool TemporalHoursBeyondLimit(const DialSettings& s) {
  return BeyondLatitude(s, PrintRulesOf(s).temporalHoursLatitudeLimit);
}

// The print limit is 63 for every type built with AltitudePrint and 0 for the rest, which are
// never refused here.
bool TemporalHoursRefusedForPrint(const DialSettings& s) {
  return BeyondLatitude(s, PrintRulesOf(s).printTemporalHoursLatitudeLimit);
}

void SelectDialTypeEntry(DialSettings& s, const DialTypeEntry& e) {
  // The ham entry has no letter to write, so the record is left unchanged.
  if (e.letter == 0) return;
  if (e.subKind == DialSubKind::UmbrellaOrientation) {
    // The letter is set before SelectUmbrellaDial runs and the orientation after it, so the
    // entry's letter replaces whatever that call leaves in UmbrellaOrientation.
    s.DialTypeCode = e.letter;
    SelectUmbrellaDial(s);
    s.UmbrellaOrientation = e.letter;
    return;
  }
  // The sub-kind field is written after SelectDialType, so the entry's kind overrides any value
  // that call sets.
  SelectDialType(s, e.letter);
  switch (e.subKind) {
    case DialSubKind::CylinderKind: s.CylinderKind = e.kind; break;
    case DialSubKind::AltitudeDialKind: s.AltitudeDialKind = e.kind; break;
    case DialSubKind::AzimuthCircles:
      // Inverse of SubKindOf: kind 0 sets date circles and leaves the spacing alone; kind 3 sets
      // altitude circles with spacing 2.
      s.AzimuthCircleKind = e.kind == 0 ? 0 : 1;
      if (e.kind > 0) s.AltitudeCircleSpacing = e.kind - 1;
      break;
    default: break;
  }
}

void LeaveExpertOnlyType(DialSettings& s) {
  // Expert-only entries are the two-position dials 'c' and 'm'; in expert mode, or for any other
  // type, the record stays as it is.
  if (s.ExpertMode || !TraitsOf(s).expertOnly) return;
  // Item 0 is the planar horizontal dial.
  if (const DialTypeEntry* horizontal = DialTypeOfItem(0)) SelectDialTypeEntry(s, *horizontal);
}

bool IsDialTypeOfItem(const DialSettings& s, int item) {
  // False for an unmatched record, and never true for item 14, since the ham entry cannot be
  // matched.
  const DialTypeEntry* e = FindDialType(s);
  return e && e->listItem == item;
}

int DialTypeHelpTopic(int item) {
  // Item 14 yields the ham entry's topic 0, the same as an item outside the list.
  const DialTypeEntry* e = DialTypeOfItem(item);
  return e ? e->helpTopic : 0;
}

char UmbrellaLetterOfItem(int item) {
  static constexpr char kLetters[3] = {'h', 'i', 'v'};
  // The order matches the umbrella kinds 0, 1, 2 of the table.
  return item >= 0 && item < 3 ? kLetters[item] : 0;
}

int UmbrellaItemOf(char letter) {
  // Inverse by search: 'i' gives 1, and any letter other than 'h', 'i' or 'v' gives -1.
  for (int item = 0; item < 3; ++item)
    if (UmbrellaLetterOfItem(item) == letter) return item;
  return -1;
}

}  // namespace skiagraf

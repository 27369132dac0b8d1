#include "dials/DialDispatch.h"

#include <array>

#include "dials/altitude/AltitudeDials.h"
#include "dials/common/DialText.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// One entry per letter 'a'..'z'. This table is the one place that grows when a
// dial type gets its construction.
constexpr std::array<DialConstruction, 26> MakeTable() {
  std::array<DialConstruction, 26> t{};
  t['h' - 'a'] = &DrawPlanarDial;
  t['i' - 'a'] = &DrawPlanarDial;
  t['k' - 'a'] = &DrawHorizontalAltitudeDial;
  t['v' - 'a'] = &DrawPlanarDial;
  t['z' - 'a'] = &DrawShepherdsDial;
  return t;
}

constexpr std::array<DialConstruction, 26> kConstructions = MakeTable();

bool WriteShepherdsDialPlot(HpglWriter& writer, const DrawingView&, const DialSettings& s) {
  return WriteAltitudeDialHpgl(writer, s, true);
}

bool WriteHorizontalAltitudeDialPlot(HpglWriter& writer, const DrawingView&, const DialSettings& s) {
  return WriteAltitudeDialHpgl(writer, s, false);
}

// The plot-file twin of the construction table.
constexpr std::array<DialPlotRoutine, 26> MakePlotTable() {
  std::array<DialPlotRoutine, 26> t{};
  t['k' - 'a'] = &WriteHorizontalAltitudeDialPlot;
  t['z' - 'a'] = &WriteShepherdsDialPlot;
  return t;
}

constexpr std::array<DialPlotRoutine, 26> kPlotRoutines = MakePlotTable();

// Letters whose entry serves only one of their kinds.
bool KindConstructed(const DialSettings& s) { return s.DialTypeCode != 'z' || s.CylinderKind == 0; }

size_t IndexOf(char letter) { return static_cast<size_t>(letter - 'a'); }

}  // namespace

DialConstruction ConstructionFor(char letter) {
  if (letter < 'a' || letter > 'z') return nullptr;
  return kConstructions[IndexOf(letter)];
}

DialConstruction ConstructionFor(const DialSettings& s) {
  return KindConstructed(s) ? ConstructionFor(s.DialTypeCode) : nullptr;
}

bool ConstructDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  const DialConstruction c = ConstructionFor(s);
  if (!c) return false;
  c(surface, onScreen, view, s);
  return true;
}

DialPlotRoutine PlotRoutineFor(const DialSettings& s) {
  const char letter = s.DialTypeCode;
  if (letter < 'a' || letter > 'z' || !KindConstructed(s)) return nullptr;
  return kPlotRoutines[IndexOf(letter)];
}

bool WriteDialPlot(HpglWriter& writer, const DrawingView& view, const DialSettings& s) {
  const DialPlotRoutine r = PlotRoutineFor(s);
  return r && r(writer, view, s);
}

std::string ConstructionCaption(const DialSettings& s) {
  const char t = s.DialTypeCode;
  std::string name;
  if (s.UmbrellaMode && (t == 'h' || t == 'v' || t == 'i')) name = Title(4);
  else if (t == 'v') name = Title(5);
  else if (t == 'h') name = Title(6);
  else if (t == 'i') name = Title(7);
  else if (t == 'z' && s.CylinderKind == 0) name = Title(9) + Title(15);
  else if (t == 'k') name = Title(28);
  // A type without a construction says so instead of a heading that names nothing.
  if (!ConstructionFor(s)) return NotConstructedYetText(s);
  return Title(3) + name;
}

std::string NoConstructionMessage() {
  return Bilingual("Für diesen Sonnenuhrtyp gibt es noch keine Konstruktion.\n\rEs gibt nichts zu drucken oder zu speichern.",
                   "There is no construction for this type of sundial yet.\n\rThere is nothing to print or to save.");
}

bool DialTypeItemConstructed(int item) {
  if (item == kUmbrellaItem) return true;
  const char letter = DialTypeLetterOfItem(item);
  return letter != 0 && ConstructionFor(letter) != nullptr;
}

namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string DialTypeItemName(int item) {
  if (item < 0 || item >= kDialTypeItems) return {};
  return Trimmed(TextWithoutAccelerator(183 + item));
}

std::string NotConstructedYetText(const DialSettings& s) {
  const int item = DialTypeItemOf(s);
  std::string name = DialTypeItemName(item);
  if (s.DialTypeCode == 'z' && s.CylinderKind > 0 && s.CylinderKind <= 2)
    name = TextWithoutAccelerator(340 + s.CylinderKind);
  if (name.empty()) name = Bilingual("Dieser Sonnenuhrtyp", "This type of sundial");
  return name + Bilingual(" – noch keine Konstruktion", " – no construction yet");
}

std::string ConstructedDialTypesSentence() {
  std::string names;
  for (int item = 0; item < kDialTypeItems; ++item) {
    if (!DialTypeItemConstructed(item)) continue;
    std::string name = DialTypeItemName(item);
    if (DialTypeLetterOfItem(item) == 'z') name = Trimmed(Title(9) + Title(15));
    if (!names.empty()) names += ", ";
    names += name;
  }
  return std::string(Bilingual("Gezeichnet, gedruckt und gespeichert werden heute: ",
                               "Drawn, printed and saved today: ")) +
         names +
         Bilingual(". Die übrigen Sonnenuhrtypen lassen sich schon auswählen und einstellen; ihre Konstruktion folgt.",
                   ". The other types of sundial can already be chosen and set up; their construction follows.");
}

bool TemporalHoursChosen(const DialSettings& s) {
  return s.DialTypeCode == 'k' ? s.TemporalHourLines : s.TemporalHours;
}

}  // namespace skiagraf

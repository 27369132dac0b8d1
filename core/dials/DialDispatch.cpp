#include "dials/DialDispatch.h"

#include "dials/DialPlotFile.h"
#include "dials/common/DialText.h"
#include "dials/ham/HamDial.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// The first entry of a letter outside the umbrella: the entry of the list item.
const DialTypeEntry* FirstEntryOf(char letter) {
  if (letter == 0) return nullptr;
  for (const DialTypeEntry& e : DialTypes())
    if (e.letter == letter && e.subKind != DialSubKind::UmbrellaOrientation) return &e;
  return nullptr;
}

// The heading of an entry: its title, and the sub-kind's title after it.
std::string EntryTitle(const DialTypeEntry& e) {
  std::string name = e.captionTitle ? Title(e.captionTitle) : std::string();
  if (e.captionTitle2) name += Title(e.captionTitle2);
  return name;
}

}  // namespace

DialConstruction ConstructionFor(char letter) {
  const DialTypeEntry* e = FirstEntryOf(letter);
  return e ? e->construct : nullptr;
}

DialConstruction ConstructionFor(const DialSettings& s) {
  const DialTypeEntry* e = FindDialType(s);
  return e ? e->construct : nullptr;
}

bool ConstructDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  const DialConstruction c = ConstructionFor(s);
  if (c) c(surface, onScreen, view, s);
  // The ham-dial aid goes over whatever the record's type draws.
  if (view.ham) DrawHamAid(surface, onScreen, view, s);
  return c || view.ham;
}

DialPlotRoutine PlotRoutineFor(const DialSettings& s) {
  const DialTypeEntry* e = FindDialType(s);
  return e ? e->plot : nullptr;
}

bool WriteDialPlot(HpglWriter& writer, const DrawingView& view, const DialSettings& s) {
  const DialPlotRoutine r = PlotRoutineFor(s);
  if (!r) return false;
  DialPlotRequest request;
  request.view = view;
  return r(writer, s, request, nullptr);
}

std::string ConstructionCaption(const DialSettings& s) {
  const DialTypeEntry* e = FindDialType(s);
  // A type without a construction says so instead of a heading that names nothing.
  if (!e || !e->Constructed()) return NotConstructedYetText(s);
  const std::string heading = Title(3), name = EntryTitle(*e);
  // The English heading ends on its article without a blank; most names bring their
  // own (" Vertical Sundial", "n Inclining Sundial"), a name such as "Bifilar Sundial"
  // needs one.
  const bool blank = !heading.empty() && !name.empty() && heading.back() != ' ' && name[0] >= 'A' && name[0] <= 'Z';
  return heading + (blank ? " " : "") + name;
}

std::string NoConstructionMessage() {
  return Bilingual("Für diesen Sonnenuhrtyp gibt es noch keine Konstruktion.\n\rEs gibt nichts zu drucken oder zu speichern.",
                   "There is no construction for this type of sundial yet.\n\rThere is nothing to print or to save.");
}

bool DialTypeItemConstructed(int item) {
  for (const DialTypeEntry& e : DialTypes())
    if (e.listItem == item && e.Constructed()) return true;
  return false;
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
  return Trimmed(TextWithoutAccelerator(DialTypeItemTextNumber(item)));
}

std::string NotConstructedYetText(const DialSettings& s) {
  const int item = DialTypeItemOf(s);
  std::string name = DialTypeItemName(item);
  // A sub-kind that its list item does not name on its own.
  const DialTypeEntry* e = FindDialType(s);
  if (e && e->kindText && e->subKind != DialSubKind::UmbrellaOrientation && e->kind > 0)
    name = TextWithoutAccelerator(e->kindText);
  if (name.empty()) name = Bilingual("Dieser Sonnenuhrtyp", "This type of sundial");
  return name + Bilingual(" – noch keine Konstruktion", " – no construction yet");
}

std::string ConstructedDialTypesSentence() {
  std::string names;
  for (int item = 0; item < kDialTypeItems; ++item) {
    if (!DialTypeItemConstructed(item)) continue;
    std::string name = DialTypeItemName(item);
    // A list item of several kinds of which only some are drawn names those kinds.
    const DialTypeEntry* first = DialTypeOfItem(item);
    if (first && first->subKind != DialSubKind::None && first->subKind != DialSubKind::UmbrellaOrientation) {
      name.clear();
      for (const DialTypeEntry& e : DialTypes()) {
        if (e.listItem != item || !e.Constructed()) continue;
        if (!name.empty()) name += ", ";
        name += Trimmed(EntryTitle(e));
      }
    }
    if (!names.empty()) names += ", ";
    names += name;
  }
  return std::string(Bilingual("Gezeichnet, gedruckt und gespeichert werden heute: ",
                               "Drawn, printed and saved today: ")) +
         names +
         Bilingual(". Die übrigen Sonnenuhrtypen lassen sich schon auswählen und einstellen; ihre Konstruktion folgt.",
                   ". The other types of sundial can already be chosen and set up; their construction follows.");
}

}  // namespace skiagraf

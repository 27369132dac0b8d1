/*
 * Holds the main menu as one table in menu order and looks up a menu caption by entry name. Each
 * entry carries its nesting level, whether it opens a sub-menu, its key, whether a separator comes
 * before it, and the conventional key. The captions arrive as a separate list in the current
 * language. An entry and its caption are joined only by their common position, so the table and
 * the caption list must keep the same order and length.
 */
#include "MenuLayout.h"

#include <string_view>

#include "text/Texts.h"

namespace skiagraf::gui {

const std::vector<MenuEntry>& MainMenuLayout() {
  // Built once on the first call as a function-local static, then returned by reference for the
  // rest of the run.
  static const std::vector<MenuEntry> layout = {
      {"Datei", 0, true, ""},
      {"Sonnenuhrerstellen", 1, false, "Alt+F1"},
      {"Fensterschliessen", 1, false, "Alt+F3"},
      {"Druckereinrichten", 1, false, "", true},
      {"Drucken", 1, false, "F3", false, "Ctrl+P"},
      {"Fensterausdrucken", 1, false, ""},
      {"Beenden", 1, false, "Alt+X", true, "Ctrl+Q"},
      {"Optionen", 0, true, ""},
      {"Lage", 1, false, "F5"},
      {"AuswahlTyp", 1, false, "F6"},
      {"Parameter", 1, false, "F7"},
      {"Standardwerte", 1, false, "", true},
      {"SpeichernINI", 1, false, "Alt+F2", false, "Ctrl+S"},
      // Alt+F4 closes the window on every Linux desktop before the program sees it.
      {"LadenINI", 1, false, "Ctrl+R"},
      {"Sonnenuhrdatenspeichern", 1, false, "F2", true, "Ctrl+Shift+S"},
      {"Sonnenuhrdatenladen", 1, false, "F4", false, "Ctrl+O"},
      {"Zeichnung", 0, true, ""},
      {"Zeichnungerstellen", 1, false, "F8"},
      {"Bildschirmanzeige", 1, true, "", true},
      {"DINA4", 2, false, ""},
      {"DINA3", 2, false, ""},
      {"Farbpalette", 1, false, "Alt+F8", true},
      {"Berechnungen", 0, true, ""},
      {"AufUntergang", 1, false, "F9"},
      {"Sonnenstand", 1, false, "F10"},
      {"ZeitFuerSonnenstand", 1, false, "F11"},
      {"Zeitgleichung", 1, false, "F12"},
      {"Tabellen", 1, true, "", true},
      {"TabAufUntergang", 2, false, "Alt+F9"},
      {"TabZeitgleichung", 2, false, "Alt+F12"},
      {"TabDeklination", 2, false, "Alt+F10"},
      {"TabMittag", 2, false, "Alt+F11"},
      {"GraphZeitgleichung", 1, false, "Ctrl+F12"},
      {"SonnenstandGraph", 1, true, ""},
      {"GraphRechteckig", 2, false, "Ctrl+F10"},
      {"GraphPolar", 2, false, "Ctrl+F11"},
      {"Hilfe", 0, true, ""},
      {"HilfeIndex", 1, false, "F1"},
      // The wizard's short-cut belongs to the Datei entry; one key, one command.
      {"HilfeSonnenuhrerstellen", 1, false, ""},
      {"Expertenmode", 1, false, "Ctrl+Alt+X", true},
      {"Sprache", 1, true, ""},
      {"Deutsch", 2, false, "Ctrl+D"},
      {"English", 2, false, "Ctrl+E"},
      {"Hinweise", 1, false, ""},
      {"About", 1, false, "", true},
  };
  return layout;
}

std::vector<std::string> MainMenuCaptions(Language language) { return MenuCaptions(language); }

}  // namespace skiagraf::gui

namespace skiagraf::gui {

std::string MenuCaption(const char* name) {
  const auto& layout = MainMenuLayout();
  // The caption list is built anew on each call, in the language current at that moment, so a
  // language switch is seen by the next lookup.
  const std::vector<std::string> captions = MainMenuCaptions(CurrentLanguage());
  // The first entry whose name matches exactly gives the index. For "Drucken", the fifth entry,
  // that is index 4, so caption 4 is returned.
  for (size_t i = 0; i < layout.size(); ++i)
    if (std::string_view(layout[i].name) == name)
      return captions[i];
  // A name that matches no entry yields an empty caption.
  return {};
}

}  // namespace skiagraf::gui

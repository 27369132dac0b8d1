/*
 * Maps caption kinds and message numbers to German or English strings, with overloads that use the
 * current language, and turns captions into titles. Captions come from a local table of ten pairs,
 * and messages from the shared message data. Out-of-range keys give empty strings.
 */
#include <array>

#include "text/MessageData.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

struct CaptionPair { const char* german; const char* english; };

constexpr std::array<CaptionPair, 10> kCaptions = {{
    {"Skiagraf - Achtung!", "Skiagraf - Attention!"},
    {"Skiagraf - Warnung!", "Skiagraf - Warning!"},
    {"Skiagraf - Fehler!", "Skiagraf - Error!"},
    {"Skiagraf - Information!", "Skiagraf - Information!"},
    {"Skiagraf - Problem!", "Skiagraf - Problem!"},
    {"Skiagraf - Was nun?", "Skiagraf - Question"},
    {"Skiagraf - Zeichnung als Datei speichern", "Skiagraf - Save as Graphics File"},
    {"Skiagraf - Konstruktionsdaten speichern", "Skiagraf - Save Construction Data"},
    {"Skiagraf - Konstruktionsdaten laden", "Skiagraf - Load Construction Data"},
    {"Skiagraf - Tabelle speichern", "Skiagraf - Save Table"},
}};

}  // namespace

std::string Caption(CaptionKind kind, Language language) {
  // CaptionKind counts from 1, so kind 1 reads the first pair; kinds 0 and 11 give an empty
  // string.
  int index = static_cast<int>(kind) - 1;
  if (index < 0 || index >= static_cast<int>(kCaptions.size())) return {};
  const auto& pair = kCaptions[static_cast<size_t>(index)];
  // Any language other than English reads the German text.
  return language == Language::English ? pair.english : pair.german;
}

std::string Caption(CaptionKind kind) { return Caption(kind, CurrentLanguage()); }

std::string Message(int n, Language language) {
  // Message numbers start at 0, unlike caption kinds.
  if (n < 0 || n >= static_cast<int>(std::size(text_data::kMessages))) return {};
  const auto& pair = text_data::kMessages[n];
  return language == Language::English ? pair.english : pair.german;
}

std::string Message(int n) { return Message(n, CurrentLanguage()); }

// The two messages are joined by "\n\r", newline before carriage return, both in the current
// language.
std::string TwoMessages(int m1, int m2) { return Message(m1) + "\n\r" + Message(m2); }

// Drops accelerator marks and colons: "&Save:" becomes "Save".
std::string CaptionToTitle(std::string_view caption) {
  std::string out;
  out.reserve(caption.size());
  for (char c : caption) {
    if (c != '&' && c != ':') out += c;
  }
  return out;
}

}  // namespace skiagraf

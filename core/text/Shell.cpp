/*
 * Serves the shell's fixed texts in a given or the current language: menu captions with their
 * nesting depth, dial labels, zodiac names and symbols, notes, colour legend rows, shell captions
 * and picture captions. Each accessor indexes a table of the shell data and returns an empty value
 * when the index is out of range. MenuCaptions and MenuCaptionDepth use the same index, so a
 * caption and its depth pair up by position.
 */
#include "text/ShellData.h"
#include "text/Texts.h"

#include <iterator>

namespace skiagraf {

std::vector<std::string> MenuCaptions(Language language) {
  std::vector<std::string> list;
  list.reserve(text_data::kMenuCaptionCount);
  for (const auto& entry : text_data::kMenuCaptions) list.push_back(entry.caption.In(language));
  return list;
}

std::vector<std::string> MenuCaptions() { return MenuCaptions(CurrentLanguage()); }

// -1 marks an index outside the menu.
int MenuCaptionDepth(int index) {
  if (index < 0 || index >= text_data::kMenuCaptionCount) return -1;
  return text_data::kMenuCaptions[index].depth;
}

std::string DialDataLabel(DialLabel label, Language language) {
  const int index = static_cast<int>(label);
  if (index < 0 || index >= text_data::kDialLabelCount) return {};
  return text_data::kDialLabels[index].In(language);
}

std::string DialDataLabel(DialLabel label) { return DialDataLabel(label, CurrentLanguage()); }

std::string ZodiacName(int sign, Language language) {
  if (sign < 0 || sign >= 12) return {};
  return text_data::kZodiacNames[sign].In(language);
}

std::string ZodiacName(int sign) { return ZodiacName(sign, CurrentLanguage()); }

std::string NoteText(int n, Language language) {
  if (n < 0 || n >= text_data::kNoteCount) return {};
  return text_data::kNotes[n].In(language);
}

std::string NoteText(int n) { return NoteText(n, CurrentLanguage()); }

// Rows are 1-based, so row 1 reads entry 0; an out-of-range row gives a default LegendRow.
LegendRow ColourLegendRow(int row, Language language) {
  if (row < 1 || row > text_data::kLegendRowCount) return {};
  const auto& entry = text_data::kLegend[row - 1];
  return {entry.pen, entry.meaning.In(language)};
}

// Always returns twelve rows, offset + 1 to offset + 12: offset 24 gives rows 25 to 36. Rows past
// the table come back empty.
std::vector<LegendRow> ColourLegend(int offset, Language language) {
  std::vector<LegendRow> rows;
  for (int row = offset + 1; row <= offset + 12; ++row) rows.push_back(ColourLegendRow(row, language));
  return rows;
}

std::vector<LegendRow> ColourLegend(int offset) { return ColourLegend(offset, CurrentLanguage()); }

std::string ColourLegendTitle(int title, Language language) {
  return std::string(text_data::kLegendTitlePrefix.In(language)) + Title(title, language);
}

std::string ColourLegendTitle(int title) { return ColourLegendTitle(title, CurrentLanguage()); }

// Keeps the shell text table and kShellTextCount the same length at compile time.
static_assert(std::size(text_data::kShellTexts) == kShellTextCount);

std::string ShellCaption(ShellText text, Language language) {
  const int index = static_cast<int>(text);
  if (index < 0 || index >= kShellTextCount) return {};
  return text_data::kShellTexts[index].In(language);
}

std::string ShellCaption(ShellText text) { return ShellCaption(text, CurrentLanguage()); }

// Linear search, so the picture table needs no order; the first match wins, and an unknown number
// gives an empty string.
std::string PictureCaption(int number, Language language) {
  for (const auto& entry : text_data::kPictureCaptions)
    if (entry.number == number) return entry.caption.In(language);
  return {};
}

std::string ZodiacSymbol(int sign) {
  if (sign < 0 || sign >= 12) return {};
  // Every sign maps into 0x2648..0x2653, which is above 0x7FF and below 0x10000, so the three-byte
  // form fits: sign 0 gives the bytes E2 99 88.
  const unsigned code = 0x2648u + static_cast<unsigned>(sign);  // three bytes in UTF-8
  std::string out;
  out += static_cast<char>(0xE0u | (code >> 12));
  out += static_cast<char>(0x80u | ((code >> 6) & 0x3Fu));
  out += static_cast<char>(0x80u | (code & 0x3Fu));
  return out;
}

}  // namespace skiagraf

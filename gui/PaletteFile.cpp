/*
 * Saves the pen colours of a palette into the "[Farben]" section of an existing settings file and
 * loads them back. Both directions read the file into lines and find the section header. They then
 * treat the lines after it as the colours, one decimal number each, stopping at "[Zeiten]", at the
 * end of the file or after one line per pen. Failures, rejected lines and a successful save are
 * reported through message boxes of the user interface.
 */
#include "PaletteFile.h"

#include <charconv>
#include <filesystem>
#include <vector>

#include "base/UserInterface.h"
#include "model/TextFile.h"
#include "text/Texts.h"

namespace skiagraf::gui {

namespace {

constexpr const char* kSection = "[Farben]";
constexpr const char* kNextSection = "[Zeiten]";

// Splits the file into lines without their CR LF (or lone LF) ends.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::string text, reason;
  if (!ReadFileBytes(path, text, reason)) return false;
  // A final line break adds no empty line: "a\r\nb\r\n" gives "a" and "b". An empty line inside,
  // as in "a\n\nb", stays as "".
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return true;
}

// Only blanks and tabs count as space; an all-blank line becomes "".
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

bool ParseInt(const std::string& text, long long& value) {
  const std::string t = Trim(text);
  if (t.empty()) return false;
  const char* end = t.data() + t.size();
  auto [ptr, ec] = std::from_chars(t.data(), end, value);
  // The whole trimmed text must be the number. "12x" fails because ptr stops before the end.
  return ec == std::errc() && ptr == end;
}

long FindSection(const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (Trim(lines[i]) == kSection) return static_cast<long>(i);
  return -1;
}

void ShowMissing(const std::string& path) {
  Ui().ShowMessage(Caption(CaptionKind::Error), path + Message(33), MessageIcon::Warning);
}

}  // namespace

bool SavePaletteToIni(const std::string& iniPath, const ColorPalette& palette) {
  std::vector<std::string> lines;
  // Saving needs the file to exist already; a missing or unreadable file is reported and left
  // untouched.
  if (!std::filesystem::exists(iniPath) || !ReadLines(iniPath, lines)) {
    ShowMissing(iniPath);
    return false;
  }
  std::vector<std::string> colours;
  for (ColorRef c : palette.Pens) colours.push_back(std::to_string(c));
  const long head = FindSection(lines);
  if (head < 0) {
    // A file without the section gets it at its end.
    lines.push_back(kSection);
    lines.insert(lines.end(), colours.begin(), colours.end());
  } else {
    auto first = lines.begin() + head + 1;
    auto last = first;
    // At most one line per pen is removed, and never a line from "[Zeiten]" on. With three lines
    // between the two headers, those three go and all pen values are inserted in their place,
    // before "[Zeiten]".
    for (int n = 0; n < ColorPalette::kPens && last != lines.end() && Trim(*last) != kNextSection; ++n) ++last;
    first = lines.erase(first, last);
    lines.insert(first, colours.begin(), colours.end());
  }
  // The file is replaced only when the whole text has been written: a failed save
  // never leaves a damaged settings file.
  std::string text;
  // Every line, the last one included, is written with a CR LF end.
  for (const std::string& line : lines) text += line + "\r\n";
  if (!SaveFileBytes(iniPath, text)) {
    Ui().ShowMessage(Caption(CaptionKind::Error), iniPath + Message(20), MessageIcon::Error);
    return false;
  }
  Ui().ShowMessage(Caption(CaptionKind::Information), Message(71), MessageIcon::Information);
  return true;
}

bool LoadPaletteFromIni(const std::string& iniPath, ColorPalette& palette) {
  std::vector<std::string> lines;
  if (!std::filesystem::exists(iniPath) || !ReadLines(iniPath, lines)) {
    ShowMissing(iniPath);
    return false;
  }
  const long head = FindSection(lines);
  if (head < 0) {
    Ui().ShowMessage(Caption(CaptionKind::Information), Message(30), MessageIcon::Information);
    return false;
  }
  // Works on a copy, so pens without a valid line keep their previous colours and the caller's
  // palette changes only at the end.
  ColorPalette loaded = palette;
  size_t pen = 0;
  for (size_t i = static_cast<size_t>(head) + 1; i < lines.size() && pen < loaded.Pens.size(); ++i) {
    if (Trim(lines[i]) == kNextSection) break;
    long long value = 0;
    // A rejected line (blank, not a number, or outside 0 to 0xFFFFFF) is reported on its own and
    // skipped without using up a pen, so the next valid line fills the same pen. The load still
    // returns true.
    if (!ParseInt(lines[i], value) || value < 0 || value > 0xFFFFFF) {
      Ui().ShowMessage(Caption(CaptionKind::Error), lines[i] + " : " + Message(6), MessageIcon::Error);
      continue;
    }
    loaded.Pens[pen++] = static_cast<ColorRef>(value);
  }
  palette = loaded;
  return true;
}

}  // namespace skiagraf::gui

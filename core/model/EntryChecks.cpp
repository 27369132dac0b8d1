/*
 * Checks the texts of input fields and writes accepted values into settings fields passed by
 * reference. Parsing is kept apart from checking: CleanRealText with ParseRealText, or
 * ParseIntText, turn a text into an optional number, and the Check functions decide what to store,
 * what to show and whether to raise the caller's fault flag. A refused entry leaves its target
 * unchanged, and except when the user answers No in CheckIntRangeRetry it sets the flag and
 * focuses the field. EntryForm lets a window look up fields by name and hands out a scratch field
 * for a name it lacks.
 */
#include "model/EntryChecks.h"

#include <charconv>
#include <cmath>

#include "base/NumberFormat.h"
#include "base/UserInterface.h"
#include "text/Language.h"
#include "text/Texts.h"

namespace skiagraf {

EntryField& EntryForm::Field(std::string_view name) {
  // Find may return nullptr for an unknown name; the scratch field then takes the reads and
  // writes, and its one text is shared by every missing name.
  if (EntryField* f = Find(name)) return *f;
  return scratch_;
}

// Never returns nullptr: operator[] creates an empty field for an unknown name.
EntryField* TextEntryForm::Find(std::string_view name) { return &(*this)[name]; }

TextEntry& TextEntryForm::operator[](std::string_view name) {
  // The transparent comparator lets the lookup use the string_view directly; a string is built
  // only when a new field is inserted.
  auto it = fields_.find(name);
  if (it == fields_.end()) it = fields_.emplace(std::string(name), TextEntry{}).first;
  return it->second;
}

std::string CleanRealText(std::string_view text) {
  std::string cleaned;
  for (char c : text) {
    if (c == ',') c = '.';
    // Signs and dots are kept wherever they stand: "1,5 mm" becomes "1.5", while "1-2" stays "1-2"
    // and later fails to parse.
    if (c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9')) cleaned += c;
  }
  return cleaned;
}

std::optional<double> ParseRealText(std::string_view text) {
  std::string cleaned = CleanRealText(text);
  // std::from_chars accepts a leading minus but not a plus, so one plus is removed here; "+3.5"
  // parses, "++3" does not.
  if (!cleaned.empty() && cleaned.front() == '+') cleaned.erase(cleaned.begin());
  if (cleaned.empty()) return std::nullopt;
  double value = 0.0;
  const char* end = cleaned.data() + cleaned.size();
  auto [ptr, ec] = std::from_chars(cleaned.data(), end, value);
  // The whole cleaned text must be consumed, so "3.5.1" is refused although it starts with a
  // number.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long> ParseIntText(std::string_view text) {
  // Only blanks are trimmed, not tabs; a blank inside, as in "4 2", stops the parse early and
  // makes it fail.
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return std::nullopt;
  const size_t b = text.find_last_not_of(' ');
  std::string_view t = text.substr(a, b - a + 1);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  long value = 0;
  const char* end = t.data() + t.size();
  auto [ptr, ec] = std::from_chars(t.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string EntryName(std::string_view caption) { return CaptionToTitle(caption); }

namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

std::string RetryQuestion() {
  return CurrentLanguage() == Language::English ? "     Enter again?" : "     Nochmals eingeben?";
}

void Refuse(EntryField& field, bool& fault) {
  fault = true;
  field.Focus();
}

}  // namespace

std::string RealRangeText(std::string_view name, std::string_view cleaned, double min, double max) {
  return std::string(name) + "=" + std::string(cleaned) + "\r\n" + Message(13) + " [" + FormatReal(min, 8, 2) +
         ", ...," + FormatReal(max, 7, 1) + "] !";
}

std::string IntRangeText(std::string_view name, std::string_view text, long min, long max) {
  return std::string(name) + "=" + std::string(text) + Message(13) + " [" + std::to_string(min) + ".." +
         std::to_string(max) + "] !";
}

bool CheckRealRange(EntryField& field, std::string_view name, double& target, double max, double min,
                    bool& fault) {
  // The range message quotes this cleaned text rather than the text as typed.
  const std::string cleaned = CleanRealText(field.Text());
  const std::optional<double> value = ParseRealText(cleaned);
  if (!value) {
    // The stored value is left as it was: a text that is no number never reaches
    // the settings.
    Ui().ShowMessage(Caption(CaptionKind::Problem), Message(4), MessageIcon::Warning);
    field.SetText(FormatReal(target, 8, 2));
    Refuse(field, fault);
    return false;
  }
  // An untouched field keeps the exact stored value but still goes through the range test: a
  // stored 25.4589 shown as "25.46" is compared as 25.4589.
  const double typed = field.Untouched() ? target : *value;
  if (typed > max || typed < min) {
    Ui().ShowMessage(Caption(CaptionKind::Problem), RealRangeText(name, cleaned, min, max), MessageIcon::Warning);
    Refuse(field, fault);
    return false;
  }
  target = typed;
  return true;
}

bool CheckReal(EntryField& field, double& target, bool& fault) {
  const std::string text = field.Text();
  if (IsBlank(text)) {
    // A blank field is no fault; it is refilled with the stored value, which stays unchanged.
    field.SetText(FormatReal(target, 7, 2));
    return true;
  }
  const std::optional<double> value = ParseRealText(text);
  if (!value) {
    Ui().ShowMessage(Caption(CaptionKind::Problem), Message(4), MessageIcon::Warning);
    // Unlike in CheckRealRange, the refused text is cleared instead of refilled with the stored
    // value.
    field.SetText("");
    Refuse(field, fault);
    return false;
  }
  if (!field.Untouched()) target = *value;
  return true;
}

namespace {

// Shared part of the two integer checks: 1 stored, 0 empty (restored), -1 refused.
int ReadInt(EntryField& field, long min, long max, int& target) {
  const std::string text = field.Text();
  if (IsBlank(text)) {
    field.SetText(std::to_string(target));
    return 0;
  }
  const std::optional<long> value = ParseIntText(text);
  // Out of range is treated like no number; the narrowing to int happens only after the range
  // test, so it is exact while min and max fit an int.
  if (!value || *value < min || *value > max) return -1;
  target = static_cast<int>(*value);
  return 1;
}

}  // namespace

bool CheckIntRange(EntryField& field, long min, long max, std::string_view name, int& target, bool& fault) {
  const std::string text = field.Text();
  const int read = ReadInt(field, min, max, target);
  if (read >= 0) return true;
  // The answer is not looked at: OK and Cancel both end in a fault.
  Ui().Ask(Caption(CaptionKind::Problem), IntRangeText(name, text, min, max), QuestionButtons::OkCancel,
           MessageIcon::Warning);
  Refuse(field, fault);
  return false;
}

bool CheckIntRangeRetry(EntryField& field, long min, long max, std::string_view name, int& target,
                        bool& fault) {
  const std::string text = field.Text();
  const int read = ReadInt(field, min, max, target);
  if (read >= 0) return true;
  const Answer answer = Ui().Ask(Caption(CaptionKind::Problem),
                                 IntRangeText(name, text, min, max) + "\n\r" + RetryQuestion(),
                                 QuestionButtons::YesNo, MessageIcon::Question);
  if (answer == Answer::Yes) {
    Refuse(field, fault);
  } else {
    // Clears the shared flag outright, so a fault set by an earlier check on the same flag is
    // dropped too; the function still returns false and the target keeps its value.
    fault = false;
  }
  return false;
}

}  // namespace skiagraf

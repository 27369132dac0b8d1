/*
 * Looks up fixed texts by catalogue number in the current or a given language, and offers helpers
 * that count and cut UTF-8 text by characters instead of bytes. A language offset is added to the
 * number; StoredText splits the full number into a language and an entry of the sorted catalogue,
 * falling back to a table of English-only numbers. Every returned text is cut to 255 characters,
 * and unknown numbers give empty strings.
 */
#include <algorithm>
#include <iterator>

#include "text/CatalogueData.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// The longest text a caption may carry.
constexpr int kMaxTextLength = 255;

// A byte of the form 10xxxxxx continues a UTF-8 character; every other byte starts one.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Text stored under a full catalogue number: 1..981 German, 2001..2981 English,
// and the English-only numbers beyond.
const char* StoredText(int fullNumber) {
  using text_data::kCatalogue;
  // Numbers above 2000 select the English text of entry number - 2000: 2015 reads the English side
  // of entry 15.
  const bool english = fullNumber > 2000;
  const int number = english ? fullNumber - 2000 : fullNumber;
  // Binary search, so kCatalogue must stay sorted by number.
  auto it = std::lower_bound(std::begin(kCatalogue), std::end(kCatalogue), number,
                             [](const text_data::CatalogueEntry& e, int n) { return e.number < n; });
  if (it != std::end(kCatalogue) && it->number == number) {
    return english ? it->text.english : it->text.german;
  }
  // Searched only when the catalogue has no such entry, and matched against the full number.
  for (const auto& e : text_data::kEnglishOnly) {
    if (e.number == fullNumber) return e.english;
  }
  return nullptr;
}

}  // namespace

// Counts starting bytes: "Größe" is 7 bytes but 5 characters.
int CharacterCount(std::string_view text) {
  int count = 0;
  for (char c : text) {
    if (!IsContinuationByte(c)) ++count;
  }
  return count;
}

// Keeps characters first to last, 1-based and inclusive; continuation bytes follow their leading
// byte, so no character is split. A first below 1 becomes 1, and a last below first gives an empty
// string; "aéb" with 2..2 gives the two bytes of "é".
std::string CharacterSlice(std::string_view text, int first, int last) {
  if (first < 1) first = 1;
  std::string out;
  int position = 0;  // 1-based position of the character the current byte belongs to
  for (char c : text) {
    if (!IsContinuationByte(c)) ++position;
    if (position > last) break;
    if (position >= first) out += c;
  }
  return out;
}

std::string FirstCharacters(std::string_view text, int count) { return CharacterSlice(text, 1, count); }

std::string CatalogueText(int number, Language language) {
  const char* text = StoredText(number + CatalogueOffset(language));
  if (text == nullptr) return {};
  // The 255 limit counts characters, so a text may exceed 255 bytes.
  return FirstCharacters(text, kMaxTextLength);
}

std::string CatalogueText(int number) { return CatalogueText(number, CurrentLanguage()); }

std::string TextWithoutAccelerator(int number, Language language) {
  std::string text = CatalogueText(number, language);
  // Removes every ampersand, including doubled ones.
  text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
  return text;
}

std::string TextWithoutAccelerator(int number) { return TextWithoutAccelerator(number, CurrentLanguage()); }

std::vector<std::string> CatalogueList(int first, int count, Language language) {
  std::vector<std::string> list;
  // A missing number still gives an empty string, so list position i always holds number first +
  // i; a count of 0 or less gives an empty list.
  for (int n = first; n < first + count; ++n) list.push_back(CatalogueText(n, language));
  return list;
}

std::vector<std::string> CatalogueList(int first, int count) {
  return CatalogueList(first, count, CurrentLanguage());
}

}  // namespace skiagraf

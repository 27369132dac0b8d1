/*
 * Maps a zodiac sign index to the label of the date it starts on: the German column for plot
 * files, otherwise a choice between the two columns.
 */
#include "dials/common/Zodiac.h"

#include <array>

#include "dials/common/DialText.h"

namespace skiagraf {

std::string ZodiacStartLabel(int sign, bool plotFile) {
  static constexpr std::array<std::array<const char*, 2>, 12> kStarts = {{
      {"(21.Mar -)", "(21.Mar -)"}, {"(20.Apr -)", "(20.Apr -)"}, {"(21.Mai -)", "(21.May -)"},
      {"(21.Jun -)", "(21.Jun -)"}, {"(22.Jul -)", "(22.Jul -)"}, {"(23.Aug -)", "(23.Aug -)"},
      {"(22.Sep -)", "(22.Sep -)"}, {"(23.Okt -)", "(23.Oct -)"}, {"(22.Nov -)", "(22.Nov -)"},
      {"(22.Dez -)", "(22.Dec -)"}, {"(20.Jan -)", "(20.Jan -)"}, {"(19.Feb -)", "(19.Feb -)"},
  }};
  // The double modulo wraps any int into 0..11, so -1 gives sign 11 and 13 gives sign 1.
  const auto& s = kStarts[static_cast<size_t>(((sign % 12) + 12) % 12)];
  return plotFile ? s[0] : Bilingual(s[0], s[1]);
}

}  // namespace skiagraf

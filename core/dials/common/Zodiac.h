#pragma once

#include <string>

namespace skiagraf {

// "(21.Mar -)": the date the zodiac sign 0..11 (from the Ram on) begins, for the
// legends of the dials. The plot file writes the fixed German labels; the screen and
// the printer write them in the current language. Symbols and names of the signs are
// ZodiacSymbol and ZodiacName (text/Texts.h).
std::string ZodiacStartLabel(int sign, bool plotFile);

}  // namespace skiagraf

#pragma once

// Options of the Habermel altitude dials: which of the two, and the disc's diameter or
// the pin's length (the other follows). They change the design that ReadDialDesign read.

#include <ostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "model/DialSettings.h"

namespace skiagraf::cli {

// Applies the options to the design; false (with "<command>: <reason>" on `err`) for
// a value out of range.
bool ApplyHabermelOptions(const Options& options, const std::string& command, std::ostream& err, DialSettings& s);

const std::vector<std::string>& HabermelValued();
std::string HabermelHelp();

}  // namespace skiagraf::cli

#pragma once

// Options of the two-position (biazimuthal) dial: the face of position A, the site and
// face of position B, whose time the dial shows, the drawing scale and the mean-time
// lines. They change the design that ReadDialDesign read.

#include <ostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "model/DialSettings.h"

namespace skiagraf::cli {

// Applies the options to the design; false (with "<command>: <reason>" on `err`) for
// a value out of range.
bool ApplyBiazimuthalOptions(const Options& options, const std::string& command, std::ostream& err, DialSettings& s);

const std::vector<std::string>& BiazimuthalValued();
const std::vector<std::string>& BiazimuthalFlags();
std::string BiazimuthalHelp();

}  // namespace skiagraf::cli

#pragma once

// Options of the ring dial. They change the design that ReadDialDesign read.

#include <ostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "model/DialSettings.h"

namespace skiagraf::cli {

// Applies the options to the design; false (with "<command>: <reason>" on `err`) for
// a value out of range.
bool ApplyRingOptions(const Options& options, const std::string& command, std::ostream& err, DialSettings& s);

const std::vector<std::string>& RingValued();
std::string RingHelp();

}  // namespace skiagraf::cli

#pragma once

// The ham-dial aid on the command line: --ham draws it over the design as the drawing
// window's ham mode does, --ham-equinox E sets the circle angle of its equinox point.

#include <optional>
#include <ostream>
#include <string>

#include "cli/Cli.h"
#include "dials/ham/HamDial.h"

namespace skiagraf::cli {

// The aid the options ask for; std::nullopt without --ham. `ok` turns false (with a
// message on `err`) for a bad --ham-equinox.
std::optional<HamAid> HamAidOption(const Options& options, const std::string& command, std::ostream& err, bool& ok);

}  // namespace skiagraf::cli

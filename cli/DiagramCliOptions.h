#pragma once

// Options of the diagrams, shared by "diagram" and "print --diagram".

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "diagrams/Diagrams.h"
#include "plot/PlotSave.h"

namespace skiagraf::cli {

struct DiagramRequest {
  DiagramKind kind = DiagramKind::EquationOfTime;
  DialSettings settings;
  EotPlotOptions plot;
  DiagramProfile profile;
};

const std::vector<std::string>& DiagramValued();
const std::vector<std::string>& DiagramFlags();
std::string DiagramOptionsHelp();

// The design (ReadDialDesign) with the diagram options over it; on refused input
// "<command>: <reason>" on `err` and nothing.
std::optional<DiagramRequest> ReadDiagramRequest(const Options& options, const std::string& command,
                                                 std::ostream& err);

PlotConstruction DiagramPlotConstruction(const DiagramRequest& r);

}  // namespace skiagraf::cli

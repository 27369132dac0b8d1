#pragma once

#include <QPageLayout>
#include <string>

#include "ConstructionPrint.h"
#include "diagrams/Diagrams.h"

namespace skiagraf::gui {

// The printed page of a diagram of the tables window (equation-of-time graph,
// rectangular or polar sun-path diagram), on any paged device of Qt GUI: the window's
// printer and skiagraf-cli's PDF share it. The drawing keeps its own copies of the
// settings and the profile.
// The diagrams are printed on a landscape page: the azimuth axis and the year are wide,
// and the sun-path title is one long line; on a portrait page both run off the paper.
constexpr QPageLayout::Orientation kDiagramPageOrientation = QPageLayout::Landscape;

PageDrawing DiagramPageDrawing(DiagramKind kind, const DialSettings& s, const DiagramProfile& profile);

// The diagram printed into the PDF file `path` on a landscape A4 page, as the window
// prints it, replacing the file only with a complete PDF. Failures are reported
// through Ui(); true when it was written.
bool PrintDiagramPdf(const std::string& path, DiagramKind kind, const DialSettings& s,
                     const DiagramProfile& profile);

}  // namespace skiagraf::gui

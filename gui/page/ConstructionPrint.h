#pragma once

#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "PdfOutput.h"
#include "dials/planar/HourLineAngles.h"
#include "dials/planar/PlanarDial.h"
#include "model/DialSettings.h"

class QPainter;
class QPagedPaintDevice;

namespace skiagraf::gui {

// The printed pages of the drawing window, on any paged device of Qt GUI (the
// window's printer, or a PDF writer for skiagraf-cli): the construction at true size
// on a landscape page (1 mm of the dial = 1 mm on paper), the hour-line angles table
// as a page and the information text as a listing. Each routine takes what it needs
// as parameters, so that the drawing window, the save panel and skiagraf-cli share
// them; the printer and its dialogs stay with the window.

// Sets the painter's transform so that one unit is 0.1 mm on the device, with the
// origin `leftMm`, `topMm` millimetres from the device's top-left corner. A
// PainterSurface on that painter draws the printer page.
void PrintPageTransform(QPainter& painter, double leftMm, double topMm);

// The page of a construction in tenths of a millimetre: its origin on the paper and
// its usable size, from the offsets 70 (left) and 50 (top), the limits 2800 x 2000
// and the printable area the device reports.
struct PrintPage {
  double leftMm = 7, topMm = 5;  // origin of the page on the paper
  double width = 2800, height = 2000;
};
PrintPage ConstructionPage(const QPagedPaintDevice& device);

// Draws the construction on a painter whose unit is 0.1 mm (see PrintPageTransform):
// the gnomon foot and the text anchor are scaled from the canvas of the drawing
// window (canvasWidth x canvasHeight) to the page; the dial is drawn in print mode.
void DrawConstructionPage(QPainter& painter, double pageWidth, double pageHeight, DialSettings& s,
                          const DrawingView& screenView, double canvasWidth, double canvasHeight);

// What `TForm5.BildDrucken` checks before the printer is set up: a letter without a
// construction is refused, a planar dial whose gnomon foot lies outside the canvas
// asks, the other types refuse temporal hours beyond the print limit of their
// registry entry (message 64). Failures are reported through Ui(); true when the
// page may be printed.
bool ConstructionPrintable(DialSettings& s, const DrawingView& screenView, double canvasWidth, double canvasHeight);

// One print job on the page in tenths of a millimetre: begins the document, draws,
// ends it; a printer that cannot start or a failure while printing is reported. A
// PDF that cannot be written is reported as a file that cannot be saved, not as a
// printer that is not ready. `draw` gets the device it paints on (for new pages).
using PageDrawing = std::function<void(QPainter&, const PrintPage&, QPagedPaintDevice&)>;
bool PrintDocument(PageJob& job, const PageDrawing& draw);

// The construction page for PrintDocument (the checks above done by the caller). The
// drawing refers to `s` and `screenView`, which must outlive it.
PageDrawing ConstructionPageDrawing(DialSettings& s, const DrawingView& screenView, double canvasWidth,
                                    double canvasHeight);

// The construction printed at true size into the PDF file `path` on an A4 landscape
// page, as the window prints it: the checks, then the page, replacing the file only
// with a complete PDF. Failures are reported through Ui(); true when it was written.
bool PrintConstructionPdf(const std::string& path, DialSettings& s, const DrawingView& screenView,
                          double canvasWidth, double canvasHeight);

// The angles-table page (`TForm5.DruckListe`) on a painter in tenths of a millimetre:
// the dial data, the sunlit period, the notes and the table of the hour-line angles.
// `title` is the dial caption of the window, `sunlitText` the period text of the
// angles panel; `newPage` begins the next page when the table does not fit below the
// text. `pageWidth` is the usable width of the page: a table wider than that (four
// columns of times, angles and tangents on a portrait page) is printed in a smaller
// font, so that no column is cut off.
void DrawAnglesTablePage(QPainter& painter, const DialSettings& s, const HourLineAngleTable& table, double zoom,
                         const std::string& title, const std::string& sunlitText,
                         const std::function<void()>& newPage, double pageWidth = 2800);
// The angles-table page for PrintDocument; `s` and `table` must outlive the drawing.
PageDrawing AnglesTablePageDrawing(const DialSettings& s, const HourLineAngleTable& table, double zoom,
                                   const std::string& title, const std::string& sunlitText);
// The lines of the dial data the page shows (shortened as the page wants them).
std::vector<std::string> AnglesTablePageLines(const DialSettings& s, double zoom, const std::string& sunlitText);

// The information text as a listing (`TForm5.ausgeben`): the lines between two rule
// lines.
QStringList InformationListing(const std::vector<std::string>& lines);

// Reports that printing was broken off (message 42).
void ReportPrintCancelled();

}  // namespace skiagraf::gui

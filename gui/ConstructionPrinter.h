#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ConstructionPrint.h"
#include "TextPrintJob.h"
#include "dials/planar/PlanarCoordinateList.h"

class QPrinter;

namespace skiagraf::gui {

// Printing of the drawing window on its printer: the pages of ConstructionPrint.h
// behind the printer set-up dialog, the information text as a listing, and the
// coordinate list of a plot file.

// The printer set-up dialog; false when the user cancels. An empty function skips
// the dialog (tests).
using PrinterSetup = std::function<bool(QPrinter&)>;

// One print job on the printer, on the page in tenths of a millimetre (the
// PrintDocument of the pages, with the printer's PDF file replaced only by a complete
// one). `draw` gets the device it paints on (for new pages).
bool PrintDocument(QPrinter& printer, const PageDrawing& draw);

// `TForm5.BildDrucken`: the checks of ConstructionPrintable, then sets landscape,
// shows the set-up dialog, prints the page and resets the orientation to portrait.
// Failures are reported through Ui(). True when the page was printed.
bool PrintConstruction(QPrinter& printer, DialSettings& s, const DrawingView& screenView, double canvasWidth,
                       double canvasHeight, const PrinterSetup& setup);

// The angles-table page (`TForm5.DruckListe`) after the set-up dialog.
bool PrintAnglesTable(QPrinter& printer, const DialSettings& s, const HourLineAngleTable& table, double zoom,
                      const std::string& title, const std::string& sunlitText, const PrinterSetup& setup);

// The information text as a listing (`TForm5.ausgeben`): Courier 11, between two rule
// lines, portrait.
bool PrintInformationText(QPrinter& printer, const std::vector<std::string>& lines);

// The coordinate list of a plot file on the printer: Courier 11 for the header, 9
// after it. The job ends (the page is ejected) when the object is destroyed.
class PrinterCoordinateList : public CoordinateListTarget {
 public:
  explicit PrinterCoordinateList(QPrinter& printer);
  ~PrinterCoordinateList() override;
  void Write(const std::string& utf8) override;
  void HeaderDone() override;
  bool Failed() const { return failed_; }

 private:
  void Flush(bool all);
  TextPrintJob job_;
  std::string pending_;
  bool failed_ = false;
};

}  // namespace skiagraf::gui

/*
 * Fills the drawing window's hook table with its save and print actions, so DrawingWindow only
 * calls hooks while the choice of printer, dialog and save panel is made here. Each print hook
 * first gets a printer through PrinterFor and stops if that fails. Construction and angle-list
 * printing also pass a setup callback that shows a print dialog unless the output is a PDF. Saving
 * goes through one PlotSavePanel per window, created as a child on first use and found again by
 * its object name.
 */
#include "DrawingPlotHooks.h"

#include <QPrintDialog>
#include <QPrinter>
#include <memory>

#include "ConstructionPrinter.h"
#include "DrawingWindow.h"
#include "MainWindow.h"
#include "PlotSavePanel.h"
#include "PrinterChoice.h"
#include "Recaption.h"
#include "base/UserInterface.h"
#include "text/Texts.h"

namespace skiagraf::gui {

namespace {

// The printer of a drawing window without a main window (tests, a window on its own).
QPrinter& OwnPrinter() {
  // One printer for the whole run, made on first use, shared by every drawing window that has no
  // MainWindow.
  static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>();
  return *printer;
}

PrinterSetup SetupDialog(DrawingWindow& window) {
  // The callback holds the window by reference, so it may only be called while the window exists.
  // It returns false when the dialog is cancelled.
  return [&window](QPrinter& printer) {
    // A PDF file chosen instead of a missing printer needs no printer dialog.
    if (printer.outputFormat() == QPrinter::PdfFormat) return true;
    QPrintDialog dialog(&printer, &window);
    return dialog.exec() == QDialog::Accepted;
  };
}

HourLineAngleTable AnglesOf(DrawingWindow& window) {
  // A table that is on display is reused; otherwise one is computed from the record at the
  // window's zoom.
  if (const HourLineAngleTable* shown = window.AnglesTable()) return *shown;
  return ComputeHourLineAngles(Settings(), window.Zoom());
}

}  // namespace

bool PrinterFor(DrawingWindow& window, QPrinter*& printer) {
  // The main window is found as the drawing window's top-level window, and its printer is the one
  // used.
  auto* frame = qobject_cast<MainWindow*>(window.window());
  printer = frame ? &frame->Printer() : &OwnPrinter();
  // printer is set even when PdfWhenNoPrinter returns false, but callers use it only on true.
  return PdfWhenNoPrinter(*printer);
}

PlotSavePanel& SavePanelOf(DrawingWindow& window) {
  // Finding the panel by name lets repeated saves reuse one panel per window.
  if (auto* panel = window.findChild<PlotSavePanel*>("HPGpanel")) return *panel;
  auto* panel = new PlotSavePanel(
      [&window] {
        // The description is built each time the panel calls this, so it always sees the current
        // view, canvas size and placements, not those at creation.
        PlotSavePanel::Drawing d;
        d.settings = &Settings();
        d.view = window.View();
        d.canvasWidth = window.CanvasSize().width();
        d.canvasHeight = window.CanvasSize().height();
        d.footPlaced = window.FootPlacedByUser();
        d.textPlaced = window.TextPlacedByUser();
        // The printer is looked up only when the panel asks for it, and is nullptr if PrinterFor
        // fails.
        d.printer = [&window]() -> QPrinter* {
          QPrinter* printer = nullptr;
          return PrinterFor(window, printer) ? printer : nullptr;
        };
        return d;
      },
      &window);
  panel->setAutoFillBackground(true);
  panel->move(10, 10);
  panel->resize(panel->sizeHint());
  // The converter's log lines go into the information memo.
  QObject::connect(panel, &PlotSavePanel::saved, &window, [&window](const QStringList& log) {
    if (!log.isEmpty()) window.ShowInformation(log);
  });
  return *panel;
}

void InstallDrawingPlotHooks() {
  DrawingWindowHooks& hooks = DrawingHooks();
  // The dxf flag picks DXF over HPGL, and coordinates is passed through unchanged.
  hooks.save = [](DrawingWindow& window, bool dxf, bool coordinates) {
    SavePanelOf(window).Open(dxf ? PlotFormat::Dxf : PlotFormat::Hpgl, coordinates, true);
  };
  hooks.print = [](DrawingWindow& window) {
    QPrinter* printer = nullptr;
    if (!PrinterFor(window, printer)) return;
    const QSize canvas = window.CanvasSize();
    PrintConstruction(*printer, Settings(), window.View(), canvas.width(), canvas.height(), SetupDialog(window));
  };
  hooks.printInfo = [](DrawingWindow& window) {
    QPrinter* printer = nullptr;
    if (!PrinterFor(window, printer)) return;
    // What the memo shows: the dial data, or the converter's log after a DXF save.
    std::vector<std::string> lines;
    for (const QString& line : window.InformationLines()) lines.push_back(line.toStdString());
    PrintInformationText(*printer, lines);
  };
  hooks.printList = [](DrawingWindow& window) {
    QPrinter* printer = nullptr;
    if (!PrinterFor(window, printer)) return;
    // The angles are taken once and used both for the table and for its footer title.
    const HourLineAngleTable table = AnglesOf(window);
    PrintAnglesTable(*printer, Settings(), table, window.Zoom(), window.windowTitle().toStdString(),
                     table.FooterTitle, SetupDialog(window));
  };
}

}  // namespace skiagraf::gui

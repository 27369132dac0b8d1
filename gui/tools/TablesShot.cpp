// Opens the tables window in the main window and saves pictures of it at 1024 x 768
// and 1920 x 1080 in both languages, and a printed PDF of every kind of table (run by
// hand under a display or Xvfb):
//   skiagraf-tables-shot <folder>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLocale>
#include <QPrinter>
#include <QRadioButton>

#include "MainWindow.h"
#include "SunPositionWindow.h"
#include "TablesWindow.h"
#include "base/UserInterface.h"
#include "model/DialSettings.h"

using namespace skiagraf;
using namespace skiagraf::gui;

namespace {

// Eight rounds of event processing let the triggered actions, layouts and repaints run before each
// grab or print.
void Settle() {
  for (int i = 0; i < 8; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale::c());
  const QString folder = argc > 1 ? argv[1] : "/tmp/shots-tables";
  QDir().mkpath(folder);
  InitDialSettings(Settings());
  ScriptedUserInterface ui;
  ScopedUserInterface installed(ui);
  RegisterTablesWindow();
  MainWindow window;
  window.show();
  Settle();
  Settings().ReferenceYear = 2000;  // after the start-up has read its settings
  struct Shot {
    const char* name;
    const char* command;
    int kind;  // annual kind, or the rise/set span
  };
  // For TabZeitgleichung the kind is passed to ShowAnnualTable; for TabAufUntergang it goes into
  // SunState().RiseSetSpan before the action is triggered.
  const Shot shots[] = {{"eot", "TabZeitgleichung", 0},   {"eotlon", "TabZeitgleichung", 1},
                        {"decl", "TabDeklination", 2},    {"transit", "TabMittag", 3},
                        {"month", "TabAufUntergang", 0},  {"half", "TabAufUntergang", 1}};
  // One printer serves every PDF; only its output file name is changed before each print.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  for (Language language : {Language::German, Language::English}) {
    window.Sprache(language);
    const QString suffix = language == Language::German ? "de" : "en";
    // PDFs are printed only in the 1024-wide pass, so each one is written once per language.
    for (const QSize size : {QSize(1024, 740), QSize(1920, 1050)}) {
      window.resize(size);
      Settle();
      for (const Shot& s : shots) {
        // The span and the month are reset before every trigger, so each shot starts from the same
        // sun state whatever the shot before it left behind.
        SunState().RiseSetSpan = s.command == QString("TabAufUntergang") ? s.kind : 0;
        SunState().Month = 6;
        window.Action(s.command)->trigger();
        Settle();
        // If no tables window is active after the action, the tool exits with 1 instead of saving
        // a picture of the wrong window.
        auto* tables = qobject_cast<TablesWindow*>(window.ActiveTask());
        if (!tables) return 1;
        if (s.command == QString("TabZeitgleichung")) {
          tables->ShowAnnualTable(s.kind);
          Settle();
        }
        const QString base = folder + "/" + s.name + "-" + suffix;
        window.grab().save(base + "-" + QString::number(size.width()) + ".png");
        if (size.width() == 1024) {
          printer.setOutputFileName(base + ".pdf");
          tables->SetPrinter(&printer);
          // The setup callback accepts the printer unchanged, so DruckListe prints straight into
          // the PDF file named above.
          tables->SetPrinterSetup([](QPrinter&) { return true; });
          tables->DruckListe();
          // For the first annual table only, the chBSymm box is clicked, its panel is shot, and
          // BitBtn3Click prints a second PDF.
          if (s.kind == 0 && s.command == QString("TabZeitgleichung")) {
            tables->findChild<QCheckBox*>("chBSymm")->click();
            Settle();
            window.grab().save(base + "-pairs-panel.png");
            printer.setOutputFileName(folder + "/pairs-" + suffix + ".pdf");
            tables->BitBtn3Click();
          }
        }
      }
    }
  }
  return 0;
}

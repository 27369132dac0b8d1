#include <QApplication>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DrawingPlotHooks.h"
#include "DrawingWindow.h"
#include "InputWindows.h"
#include "MainWindow.h"
#include "TablesWindow.h"
#include "QtUserInterface.h"
#include "base/UserInterface.h"
#include "map/WorldMap.h"
#include "model/DialSettings.h"

namespace {

constexpr const char* kUsage =
    "usage: skiagraf [-debug | /debug] [--quit-after-start] [DESIGN.skiag]\n"
    "  -debug, /debug       log every help request to the standard error stream\n"
    "  --quit-after-start   start, read the settings (and the design), show the main\n"
    "                       window and quit; messages go to the standard error stream\n"
    "                       and every question is answered No; exit status 1 after an\n                       error message (for checking a set-up)\n"
    "  DESIGN.skiag         open this design after reading the settings\n";

// The console of --quit-after-start: everything shown goes to stderr, and an error
// message makes the start count as failed.
class StartCheckConsole : public skiagraf::StderrUserInterface {
 public:
  void ShowMessage(const std::string& title, const std::string& text, skiagraf::MessageIcon icon) override {
    if (icon == skiagraf::MessageIcon::Error) ++errors;
    StderrUserInterface::ShowMessage(title, text, icon);
  }
  int errors = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // Qt takes its own options out of argv; the rest is read as the bytes the system
  // handed over, so that a design named in any encoding is found.
  QApplication app(argc, argv);
  // Numbers are always written with "." whatever the desktop's locale.
  QLocale::setDefault(QLocale::c());
  const skiagraf::gui::StartArguments arguments =
      skiagraf::gui::ParseStartArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (arguments.help || !arguments.error.isEmpty()) {
    if (!arguments.error.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(arguments.error));
    std::fputs(kUsage, arguments.help ? stdout : stderr);
    return arguments.help ? 0 : 2;
  }
  skiagraf::InitDialSettings(skiagraf::Settings());
  // The world map of the map overlays is read once, now, not at the first drawing.
  skiagraf::BuiltInWorldMap();
  skiagraf::gui::QtUserInterface windows;
  StartCheckConsole console;
  skiagraf::ScopedUserInterface installed(arguments.quitAfterStart ? static_cast<skiagraf::UserInterface&>(console)
                                                                   : windows);
  // The task windows the menus and the guided creation open.
  skiagraf::gui::RegisterInputWindows();
  skiagraf::gui::RegisterDrawingWindow();
  skiagraf::gui::RegisterTablesWindow();
  skiagraf::gui::InstallDrawingPlotHooks();
  skiagraf::gui::MainWindow window(arguments.options);
  windows.SetParent(&window);
  if (arguments.quitAfterStart)
    QObject::connect(&window, &skiagraf::gui::MainWindow::startUpFinished, &app, &QApplication::quit,
                     Qt::QueuedConnection);
  window.show();
  const int status = app.exec();
  return arguments.quitAfterStart && console.errors > 0 ? 1 : status;
}

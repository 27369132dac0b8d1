// Pictures of the horizon-profile panel of the tables window at 1024 x 768 in both
// languages: as it opens, and while a calculation runs (the worker is held half-way
// through the ray casting while the picture is taken). Run by hand under Xvfb:
//   skiagraf-horizon-shot <folder>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QSemaphore>
#include <QPushButton>
#include <QThread>
#include <atomic>
#include <fstream>
#include <string>

#include "HorizonPanel.h"
#include "MainWindow.h"
#include "TablesWindow.h"
#include "base/UserInterface.h"
#include "model/DialSettings.h"

using namespace skiagraf;
using namespace skiagraf::gui;

namespace {

void Settle() {
  for (int i = 0; i < 8; ++i) QApplication::processEvents();
}

// A 1" grid of 0.33 degrees square round 47.1 N, 9.1 E with rolling hills.
std::string WriteGrid(const QString& folder) {
  const std::string path = (folder + "/hills.asc").toStdString();
  std::ofstream out(path, std::ios::binary);
  const int n = 1201;
  out << "ncols " << n << "\nnrows " << n << "\nxllcorner 8.9\nyllcorner 46.9\ncellsize 0.000277777777778\n"
      << "NODATA_value -9999\n";
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) out << (c ? " " : "") << 500 + (r * 7 + c * 13) % 400;
    out << "\n";
  }
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale::c());
  const QString folder = argc > 1 ? argv[1] : "/tmp/shots-horizon";
  QDir().mkpath(folder);
  InitDialSettings(Settings());
  ScriptedUserInterface ui;
  ScopedUserInterface installed(ui);
  RegisterTablesWindow();
  MainWindow window;
  window.resize(1024, 740);
  window.show();
  Settle();
  Settings().Latitude = 47.1;
  Settings().Longitude = -9.1;
  const std::string grid = WriteGrid(folder);
  for (Language language : {Language::German, Language::English}) {
    window.Sprache(language);
    const QString suffix = language == Language::German ? "de" : "en";
    window.Action("TabZeitgleichung")->trigger();
    Settle();
    auto* tables = qobject_cast<TablesWindow*>(window.ActiveTask());
    if (!tables) return 1;
    tables->zeig_pProfil();
    Settle();
    window.grab().save(folder + "/panel-" + suffix + ".png");

    HorizonPanel* panel = tables->ProfilePanel();
    QSemaphore halfWay, go;
    std::atomic<int> stage{0};
    panel->SetWorkerProgressObserver([&](double fraction) {
      if (stage == 0 && fraction >= 1.0) stage = 1;
      else if (stage == 1 && fraction >= 0.5 && fraction < 1.0) {
        stage = 2;
        halfWay.release();
        go.acquire();
      }
    });
    ui.files = {grid, std::nullopt};
    panel->findChild<QPushButton*>("BitBtn1")->click();
    while (!halfWay.tryAcquire(1, 10)) QApplication::processEvents();
    QThread::msleep(50);
    Settle();
    window.grab().save(folder + "/running-" + suffix + ".png");
    go.release();
    while (panel->Running()) QApplication::processEvents();
    panel->SetWorkerProgressObserver(nullptr);
  }
  return 0;
}

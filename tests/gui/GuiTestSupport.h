#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "MainWindow.h"
#include "SunPositionWindow.h"
#include "base/UserInterface.h"
#include "model/DialSettings.h"
#include "support/ExternalPrograms.h"
#include "text/Language.h"

namespace skiagraf::gui::test {

// One QApplication for the whole test program, on the offscreen platform.
inline QApplication& App() {
  static int argc = 1;
  static char name[] = "test_gui";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Lets the event loop handle what the last action queued (layouts, redraws, timers).
inline void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The text of a PDF file, through poppler's pdftotext.
inline QString PdfText(const QString& pdf) {
  std::string pdftotext;
  EXPECT_TRUE(FindTestProgram("pdftotext", "poppler-utils", &pdftotext));
  if (pdftotext.empty()) return {};
  QProcess p;
  p.start(QString::fromStdString(pdftotext), {"-layout", pdf, "-"});
  p.waitForFinished(20000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The program's main window with its program folder in `folder`, shown at the given
// size and settled after its start-up.
inline std::unique_ptr<MainWindow> ShownMainWindow(const QString& folder, int width, int height) {
  MainWindowOptions options;
  options.programDirectory = folder;
  auto frame = std::make_unique<MainWindow>(options);
  frame->resize(width, height);
  frame->show();
  Settle();
  return frame;
}

// Every test starts from the program's defaults, in German, with scripted dialogs.
class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    InitDialSettings(Settings());
    SunState() = SunWindowState{};
    SetCurrentLanguage(Language::German);
    ASSERT_TRUE(folder_.isValid());
  }
  void TearDown() override { SetCurrentLanguage(Language::German); }

  QString Folder() const { return folder_.path(); }

  ScriptedUserInterface ui_;
  ScopedUserInterface scoped_{ui_};
  QTemporaryDir folder_;
};

}  // namespace skiagraf::gui::test

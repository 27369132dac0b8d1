// The diagrams of the tables window, driven through their controls' names.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <functional>

#include "GuiTestSupport.h"
#include "HorizonPanel.h"
#include "MainWindow.h"
#include "TablesWindow.h"
#include "horizon/HorizonProfile.h"
#include "support/ExternalPrograms.h"
#include "text/Texts.h"

namespace skiagraf::gui::test {
namespace {

// Opens the main window on the test folder with a fixed site and an empty horizon profile before
// each test. ui_ queues file names and answers for the dialogs, and it records the messages shown.
class DiagramWindowTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    RegisterTablesWindow();
    frame_ = ShownMainWindow(Folder(), 1280, 900);
    // This site sets the values the first test's stored() checks start from: the latitude -33.5
    // and longitude -150 entered later differ from them.
    Settings().Latitude = 47.25;
    Settings().Longitude = -9.55;
    Settings().ZoneMeridian = -15;
    Settings().ReferenceYear = 2000;
    CurrentHorizonProfile() = HorizonProfile{};
    // Messages from earlier tests are dropped, so ui_.Showed and the print test's final check see
    // only this test's messages.
    ui_.shown.clear();
  }
  void TearDown() override {
    frame_.reset();
    CurrentHorizonProfile() = HorizonProfile{};
    GuiTest::TearDown();
  }
  TablesWindow* Open(const char* command) {
    // The command is found by its action name on the main window. qobject_cast yields null when
    // the active task is not a TablesWindow, and callers assert against that.
    frame_->Action(command)->trigger();
    Settle();
    return qobject_cast<TablesWindow*>(frame_->ActiveTask());
  }
  template <typename T>
  T* Find(TablesWindow* w, const char* name) {
    // A missing control records a failure that names it, and the null pointer is still returned.
    T* child = w->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  void Edit(TablesWindow* w, const char* name, const QString& text) {
    auto* e = Find<QLineEdit>(w, name);
    e->setText(text);
    // setText does not emit editingFinished, so it is emitted by hand to run the window's handler.
    emit e->editingFinished();
    Settle();
  }
  // A profile of another site with a ridge of 30 degrees in the south-east.
  std::string WriteProfile() {
    HorizonProfile p;
    p.Latitude = 50.5;
    p.Longitude = -8.25;
    // Only azimuths strictly between -80 and -20 get elevation 30. Every other point keeps its
    // default.
    for (auto& point : p.Points)
      if (point.Azimuth > -80 && point.Azimuth < -20) point.Elevation = 30;
    const std::string file = (Folder() + "/grat.ele").toStdString();
    EXPECT_TRUE(SaveHorizonProfile(file, p));
    return file;
  }
  std::unique_ptr<MainWindow> frame_;
};

// Each command opens its diagram; each control of the panel stores its option in the
// settings and the picture changes at once.
TEST_F(DiagramWindowTest, EachControlStoresItsOptionAndRedraws) {
  // The sun-path diagram opens with the graph shown and the table panel hidden. The loop and plane
  // controls appear only once the polar diagram is chosen.
  TablesWindow* w = Open("GraphRechteckig");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(SunState().Mode, 32);
  EXPECT_EQ(w->CurrentDiagram(), DiagramKind::SunPath);
  EXPECT_TRUE(Find<QWidget>(w, "ImageGraph")->isVisible());
  EXPECT_FALSE(Find<QWidget>(w, "PanelTabelle")->isVisible());
  EXPECT_EQ(Find<QLabel>(w, "lbZeitglGraph")->text().toStdString(), CatalogueText(41));
  EXPECT_FALSE(w->DiagramImage().isNull());
  EXPECT_FALSE(Find<QWidget>(w, "ChbSunpos")->isVisible());  // only with the loops
  EXPECT_FALSE(Find<QWidget>(w, "lSonnzeit")->isVisible());  // only with the plane

  const DialSettings& s = Settings();
  struct Case {
    const char* what;
    std::function<void()> act;
    std::function<bool()> stored;
  } const cases[] = {
      {"ChBLaeKorr", [&] { Find<QCheckBox>(w, "ChBLaeKorr")->click(); }, [&] { return s.DiagramZoneTime; }},
      {"ChbEot", [&] { Find<QCheckBox>(w, "ChbEot")->click(); }, [&] { return s.DiagramEotHourLines; }},
      {"ChbSunpos", [&] { Find<QComboBox>(w, "ChbSunpos")->setCurrentIndex(1); }, [&] { return s.DiagramLoopRange == 1; }},
      {"cDatlin", [&] { Find<QComboBox>(w, "cDatlin")->setCurrentIndex(2); },
       [&] { return s.AzimuthDateLinesPerMonth == 3; }},
      {"cStund", [&] { Find<QComboBox>(w, "cStund")->setCurrentIndex(3); }, [&] { return s.HourInterval == '3'; }},
      {"ChbBesonnt", [&] { Find<QCheckBox>(w, "ChbBesonnt")->click(); }, [&] { return s.DiagramPlaneSunlight; }},
      {"EdAbw", [&] { Edit(w, "EdAbw", "40"); }, [&] { return s.DiagramPlaneDeclination == 40; }},
      {"EdInk", [&] { Edit(w, "EdInk", "60"); }, [&] { return s.DiagramPlaneInclination == 60; }},
      {"EdBr", [&] { Edit(w, "EdBr", "-33.5"); }, [&] { return s.Latitude == -33.5; }},
      {"EdLaeng", [&] { Edit(w, "EdLaeng", "-150"); }, [&] { return s.Longitude == -150; }},
      {"Combobox1", [&] { Find<QComboBox>(w, "Combobox1")->setCurrentIndex(1); }, [&] { return s.DiagramPolar; }},
  };
  // The cases run in order and their effects add up. Each one must read false before its action,
  // read true after it, and change the image, so every action sets a value other than the current
  // one. For example, index 2 of cDatlin stores 3, and index 3 of cStund stores '3'. The last case
  // switches to the polar diagram, which the checks below rely on.
  for (const Case& c : cases) {
    const QImage before = w->DiagramImage();
    EXPECT_FALSE(c.stored()) << c.what;
    c.act();
    Settle();
    EXPECT_TRUE(c.stored()) << c.what;
    EXPECT_NE(w->DiagramImage(), before) << c.what;
  }
  EXPECT_TRUE(Find<QWidget>(w, "ChbSunpos")->isVisible());
  EXPECT_TRUE(Find<QWidget>(w, "lSonnzeit")->isVisible());
  EXPECT_EQ(w->CurrentDiagram(), DiagramKind::Polar);
  EXPECT_EQ(Find<QLabel>(w, "lbZeitglGraph")->text().toStdString(), CatalogueText(69));
  EXPECT_TRUE(Find<QLabel>(w, "lSonnzeit")->text().startsWith(QString::fromStdString(CatalogueText(913))));

  // A latitude beyond 90 is refused and keeps the stored one.
  Edit(w, "EdBr", "95");
  // The refusal is a shown message containing 90. The latitude stays at the -33.5 entered by the
  // cases.
  EXPECT_TRUE(ui_.Showed("90"));
  EXPECT_EQ(s.Latitude, -33.5);

  // The equation-of-time graph has only the zone-time option.
  w->findChild<QAction*>("GraphZeitgleichung1")->trigger();
  Settle();
  EXPECT_EQ(w->CurrentDiagram(), DiagramKind::EquationOfTime);
  EXPECT_EQ(Find<QLabel>(w, "lbZeitglGraph")->text().toStdString(), CatalogueText(901));
  EXPECT_FALSE(Find<QWidget>(w, "PanAzHigh")->isVisible());
  const QImage before = w->DiagramImage();
  // The first case ticked the zone-time box, so this click turns it off.
  Find<QCheckBox>(w, "ChBLaeKorr")->click();
  Settle();
  EXPECT_FALSE(s.DiagramZoneTime);
  EXPECT_NE(w->DiagramImage(), before);

  // The tables come back with their own panel.
  w->findChild<QAction*>("TabellederZeitgleichung1")->trigger();
  Settle();
  EXPECT_FALSE(Find<QWidget>(w, "ImageGraph")->isVisible());
  EXPECT_TRUE(Find<QWidget>(w, "PanelTabelle")->isVisible());
}

// The horizon-profile controls: bhProfil opens the calculation panel, ChbLoad loads a
// file (its site goes into the edits), ChbProfil shows it in the diagram.
TEST_F(DiagramWindowTest, ProfileControlsLoadAndShowTheProfile) {
  TablesWindow* w = Open("GraphRechteckig");
  ASSERT_NE(w, nullptr);
  Find<QPushButton>(w, "bhProfil")->click();
  Settle();
  EXPECT_TRUE(w->ProfilePanel()->isVisible());
  w->ProfilePanel()->hide();

  const std::string file = WriteProfile();
  // The queued name answers the file dialog, and the four Yes answers cover the questions asked
  // during the load. The file's site, 50.5 and -8.25, then appears in the edits with two decimals.
  ui_.files.push_back(file);
  ui_.answers.assign(4, Answer::Yes);
  const QImage before = w->DiagramImage();
  Find<QCheckBox>(w, "ChbLoad")->click();
  Settle();
  ASSERT_TRUE(CurrentHorizonProfile().Loaded);
  // ChbLoad acts as a button: it is unchecked again once the load is done.
  EXPECT_FALSE(Find<QCheckBox>(w, "ChbLoad")->isChecked());
  EXPECT_EQ(Find<QLineEdit>(w, "EdBr")->text(), "50.50");
  EXPECT_EQ(Find<QLineEdit>(w, "EdLaeng")->text(), "-8.25");

  // A loaded profile is shown at once.
  EXPECT_TRUE(Find<QCheckBox>(w, "ChbProfil")->isChecked());
  EXPECT_TRUE(Settings().DiagramShowProfile);
  const QImage shown = w->DiagramImage();
  EXPECT_NE(shown, before);
  ASSERT_FALSE(CurrentHorizonProfile().Name.empty());
  EXPECT_TRUE(Find<QLabel>(w, "lSonnzeit")->text().endsWith(QString::fromStdString(CurrentHorizonProfile().Name)));
  Find<QCheckBox>(w, "ChbProfil")->click();
  Settle();
  EXPECT_FALSE(Settings().DiagramShowProfile);
  EXPECT_FALSE(CurrentHorizonProfile().Shown);
  EXPECT_NE(w->DiagramImage(), shown);
  Find<QCheckBox>(w, "ChbProfil")->click();
  Settle();
  EXPECT_TRUE(Settings().DiagramShowProfile);
  // Turning the profile back on gives exactly the same image, so the picture depends only on the
  // settings and the profile.
  EXPECT_EQ(w->DiagramImage(), shown);
}

// Printing each diagram through the window's print button onto a PDF.
TEST_F(DiagramWindowTest, PrintsEachDiagramIntoAPdf) {
  // One PDF printer serves every case. Only its output file changes, named d0, d1 and d2 from k.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  struct Case {
    const char* command;
    const char* expected;
  } const cases[] = {
      {"GraphZeitgleichung", "Mittlere (Orts)zeit"},
      {"GraphRechteckig", "Sonnenhoehe und Azimut fuer 2000"},
      {"GraphPolar", "polares Sonnenstandsdiagramm"},
  };
  int k = 0;
  for (const Case& c : cases) {
    TablesWindow* w = Open(c.command);
    ASSERT_NE(w, nullptr);
    const QString pdf = Folder() + "/d" + QString::number(k++) + ".pdf";
    printer.setOutputFileName(pdf);
    w->SetPrinter(&printer);
    // The setup callback returns true without any dialog, so the print goes straight to the PDF.
    w->SetPrinterSetup([](QPrinter&) { return true; });
    ASSERT_TRUE(Find<QPushButton>(w, "BitBtnprint")->isVisible()) << c.command;
    Find<QPushButton>(w, "BitBtnprint")->click();
    Settle();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(c.expected)) << c.command << text.toStdString();
  }
  // No message may be shown while printing. Each one fails the test, with its title and text.
  for (const auto& shown : ui_.shown) ADD_FAILURE() << shown.title << ": " << shown.text;
}

// The file panel: its options, a refused factor, a cancelled dialog that writes
// nothing, an HPGL file and a DXF file with no temporary file left behind.
TEST_F(DiagramWindowTest, FilePanelSavesHpglAndDxf) {
  TablesWindow* w = Open("GraphZeitgleichung");
  ASSERT_NE(w, nullptr);
  Find<QPushButton>(w, "BitBtnHPG")->click();
  Settle();
  EXPECT_TRUE(Find<QWidget>(w, "pEoTFile")->isVisible());
  EXPECT_EQ(Find<QLabel>(w, "lDateiname")->text(), "EoT.plt");
  EXPECT_TRUE(Find<QWidget>(w, "bxSpiegeln")->isEnabled());

  // A factor of 30 is refused within the click, with a message naming 20. The panel stays open and
  // no file dialog is requested.
  Find<QLineEdit>(w, "edFaktor")->setText("30");
  Find<QPushButton>(w, "btnOK")->click();
  EXPECT_TRUE(ui_.Showed("20"));
  EXPECT_TRUE(Find<QWidget>(w, "pEoTFile")->isVisible());
  EXPECT_TRUE(ui_.fileChoices.empty());

  Find<QLineEdit>(w, "edFaktor")->setText("2");
  // A null entry cancels the save dialog. The panel closes and the factor is written back as 2.00,
  // but no file appears in the folder.
  ui_.files.push_back(std::nullopt);
  Find<QPushButton>(w, "btnOK")->click();
  Settle();
  EXPECT_FALSE(Find<QWidget>(w, "pEoTFile")->isVisible());
  EXPECT_EQ(Find<QLineEdit>(w, "edFaktor")->text(), "2.00");
  ASSERT_EQ(ui_.fileChoices.size(), 1u);
  EXPECT_EQ(ui_.fileChoices[0].initialName, "EoT.plt");
  EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files).isEmpty());

  const QString plt = Folder() + "/eot.plt";
  Find<QPushButton>(w, "BitBtnHPG")->click();
  // With mirroring on, the HPGL file begins with the initialise and pen-select commands IN;SP 8;.
  Find<QCheckBox>(w, "bxSpiegeln")->setChecked(true);
  ui_.files.push_back(plt.toStdString());
  Find<QPushButton>(w, "btnOK")->click();
  Settle();
  QFile f(plt);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("IN;SP 8;"));
  f.close();

  // For a DXF of the rectangular diagram, the default name changes and mirroring is disabled.
  w->findChild<QAction*>("rechtwinkligesDiagramm1")->trigger();
  Settle();
  w->findChild<QAction*>("AlsDXF1")->trigger();
  Settle();
  EXPECT_EQ(Find<QLabel>(w, "lDateiname")->text(), "Sonnenpositionen.dxf");
  EXPECT_FALSE(Find<QWidget>(w, "bxSpiegeln")->isEnabled());
  const QString dxf = Folder() + "/azi.dxf";
  ui_.files.push_back(dxf.toStdString());
  Find<QPushButton>(w, "btnOK")->click();
  Settle();
  QFile d(dxf);
  ASSERT_TRUE(d.open(QIODevice::ReadOnly));
  EXPECT_TRUE(d.readAll().contains("ENTITIES"));
  // The folder now holds eot.plt and azi.dxf, and no file starting with skiagraf. may remain
  // beside them.
  for (const QString& name : QDir(Folder()).entryList(QDir::Files))
    EXPECT_FALSE(name.startsWith("skiagraf.")) << name.toStdString();
}

}  // namespace
}  // namespace skiagraf::gui::test

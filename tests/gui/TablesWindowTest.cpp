// The tables window, driven through its controls' names as a user drives it.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "GuiTestSupport.h"
#include "MainWindow.h"
#include "RadioGroup.h"
#include "TablesWindow.h"
#include "support/ExternalPrograms.h"
#include "tables/AnnualTable.h"
#include "tables/EotPairs.h"
#include "text/Texts.h"

namespace skiagraf::gui::test {
namespace {

// Fixture for the tables window: each test gets a fresh main window with a fixed site and
// reference year, and the scripted dialogue answers in ui_ start out empty.
class TablesWindowTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    RegisterTablesWindow();
    // 1024 x 740 is also the first of the two sizes that TableFillsTheWindowWithoutScrolling
    // tries.
    frame_ = ShownMainWindow(Folder(), 1024, 740);
    // The site and year of the tables, after the start-up has read its settings.
    Settings().Latitude = 47.25;
    Settings().Longitude = -9.55;
    Settings().ZoneMeridian = -15;
    Settings().ReferenceYear = 2000;
    ui_.shown.clear();  // the start-up's notes on the missing help and settings files
  }
  // The main window and its task windows are released before the base fixture's own teardown runs.
  void TearDown() override {
    frame_.reset();
    GuiTest::TearDown();
  }
  // Triggers the named menu action as a user would, lets the events settle and returns the active
  // task; qobject_cast gives null if that task is no TablesWindow, so every caller asserts on the
  // result.
  TablesWindow* Open(const char* command) {
    frame_->Action(command)->trigger();
    Settle();
    return qobject_cast<TablesWindow*>(frame_->ActiveTask());
  }
  // A missing child is reported with its name through EXPECT_NE, which lets the test go on.
  template <typename T>
  T* Find(TablesWindow* w, const char* name) {
    T* child = w->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  // Radio buttons are named after their group plus the item index, e.g. "RGTabelle_2" for the
  // third item; the ASSERT returns from Click only, not from the test.
  void Click(TablesWindow* w, const char* group, int index) {
    auto* button = w->findChild<QRadioButton*>(QString(group) + "_" + QString::number(index));
    ASSERT_NE(button, nullptr) << group << index;
    button->click();
    Settle();
  }
  std::unique_ptr<MainWindow> frame_;
};

TEST_F(TablesWindowTest, MenuCommandsOpenTheirTableAndTheRadioGroupSwitchesIt) {
  TablesWindow* w = Open("TabMittag");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(SunState().Mode, 8);
  // The window's lines must equal the annual table computed directly for the same year, kind, site
  // (latitude, longitude, zone meridian) and German.
  EXPECT_EQ(w->Table().lines, AnnualTableAsShown(2000, AnnualKind::MeridianPassage, {47.25, -9.55, -15}, Language::German));
  EXPECT_EQ(w->windowTitle().toStdString(), "Tabelle der Meridiandurchgänge");
  EXPECT_TRUE(frame_->Action("Drucken")->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>(w, "chBSymm")->isVisible());
  EXPECT_FALSE(Find<QWidget>(w, "RgSonnauf")->isVisible());

  // Choosing the first item stores 0 as the annual table and shows the symmetry check box that the
  // meridian table kept hidden.
  Click(w, "RGTabelle", 0);
  EXPECT_EQ(SunState().AnnualTable, 0);
  EXPECT_NE(w->Table().lines[5].find(" -3:17"), std::string::npos) << w->Table().lines[5];
  EXPECT_TRUE(Find<QCheckBox>(w, "chBSymm")->isVisible());
  Click(w, "RGTabelle", 2);
  EXPECT_EQ(w->Table().lines[0].substr(0, 20), Phrase(78, Language::German).substr(0, 20));

  // One task window at a time: the rise/set table replaces it.
  w = Open("TabAufUntergang");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(frame_->Children().size(), 1);
  EXPECT_EQ(w->Table().content, TableContent::RiseSetMonth);
  EXPECT_TRUE(Find<QWidget>(w, "ChbMt")->isVisible());
  // setCurrentIndex alone does not emit activated, so the user's choice is completed by emitting
  // it; index 1 gives month 2, February.
  Find<QComboBox>(w, "ChbMt")->setCurrentIndex(1);
  emit Find<QComboBox>(w, "ChbMt")->activated(1);
  Settle();
  EXPECT_EQ(SunState().Month, 2);
  EXPECT_NE(w->Table().lines[0].find("Feb. 2000"), std::string::npos);
  Click(w, "RGDawn1", 2);
  EXPECT_NE(w->Table().lines.back().find("astronom"), std::string::npos) << w->Table().lines.back();
  // The third item of RgSonnauf selects the half-year table, which hides both the month box and
  // the dawn group.
  Click(w, "RgSonnauf", 2);
  EXPECT_EQ(w->Table().content, TableContent::RiseSetHalfYear);
  EXPECT_FALSE(Find<QWidget>(w, "ChbMt")->isVisible());
  EXPECT_FALSE(Find<QWidget>(w, "RGDawn1")->isVisible());
  EXPECT_NE(w->Table().lines[3].find("Dez"), std::string::npos);

  // The diagrams are commands like the tables: enabled, without a greyed hint.
  for (const char* name : {"GraphZeitgleichung", "GraphRechteckig", "GraphPolar"}) {
    EXPECT_TRUE(frame_->Action(name)->isEnabled()) << name;
    EXPECT_FALSE(frame_->Action(name)->statusTip().contains(MainWindow::NotInTheProgramYet())) << name;
  }
  EXPECT_TRUE(w->findChild<QAction*>("GraphZeitgleichung1")->isEnabled());

  // Closing through the button leaves the main window with no task window.
  Find<QPushButton>(w, "BitBtnSchliessen")->click();
  Settle();
  EXPECT_TRUE(frame_->Children().isEmpty());
}

// Switching the language rebuilds the lines, the title, the radio group's items and the button
// texts, while the selected item stays at 0.
TEST_F(TablesWindowTest, LanguageSwitchRebuildsTheTable) {
  TablesWindow* w = Open("TabZeitgleichung");
  ASSERT_NE(w, nullptr);
  EXPECT_NE(w->Table().lines[4].find("Okt"), std::string::npos);
  // The switch is called on the main window directly, not through a menu action.
  frame_->Sprache(Language::English);
  Settle();
  EXPECT_NE(w->Table().lines[4].find("Oct"), std::string::npos);
  EXPECT_EQ(w->windowTitle(), ToQ(Title(1, Language::English)).trimmed());
  auto* group = Find<RadioGroup>(w, "RGTabelle");
  ASSERT_EQ(group->Count(), 4);
  EXPECT_EQ(group->Items()[3].toStdString(), Phrase(kPhraseTransitTableItem, Language::English));
  EXPECT_EQ(group->ItemIndex(), 0);
  EXPECT_EQ(Find<QPushButton>(w, "BitBtnSav")->text().toStdString(), CatalogueText(2, Language::English));
}

// At each main window size both tables must fit their panel: the image may not pass the panel's
// right edge, its height may exceed the panel's by one pixel at most, and at least 5 points must
// be rendered.
TEST_F(TablesWindowTest, TableFillsTheWindowWithoutScrolling) {
  for (const QSize size : {QSize(1024, 740), QSize(1920, 1050)}) {
    frame_->resize(size);
    for (const char* command : {"TabMittag", "TabAufUntergang"}) {
      TablesWindow* w = Open(command);
      ASSERT_NE(w, nullptr);
      Settle();
      const QWidget* panel = Find<QWidget>(w, "PanelTabelle");
      const QLabel* image = Find<QLabel>(w, "tabImage");
      // QRect::right() is x + width - 1, so it is compared with the panel's width.
      EXPECT_LE(image->geometry().right(), panel->width()) << command << " " << size.width();
      EXPECT_LE(image->height(), panel->height() + 1) << command << " " << size.width();
      EXPECT_GE(w->RenderedPoints(), 5) << command;
    }
  }
}

TEST_F(TablesWindowTest, PrintsEachKindOfTableIntoAPdf) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  // span is written to RiseSetSpan before the window opens, expected is text looked for in the
  // PDF, and orientation is the page orientation the print must leave on the printer.
  struct Case {
    const char* command;
    int span;
    const char* expected;
    QPageLayout::Orientation orientation;
  } const cases[] = {
      {"TabZeitgleichung", 0, "-14:15", QPageLayout::Portrait},
      {"TabMittag", 0, "12:25:05", QPageLayout::Landscape},
      {"TabAufUntergang", 0, "8:09", QPageLayout::Portrait},
      {"TabAufUntergang", 1, "16:42", QPageLayout::Landscape},
  };
  // k numbers the output files t0.pdf to t3.pdf, one per case.
  int k = 0;
  for (const Case& c : cases) {
    // The span and month are set before Open so that the window opens on them.
    SunState().RiseSetSpan = c.span;
    SunState().Month = 1;
    TablesWindow* w = Open(c.command);
    ASSERT_NE(w, nullptr);
    const QString pdf = Folder() + "/t" + QString::number(k++) + ".pdf";
    printer.setOutputFileName(pdf);
    w->SetPrinter(&printer);
    // The setup stub stands in for the printer dialogue and always confirms it.
    w->SetPrinterSetup([](QPrinter&) { return true; });
    ASSERT_TRUE(w->DruckListe()) << c.command;
    EXPECT_EQ(printer.pageLayout().orientation(), c.orientation) << c.command;
    EXPECT_TRUE(PdfText(pdf).contains(c.expected)) << c.command << PdfText(pdf).toStdString();
  }
  // Any message shown while printing fails the test with its title and text.
  for (const auto& shown : ui_.shown) ADD_FAILURE() << shown.title << ": " << shown.text;
}

// The queued file name answers the save dialogue and the queued No answers the one question asked;
// the CSV must hold the month "Jan ," and CRLF line ends.
TEST_F(TablesWindowTest, ExportThroughTheSaveButton) {
  TablesWindow* w = Open("TabDeklination");
  ASSERT_NE(w, nullptr);
  ui_.files.push_back((Folder() + "/decl.csv").toStdString());
  ui_.answers.push_back(Answer::No);
  Find<QPushButton>(w, "BitBtnSav")->click();
  QFile file(Folder() + "/decl.csv");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.contains("Jan ,"));
  EXPECT_TRUE(bytes.contains("\r\n"));
}

TEST_F(TablesWindowTest, PairsPanelChecksTheYearPrintsAndSaves) {
  TablesWindow* w = Open("TabZeitgleichung");
  ASSERT_NE(w, nullptr);
  Find<QCheckBox>(w, "chBSymm")->click();
  Settle();
  EXPECT_TRUE(Find<QWidget>(w, "Psymm")->isVisible());
  EXPECT_EQ(Find<QLineEdit>(w, "EdJahr")->text(), "2000");
  // The row-count box offers seven choices.
  ASSERT_EQ(Find<QComboBox>(w, "CbZeilen")->count(), 7);

  // A year outside 1300 .. 2500 is refused and nothing is saved.
  Find<QLineEdit>(w, "EdJahr")->setText("1200");
  Find<QPushButton>(w, "BitBtnSave")->click();
  EXPECT_TRUE(ui_.Showed("1300"));
  EXPECT_EQ(Find<QLineEdit>(w, "EdJahr")->text(), "2000");
  EXPECT_TRUE(ui_.fileChoices.empty());

  // Index 5 of the row-count box stands for 288 values.
  Find<QComboBox>(w, "CbZeilen")->setCurrentIndex(5);  // 288 values
  EXPECT_EQ(w->PairsValueCount(), 288);
  // An empty answer cancels the save dialogue, after which message 1 is shown.
  ui_.files.push_back(std::nullopt);
  Find<QPushButton>(w, "BitBtnSave")->click();
  EXPECT_TRUE(ui_.Showed(Message(1)));

  // A successful save shows the file name followed by message 58; the file holds 145 "Vgl."
  // entries separated by semicolons, and the dialogue proposed "EoT-Paare".
  ui_.files.push_back((Folder() + "/pairs.csv").toStdString());
  Find<QPushButton>(w, "BitBtnSave")->click();
  EXPECT_TRUE(ui_.Showed("pairs.csv" + Message(58)));
  QFile file(Folder() + "/pairs.csv");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_EQ(bytes.count("Vgl."), 145);
  EXPECT_TRUE(bytes.contains(";"));
  EXPECT_EQ(ui_.fileChoices.back().initialName, "EoT-Paare");

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Folder() + "/pairs.pdf");
  w->SetPrinter(&printer);
  w->SetPrinterSetup([](QPrinter&) { return true; });
  // Index 0 gives 72 rows; the PDF must show "72 Zeilen" and a row 72 with 360.0 and 0.00, and
  // printing closes the pairs panel and clears its check box.
  Find<QComboBox>(w, "CbZeilen")->setCurrentIndex(0);
  Find<QPushButton>(w, "BitBtn3")->click();
  Settle();
  const QString text = PdfText(Folder() + "/pairs.pdf");
  EXPECT_TRUE(text.contains("72 Zeilen")) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("\\b72\\s+360\\.0\\s+0\\.00"))) << text.toStdString();
  EXPECT_FALSE(Find<QWidget>(w, "Psymm")->isVisible());
  EXPECT_FALSE(Find<QCheckBox>(w, "chBSymm")->isChecked());
}

}  // namespace
}  // namespace skiagraf::gui::test

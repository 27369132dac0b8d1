// The horizon-profile panel of the tables window, driven through its controls' names:
// a calculation on a worker thread gives the profile of the core's own run, Cancel
// stops a run and keeps the profile there was, refused entries never start one, and
// a loaded profile of another site moves the panel's centre.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "GuiTestSupport.h"
#include "HorizonPanel.h"
#include "MainWindow.h"
#include "TablesWindow.h"
#include "horizon/HorizonCalculation.h"
#include "horizon/HorizonProfile.h"
#include "horizon/HorizonTestSupport.h"
#include "model/EntryChecks.h"
#include "text/Texts.h"

namespace skiagraf::gui::test {
namespace {

using testing_support::GridSpec;
using testing_support::GridText;

// A 3" grid of 0.2 x 0.2 degrees with its lower-left corner at 47 N, 9 E: a plain at
// 400 m with a ridge running north-south 0.03 degrees east of the middle and a tower
// north-west of it.
std::string RidgeGrid(int cells = 240) {
  GridSpec g;
  g.columns = cells + 1;
  g.rows = cells + 1;
  g.xll = 9.0;
  g.yll = 47.0;
  g.cellsize = "0.000833333333333";
  return GridText(g, [cells](int row, int column) -> long {
    const int ridge = cells / 2 + 36;
    long h = 400;
    if (column >= ridge - 2 && column <= ridge + 2) h = 900 - 60 * std::abs(column - ridge);
    if (row == cells / 2 - 20 && column == cells / 2 - 15) h = 1200;
    return h;
  });
}

class HorizonPanelTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    RegisterTablesWindow();
    frame_ = ShownMainWindow(Folder(), 1024, 740);
    Settings().Latitude = 47.1;
    Settings().Longitude = -9.1;  // east negative
    CurrentHorizonProfile() = HorizonProfile{};
    ui_.shown.clear();
    frame_->Action("TabZeitgleichung")->trigger();
    Settle();
    window_ = qobject_cast<TablesWindow*>(frame_->ActiveTask());
    ASSERT_NE(window_, nullptr);
    window_->zeig_pProfil();
    panel_ = window_->ProfilePanel();
    ASSERT_TRUE(panel_->isVisible());
  }
  void TearDown() override {
    frame_.reset();
    CurrentHorizonProfile() = HorizonProfile{};
    GuiTest::TearDown();
  }
  template <typename T>
  T* Find(const char* name) {
    T* child = panel_->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  void Enter(const char* name, const char* text) {
    QLineEdit* edit = Find<QLineEdit>(name);
    edit->setText(text);
    if (std::string(name) == "Edit11" || std::string(name) == "Edit12")
      panel_->Edit11Exit(edit);
    else
      panel_->Edit1Exit(edit);
  }
  std::string WriteGrid(const std::string& name, const std::string& text) {
    const std::string path = (Folder() + "/" + QString::fromStdString(name)).toStdString();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  bool WaitUntilStopped() {
    return QTest::qWaitFor([this] { return !panel_->Running(); }, 60000);
  }

  std::unique_ptr<MainWindow> frame_;
  TablesWindow* window_ = nullptr;
  HorizonPanel* panel_ = nullptr;
};

TEST_F(HorizonPanelTest, ComputedThroughThePanelIsTheProfileOfTheCoreRun) {
  const std::string grid = WriteGrid("ridge.asc", RidgeGrid());
  Enter("Edit10", "5");
  Enter("Edit9", "2");
  const HorizonParameters params = panel_->Parameters();
  EXPECT_DOUBLE_EQ(params.Latitude, 47.1);
  EXPECT_DOUBLE_EQ(params.Longitude, -9.1);
  EXPECT_DOUBLE_EQ(params.MaximumDistance, 5);
  EXPECT_DOUBLE_EQ(params.PlatformHeight, 2);

  // The core's own run over the same file, without saving.
  HorizonProfile reference;
  {
    ScriptedUserInterface coreUi;
    ScopedUserInterface scoped(coreUi);
    coreUi.files = {grid};
    ASSERT_EQ(RunHorizonCalculation(params, reference), HorizonRun::Computed);
  }

  const std::string saved = (Folder() + "/ridge.ele").toStdString();
  ui_.files = {grid, saved};
  QPushButton* start = Find<QPushButton>("BitBtn1");
  QProgressBar* bar = Find<QProgressBar>("ProgressBar1");
  int highest = 0;
  QObject::connect(bar, &QProgressBar::valueChanged, [&highest](int v) { highest = std::max(highest, v); });
  start->click();
  EXPECT_TRUE(panel_->Running() || !panel_->isVisible());
  ASSERT_TRUE(WaitUntilStopped());
  Settle();

  const HorizonProfile& computed = CurrentHorizonProfile();
  EXPECT_EQ(computed.Points, reference.Points);
  EXPECT_DOUBLE_EQ(computed.ObserverHeight, reference.ObserverHeight);
  EXPECT_EQ(computed.Name, reference.Name);
  // The ridge stands 0.03 degrees east of the observer (about 2.3 km): the profile
  // sees it rise there and nothing in the west.
  EXPECT_GT(ProfileElevation(computed, -90), 5.0);
  EXPECT_LT(ProfileElevation(computed, 90), 0.0);
  EXPECT_EQ(highest, bar->maximum());
  EXPECT_EQ(bar->maximum(), 9000);
  EXPECT_TRUE(ui_.files.empty());
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_TRUE(ui_.Showed(CatalogueText(453)));   // the summary before the computation
  EXPECT_TRUE(ui_.Showed(CatalogueText(488)));   // "Horizontprofil erstellt!"
  EXPECT_TRUE(ui_.Showed(" gespeichert!"));
  EXPECT_EQ(Find<QLabel>("lProfil")->text().toStdString(), CatalogueText(456));
  EXPECT_FALSE(panel_->isVisible());
  EXPECT_FALSE(Find<QLabel>("Label17")->isVisible());
  EXPECT_TRUE(start->isEnabled());

  // The saved file reads back as the same profile.
  HorizonProfile back;
  std::vector<std::string> lines;
  {
    std::ifstream in(saved, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
  }
  ASSERT_TRUE(ParseHorizonProfile(lines, back));
  for (int k = 0; k < kProfilePoints; ++k)
    EXPECT_NEAR(back.Points[k].Elevation, reference.Points[k].Elevation, 1e-4) << k;
}

TEST_F(HorizonPanelTest, CancelStopsARunningComputationAndKeepsThePreviousProfile) {
  // The profile there was before: one marked point.
  HorizonProfile previous;
  previous.Points[5].Elevation = 12.5;
  previous.Loaded = previous.Shown = true;
  previous.Name = "before";
  CurrentHorizonProfile() = previous;

  // A 1" grid: a run long enough to stop in the middle.
  const std::string grid = WriteGrid("large.asc", [] {
    GridSpec g;
    g.columns = g.rows = 1201;
    g.xll = 8.9;
    g.yll = 46.9;
    return GridText(g, [](int row, int column) -> long { return 400 + (row * 7 + column * 13) % 300; });
  }());
  Enter("Edit10", "60");
  ui_.files = {grid, (Folder() + "/never.ele").toStdString()};

  // The worker waits at the first report of the ray casting (after the grid's
  // reading reported its end) until the test has pressed Cancel.
  QSemaphore computing, go;
  std::atomic<int> stage{0};
  panel_->SetWorkerProgressObserver([&](double fraction) {
    if (stage == 0 && fraction >= 1.0) stage = 1;
    else if (stage == 1 && fraction < 1.0) {
      stage = 2;
      computing.release();
      go.acquire();
    }
  });

  Find<QPushButton>("BitBtn1")->click();
  if (!QTest::qWaitFor([&] { return computing.tryAcquire(); }, 60000)) {
    go.release();  // never leave a worker waiting
    FAIL() << "the ray casting never started: " << (ui_.shown.empty() ? std::string() : ui_.shown.back().text);
  }
  // While it runs: the window stays responsive, a second start and closing are barred.
  EXPECT_TRUE(panel_->Running());
  EXPECT_FALSE(Find<QPushButton>("BitBtn1")->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>("Edit8")->isEnabled());
  EXPECT_FALSE(window_->findChild<QPushButton*>("BitBtnSchliessen")->isEnabled());
  EXPECT_FALSE(window_->findChild<QAction*>("Schliessen1")->isEnabled());
  EXPECT_FALSE(panel_->Button2Click());
  EXPECT_TRUE(Find<QLabel>("Label17")->isVisible());
  Find<QPushButton>("btCancel")->click();
  go.release();
  ASSERT_TRUE(WaitUntilStopped());
  Settle();

  EXPECT_EQ(CurrentHorizonProfile().Points, previous.Points);
  EXPECT_EQ(CurrentHorizonProfile().Name, "before");
  EXPECT_EQ(ui_.files.size(), 1u);  // no save dialog
  EXPECT_FALSE(ui_.Showed(CatalogueText(488)));
  EXPECT_LT(Find<QProgressBar>("ProgressBar1")->value(), 9000);
  EXPECT_NE(Find<QLabel>("lProfil")->text().toStdString(), CatalogueText(456));
  EXPECT_FALSE(panel_->isVisible());
  EXPECT_TRUE(Find<QPushButton>("BitBtn1")->isEnabled());
  EXPECT_TRUE(window_->findChild<QPushButton*>("BitBtnSchliessen")->isEnabled());
}

TEST_F(HorizonPanelTest, RefusedEntriesAreNamedAndNeverStartARun) {
  struct Case {
    const char* field;
    const char* text;
    int labelTag;
    const char* range;  // part of the range message, or empty for "no number"
  };
  const Case cases[] = {
      {"Edit8", "600", 460, "500"}, {"Edit8", "99", 460, "100"},  {"Edit9", "301", 461, "300"},
      {"Edit10", "-1", 472, "300"}, {"Edit11", "91", 473, "90"},  {"Edit12", "-180.5", 474, "180"},
      {"Edit12", "abc", 474, ""},
  };
  const HorizonParameters before = panel_->Parameters();
  for (const Case& c : cases) {
    ui_.shown.clear();
    ui_.files = {"/nonexistent.asc"};
    Find<QLineEdit>(c.field)->setText(c.text);
    EXPECT_FALSE(panel_->Button2Click()) << c.field << c.text;
    ASSERT_FALSE(ui_.shown.empty()) << c.field << c.text;
    if (*c.range) {
      EXPECT_NE(ui_.shown.front().text.find(EntryName(CatalogueText(c.labelTag))), std::string::npos) << c.field;
      EXPECT_NE(ui_.shown.front().text.find(c.range), std::string::npos) << c.field;
    } else {
      EXPECT_EQ(ui_.shown.front().text, Message(4));
    }
    EXPECT_EQ(ui_.files.size(), 1u) << c.field << " asked for a grid";
    EXPECT_FALSE(panel_->Running());
    window_->zeig_pProfil();  // the fields as stored
  }
  EXPECT_DOUBLE_EQ(panel_->Parameters().MinimumDistance, before.MinimumDistance);
  EXPECT_DOUBLE_EQ(panel_->Parameters().PlatformHeight, before.PlatformHeight);
  EXPECT_DOUBLE_EQ(panel_->Parameters().MaximumDistance, before.MaximumDistance);

  // 120 m is taken and raised to the least distance the calculation uses.
  ui_.shown.clear();
  Enter("Edit8", "120");
  EXPECT_TRUE(ui_.shown.empty());
  EXPECT_EQ(Find<QLineEdit>("Edit8")->text(), "180");
  EXPECT_DOUBLE_EQ(panel_->Parameters().MinimumDistance, 180);
  Enter("Edit8", "250,5");
  EXPECT_DOUBLE_EQ(panel_->Parameters().MinimumDistance, 250.5);

  // A centre outside the grid: the message, no run, no profile.
  const std::string grid = WriteGrid("ridge.asc", RidgeGrid());
  Enter("Edit11", "45");
  ui_.shown.clear();
  ui_.files = {grid};
  EXPECT_TRUE(panel_->Button2Click());
  ASSERT_TRUE(WaitUntilStopped());
  EXPECT_TRUE(ui_.Showed(CatalogueText(480)));
  EXPECT_FALSE(CurrentHorizonProfile().Loaded);
  EXPECT_EQ(CurrentHorizonProfile().Points, HorizonProfile{}.Points);

  // A file that is no grid: message 24 with "0".
  ui_.shown.clear();
  window_->zeig_pProfil();
  ui_.files = {WriteGrid("junk.asc", "no grid at all\n")};
  EXPECT_TRUE(panel_->Button2Click());
  ASSERT_TRUE(WaitUntilStopped());
  EXPECT_TRUE(ui_.Showed(Message(24) + "0"));
}

// A grid file cut short while the worker reads it (another program writing it, a
// drive removed): message 24 with the reason, the profile there was stays, and the
// panel is ready for the next run. A file that is no profile is named with its line.
TEST_F(HorizonPanelTest, AGridThatShrinksWhileItIsReadKeepsTheProfileThereWas) {
  HorizonProfile previous;
  previous.Points[5].Elevation = 12.5;
  previous.Loaded = previous.Shown = true;
  previous.Name = "before";
  CurrentHorizonProfile() = previous;
  const std::string grid = WriteGrid("ridge.asc", RidgeGrid());
  ui_.files = {grid, (Folder() + "/never.ele").toStdString()};
  std::atomic<bool> cut{false};
  panel_->SetWorkerProgressObserver([&](double) {
    if (!cut.exchange(true)) std::filesystem::resize_file(grid, 100);
  });
  EXPECT_TRUE(panel_->Button2Click());
  ASSERT_TRUE(WaitUntilStopped());
  Settle();
  EXPECT_TRUE(cut);
  EXPECT_TRUE(ui_.Showed(Message(24) + "0\n\rthe file shrank while it was read (100 of "));
  EXPECT_EQ(CurrentHorizonProfile().Points, previous.Points);
  EXPECT_EQ(CurrentHorizonProfile().Name, "before");
  EXPECT_EQ(ui_.files.size(), 1u);  // no save dialog
  EXPECT_FALSE(panel_->Running());
  EXPECT_TRUE(Find<QPushButton>("BitBtn1")->isEnabled());

  ui_.shown.clear();
  ui_.files = {std::string(SKIAGRAF_TEST_DATA) + "/horizon/profile-elevation-91.ele"};
  EXPECT_FALSE(window_->LoadProfile());
  EXPECT_TRUE(ui_.Showed(Message(24) + "1\n\rline 4: elevation 91,0000 lies outside -90 .. 90 degrees"));
  EXPECT_EQ(CurrentHorizonProfile().Points, previous.Points);
  EXPECT_DOUBLE_EQ(Settings().Latitude, 47.1);
}

TEST_F(HorizonPanelTest, ALoadedProfileOfAnotherSiteMovesTheCentre) {
  EXPECT_EQ(Find<QLineEdit>("Edit11")->text(), "47.100000");
  HorizonProfile stored;
  stored.Latitude = -33.5;
  stored.Longitude = -151.25;  // east negative
  stored.Points[100].Elevation = 3.5;
  const std::string file = (Folder() + "/sydney.ele").toStdString();
  ASSERT_TRUE(SaveHorizonProfile(file, stored));

  ui_.files = {file};
  EXPECT_TRUE(window_->LoadProfile());
  EXPECT_TRUE(ui_.Showed(Message(70)));
  EXPECT_DOUBLE_EQ(Settings().Latitude, -33.5);
  EXPECT_DOUBLE_EQ(Settings().Longitude, -151.25);
  EXPECT_EQ(Find<QLineEdit>("Edit11")->text(), "-33.500000");
  EXPECT_EQ(Find<QLineEdit>("Edit12")->text(), "-151.250000");
  EXPECT_DOUBLE_EQ(panel_->Parameters().Latitude, -33.5);
  EXPECT_TRUE(Find<QLabel>("lProfilBreiteGMS")->text().contains("33 deg 30 min"));
  EXPECT_TRUE(CurrentHorizonProfile().Loaded);
  EXPECT_DOUBLE_EQ(CurrentHorizonProfile().Points[100].Elevation, 3.5);

  // Showing a profile when none is loaded asks to load one; No leaves it hidden.
  CurrentHorizonProfile() = HorizonProfile{};
  ui_.shown.clear();
  ui_.answers = {Answer::No};
  EXPECT_FALSE(window_->ShowProfile(true));
  EXPECT_TRUE(ui_.Showed(CatalogueText(455)));
  EXPECT_FALSE(CurrentHorizonProfile().Shown);
}

}  // namespace
}  // namespace skiagraf::gui::test

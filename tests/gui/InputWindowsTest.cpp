/*
 * Drives the location, dial-type and parameter windows, and the main window's three-step wizard,
 * by finding child widgets under their object names and clicking, typing or emitting their signals
 * as a user would. Each test then checks what reached the shared settings record and which copies
 * of a control on other pages followed. Every test starts from GuiTest's state: default settings,
 * German, and a scripted user interface whose shown messages, queued answers and file list the
 * tests read and fill. The static LocationWindow::DecimalInput, the current horizon profile and
 * the expert mode outlive a test, so the tests that change them set them back at their end.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <cmath>

#include "DialTypeWindow.h"
#include "GuiTestSupport.h"
#include "InputWindows.h"
#include "LocationWindow.h"
#include "MainWindow.h"
#include "ParameterWindow.h"
#include "RadioGroup.h"
#include "dials/bifilar/BifilarDial.h"
#include "dials/peaucellier/PeaucellierDial.h"
#include "horizon/HorizonProfile.h"
#include "model/SettingsFile.h"

namespace skiagraf::gui::test {
namespace {

// Searches the whole tree below `window`. A missing name records a failure that names it but still
// returns null, so a caller that must not go on follows it with ASSERT_NE.
template <typename T = QWidget>
T* Find(QWidget* window, const char* name) {
  T* w = window->findChild<T*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// QAbstractButton::click emits the same signals as a user's click, so the window's handlers run. A
// button that is not found is reported by Find and then skipped rather than dereferenced.
void Click(QWidget* window, const char* button) {
  if (auto* b = Find<QAbstractButton>(window, button)) b->click();
}

using InputWindowsTest = GuiTest;

TEST_F(InputWindowsTest, LocationInDegreesMinutesSeconds) {
  // DecimalInput is static and shared by every LocationWindow, so it is set before the window is
  // built and set back to true at the end for the tests that follow.
  LocationWindow::DecimalInput() = true;
  LocationWindow window;
  // Switching to degree input clears the static flag, disables the decimal field Edit11 and
  // enables the degree field Edit1.
  Click(&window, "RGinput_1");
  EXPECT_FALSE(LocationWindow::DecimalInput());
  EXPECT_FALSE(Find<QLineEdit>(&window, "Edit11")->isEnabled());
  EXPECT_TRUE(Find<QLineEdit>(&window, "Edit1")->isEnabled());
  Find<QLineEdit>(&window, "Edit1")->setText("47");
  Find<QLineEdit>(&window, "Edit2")->setText("15");
  Find<QLineEdit>(&window, "Edit8")->setText("5");
  Click(&window, "RG1_0");
  EXPECT_TRUE(window.Validate());
  // 47 degrees, 15 minutes and 5 seconds give 47 + 15/60 + 5/3600 = 47.2513889, which is why Edit8
  // must hold the seconds.
  EXPECT_NEAR(Settings().Latitude, 47.251389, 5e-7);
  // Validate writes the result back into the decimal field with six decimals and a leading space.
  EXPECT_EQ(Find<QLineEdit>(&window, "Edit11")->text(), " 47.251389");
  LocationWindow::DecimalInput() = true;
}

TEST_F(InputWindowsTest, LocationKeyFiltersAndEnter) {
  LocationWindow::DecimalInput() = true;
  LocationWindow window;
  window.show();
  // Key events reach a field only in an active window, so the test activates the window and waits
  // for that on the offscreen platform before typing.
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* latitude = Find<QLineEdit>(&window, "Edit11");
  latitude->clear();
  // The key filter drops the letter and turns the decimal comma into a point, so "4x7,5" becomes
  // "47.5".
  QTest::keyClicks(latitude, "4x7,5");
  EXPECT_EQ(latitude->text(), "47.5");
  auto* year = Find<QLineEdit>(&window, "Edit5");
  year->clear();
  // The year field keeps only digits: the sign, the point and the letter vanish from "-19.9a9",
  // leaving "1999".
  QTest::keyClicks(year, "-19.9a9");
  EXPECT_EQ(year->text(), "1999");
  // Enter in a decimal field goes to the year, in the year to the close button.
  latitude->setFocus();
  QTest::keyClick(latitude, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), year);
  QTest::keyClick(year, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(&window, "Button1"));
  // The Return presses have already stored both entries in the record, without a call to Validate.
  EXPECT_DOUBLE_EQ(Settings().Latitude, 47.5);
  EXPECT_EQ(Settings().ReferenceYear, 1999);
  // A decimal latitude of 0 stays 0 and reads as south in the degree presentation.
  latitude->setText("0");
  // setText alone leaves the stored value as it was, so Validate is called to take the new 0.
  EXPECT_TRUE(window.Validate());
  EXPECT_EQ(Settings().Latitude, 0.0);
  EXPECT_EQ(Find<RadioGroup>(&window, "RG1")->ItemIndex(), 1);
}

TEST_F(InputWindowsTest, VerticalDialSetsInclinationAndHidesItsField) {
  // Starting from 30 shows that choosing the vertical dial is what sets the inclination to 90.
  Settings().WallInclination = 30;
  DialTypeWindow window;
  window.show();
  Click(&window, "RG1_1");
  EXPECT_EQ(Settings().DialTypeCode, 'v');
  EXPECT_DOUBLE_EQ(Settings().WallInclination, 90.0);
  EXPECT_FALSE(Find<QLineEdit>(&window, "Edit2")->isVisible());
  EXPECT_TRUE(Find<QLineEdit>(&window, "Edit1")->isVisible());
  // Closing with the horizontal dial puts the plane flat.
  Click(&window, "RG1_0");
  // Only on Validate does the horizontal dial put both wall angles to 0 and mark the inputs valid.
  EXPECT_TRUE(window.Validate());
  EXPECT_EQ(Settings().WallDeclination, 0.0);
  EXPECT_EQ(Settings().WallInclination, 0.0);
  EXPECT_TRUE(Settings().InputsValid);
}

TEST_F(InputWindowsTest, DialTypeWindowKeepsTheFocusWhileItsEntriesFail) {
  // A plain frame holds the window and a second field so that the focus has somewhere to go.
  QWidget frame;
  auto* window = new DialTypeWindow(nullptr, &frame);
  auto* elsewhere = new QLineEdit(&frame);
  elsewhere->setObjectName("Elsewhere");
  frame.show();
  QApplication::setActiveWindow(&frame);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  auto* gnomon = Find<QLineEdit>(window, "Edit3");
  gnomon->setFocus();
  // 150 passes the field's own check (5 .. 200) but not the window's (3 .. 120).
  gnomon->setText("150");
  elsewhere->setFocus();
  EXPECT_EQ(QApplication::focusWidget(), gnomon);
  EXPECT_FALSE(Settings().InputsValid);
  // Inside both ranges the focus may leave, and the value is stored and the inputs marked valid.
  gnomon->setText("40");
  elsewhere->setFocus();
  EXPECT_EQ(QApplication::focusWidget(), elsewhere);
  EXPECT_DOUBLE_EQ(Settings().GnomonHeight, 40.0);
  EXPECT_TRUE(Settings().InputsValid);
}

TEST_F(InputWindowsTest, OpeningSelectsTheItemOfTheType) {
  Settings().DialTypeCode = 'f';
  // A temporary window suffices, because the selection is made while the window is built: letter
  // 'f' is item 13 of the list.
  EXPECT_EQ(DialTypeWindow().findChild<RadioGroup*>("RG1")->ItemIndex(), 13);
  // What SelectUmbrellaDial leaves in the record outweighs the plain letter 'v' written after it:
  // the window opens on item 3 with the umbrella group at 2.
  SelectUmbrellaDial(Settings());
  Settings().DialTypeCode = 'v';
  DialTypeWindow umbrella;
  EXPECT_EQ(Find<RadioGroup>(&umbrella, "RG1")->ItemIndex(), 3);
  EXPECT_EQ(Find<RadioGroup>(&umbrella, "rgSchirm")->ItemIndex(), 2);
  // The umbrella group writes its letter 'i' into both the dial type code and the orientation.
  Click(&umbrella, "rgSchirm_1");
  EXPECT_EQ(Settings().DialTypeCode, 'i');
  EXPECT_EQ(Settings().UmbrellaOrientation, 'i');
}

// The ham dial has no letter of its own; clicking it checks it all the same, and the
// next type clicked takes over.
TEST_F(InputWindowsTest, ClickingTheHamDialChecksIt) {
  // In expert mode the list holds 16 items; without it, 14 (see TypeListWithoutExpertMode).
  Settings().ExpertMode = true;
  Settings().DialTypeCode = 'v';
  DialTypeWindow window;
  auto* list = Find<RadioGroup>(&window, "RG1");
  ASSERT_EQ(list->Count(), 16);
  Click(&window, "RG1_14");
  EXPECT_EQ(list->ItemIndex(), 14);
  // Item 14 has no letter, so the code keeps its 'v' while the list's index moves to 14.
  EXPECT_EQ(Settings().DialTypeCode, 'v');
  EXPECT_TRUE(Find<QRadioButton>(&window, "RG1_14")->isChecked());
  // The earlier checked button is cleared, so only one item of the group is checked.
  EXPECT_FALSE(Find<QRadioButton>(&window, "RG1_1")->isChecked());
  Click(&window, "RG1_0");
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(Settings().DialTypeCode, 'h');
}

// Types without a construction are greyed in the list with a tooltip, and the page
// of such a type says so; the constructed ones carry no mark.
TEST_F(InputWindowsTest, TypesWithoutAConstructionAreMarked) {
  Settings().ExpertMode = true;
  Settings().DialTypeCode = 'h';
  DialTypeWindow window;
  window.show();
  // Each pair is a list index and whether that type is constructed. Every index from 0 to 14 is
  // listed as constructed here, so no button may carry a tooltip or a grey style.
  const std::pair<int, bool> cases[] = {{0, true},  {1, true},  {2, true},  {3, true},   {4, true},
                                        {5, true},  {6, true},  {7, true},  {8, true},  {9, true},
                                        {10, true}, {11, true}, {12, true}, {13, true}, {14, true}};
  for (const auto& [index, constructed] : cases) {
    const std::string name = "RG1_" + std::to_string(index);
    auto* button = Find<QRadioButton>(&window, name.c_str());
    ASSERT_NE(button, nullptr);
    // A tooltip is present exactly when the type has no construction, and the grey style likewise.
    EXPECT_EQ(button->toolTip().isEmpty(), constructed) << name;
    EXPECT_EQ(button->styleSheet().contains("gray"), !constructed) << name;
  }
  auto* note = Find<QLabel>(&window, "LabelKeineKonstruktion");
  // The note on missing constructions stays hidden while a constructed type is chosen.
  EXPECT_FALSE(note->isVisible());
  Click(&window, "RG1_10");  // mean-time dial: every type of the list is drawn now
  EXPECT_FALSE(note->isVisible());
  Click(&window, "RG1_6");  // cylinder dials: every kind is drawn
  // The cylinder kind is reset in the record before its buttons are clicked one by one.
  Settings().CylinderKind = 0;
  for (const char* kind : {"rgZyl_0", "rgZyl_1", "rgZyl_2"}) {
    Click(&window, kind);
    EXPECT_FALSE(note->isVisible()) << kind;
  }
  Click(&window, "RG1_10");
  EXPECT_FALSE(note->isVisible());
  Click(&window, "RG1_2");
  EXPECT_FALSE(note->isVisible());
}

// A type change that shows other fields or longer captions widens the window instead
// of cutting them.
TEST_F(InputWindowsTest, DialTypeWindowGrowsWithItsContents) {
  Settings().ExpertMode = true;
  Settings().DialTypeCode = 'k';
  // The window sits in an MDI sub-window as it does in the program, and the area is large enough
  // that the area's size does not limit the window's growth.
  QMdiArea area;
  area.resize(1600, 1000);
  auto* window = new DialTypeWindow;
  QMdiSubWindow* frame = area.addSubWindow(window);
  area.show();
  frame->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  // Shrinking the frame to its minimum means that any later type whose contents need more room has
  // to widen the window.
  frame->resize(frame->minimumSizeHint());
  QCoreApplication::processEvents();
  for (const char* item : {"RG1_2", "RG1_6", "RG1_12", "RG1_0"}) {
    Click(window, item);
    QCoreApplication::processEvents();
    EXPECT_GE(window->width(), window->minimumSizeHint().width()) << item;
    for (QLabel* label : window->findChildren<QLabel*>()) {
      // Hidden, empty and word-wrapped labels are skipped; a wrapping label may be narrower than
      // its one-line hint without cutting its text.
      if (!label->isVisible() || label->wordWrap() || label->text().isEmpty()) continue;
      EXPECT_GE(label->width(), label->minimumSizeHint().width())
          << item << " " << label->objectName().toStdString() << " " << label->text().toStdString();
    }
  }
}

TEST_F(InputWindowsTest, PicturePerType) {
  // One row of the table: the type letter and kind go in, the expected picture number and picture
  // width come out.
  struct Case {
    char letter;
    int kind;  // cylinder, altitude-dial or azimuth-circle kind
    int picture;
    int width;
  };
  const Case cases[] = {{'z', 0, 3005, 56}, {'z', 1, 3014, 68}, {'z', 2, 3013, 82}, {'q', 0, 3004, 82},
                        {'q', 2, 3011, 82}, {'a', 0, 3003, 82}, {'h', 0, 1105, 82}, {'f', 0, 0, 82}};
  for (const Case& c : cases) {
    DialSettings s = DefaultDialSettings();
    s.DialTypeCode = c.letter;
    // One value is written to all three kind fields, so the case holds whichever field the
    // letter's picture is chosen by.
    s.CylinderKind = s.AltitudeDialKind = s.AzimuthCircleKind = c.kind;
    EXPECT_EQ(DialTypePicture(s), c.picture) << c.letter << c.kind;
    EXPECT_EQ(DialTypePictureSize(s).width(), c.width) << c.letter << c.kind;
  }
  // For 'a' with azimuth-circle kind 1, the altitude-circle spacing decides the picture: 2 gives
  // 3015 and 0 gives 0.
  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = 'a';
  s.AzimuthCircleKind = 1;
  s.AltitudeCircleSpacing = 2;
  EXPECT_EQ(DialTypePicture(s), 3015);
  s.AltitudeCircleSpacing = 0;
  EXPECT_EQ(DialTypePicture(s), 0);
}

TEST_F(InputWindowsTest, TypeListWithoutExpertMode) {
  Settings().ExpertMode = false;
  Settings().DialTypeCode = 'm';  // from a file: not offered, becomes 'h'
  DialTypeWindow window;
  // Building the window already rewrites the record, because 'm' is not in the list that is
  // offered without expert mode.
  EXPECT_EQ(Settings().DialTypeCode, 'h');
  auto* list = Find<RadioGroup>(&window, "RG1");
  ASSERT_EQ(list->Count(), 14);
  EXPECT_EQ(list->ItemIndex(), 0);
  // The bifilar item is found by its caption rather than by a fixed index, and then checked to sit
  // at 11.
  const int bifilar = static_cast<int>(list->Items().indexOf(ToQ(CatalogueText(196))));
  ASSERT_EQ(bifilar, 11);
  Click(&window, "RG1_11");
  EXPECT_EQ(Settings().DialTypeCode, 'f');
  // Choosing the bifilar dial without expert mode fills Label13 with a note that contains the word
  // "ausgeschaltet".
  EXPECT_TRUE(Find<QLabel>(&window, "Label13")->text().contains("ausgeschaltet"));
  Settings().ExpertMode = true;  // not part of the defaults the next test starts from
}

TEST_F(InputWindowsTest, ParameterWindowOpensOnThePageOfTheType) {
  // Each dial type letter is paired with the object name of the tab page that the window has to
  // open on.
  const std::pair<char, const char*> cases[] = {{'q', "TabSheet2"}, {'r', "TabSheet8"}, {'w', "TabSheet10"},
                                                {'h', "TabSheet1"}, {'e', "TabSheet11"}};
  Settings().ExpertMode = true;
  for (const auto& [letter, page] : cases) {
    // SelectDialType sets the type in the record; a new window is built for each case because the
    // opening page is chosen when the window is built.
    SelectDialType(Settings(), letter);
    ParameterWindow window;
    EXPECT_EQ(Find<QTabWidget>(&window, "PageControl1")->currentWidget()->objectName(), page) << letter;
  }
}

// The azimuthal dial with altitude circles draws the horizon profile of the diagrams:
// ticked with no profile loaded, the box offers to load one; "No" leaves it clear, a
// loaded profile is switched on for the dial and the diagrams alike.
TEST_F(InputWindowsTest, HorizonProfileOfTheAltitudeCircles) {
  SelectDialType(Settings(), 'a');
  Settings().AzimuthCircleKind = 1;
  // The profile and the diagram flag are cleared first, so that ticking the box has to ask for a
  // profile.
  CurrentHorizonProfile() = HorizonProfile();
  Settings().DiagramShowProfile = false;
  ParameterWindow window;
  auto* box = Find<QCheckBox>(&window, "ChBHProfil");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isEnabled());
  // The answer is queued before the click, so the scripted dialog returns No to the question the
  // click asks.
  ui_.answers.push_back(Answer::No);
  box->click();
  EXPECT_TRUE(ui_.Showed("Es wurde kein Horizontprofil geladen!"));
  EXPECT_FALSE(Settings().DiagramShowProfile);
  EXPECT_FALSE(box->isChecked());
  // With a profile marked as loaded, ticking the box switches on both the setting and the
  // profile's own Shown flag without asking.
  CurrentHorizonProfile().Loaded = true;
  box->click();
  EXPECT_TRUE(Settings().DiagramShowProfile);
  EXPECT_TRUE(CurrentHorizonProfile().Shown);
  EXPECT_TRUE(box->isChecked());
  box->click();
  EXPECT_FALSE(Settings().DiagramShowProfile);
  // The current profile is shared between tests, so it is reset here.
  CurrentHorizonProfile() = HorizonProfile();
}

TEST_F(InputWindowsTest, CopiesOnSeveralPagesStayInStep) {
  ParameterWindow window;
  auto* start = Find<QComboBox>(&window, "ComboAnf");
  // Qt emits activated only on a user's choice and setCurrentIndex would not emit it, so the
  // signal is emitted directly to run the window's handler.
  emit start->activated(13);
  EXPECT_EQ(Settings().MainTimeStart, 13);
  for (const char* copy : {"cSoAnf", "coBiAnf"}) EXPECT_EQ(Find<QComboBox>(&window, copy)->currentIndex(), 13);
  // The interval is stored as a character: index 4 of cEotInt2 becomes '6', and the other hour
  // chooser follows to index 4.
  emit Find<QComboBox>(&window, "cEotInt2")->activated(4);
  EXPECT_EQ(Settings().EotHourInterval, '6');
  EXPECT_EQ(Find<QComboBox>(&window, "CEotStund")->currentIndex(), 4);

  // Local or zone time: every such choice follows, and local time is the complement.
  Click(&window, "RgA1_1");
  // Zone time and local time are kept as complements, and the quadrant page's group follows to
  // item 1.
  EXPECT_TRUE(Settings().ZoneTime);
  EXPECT_FALSE(Settings().LocalTime);
  EXPECT_EQ(Find<RadioGroup>(&window, "rgQuad")->ItemIndex(), 1);
  // Any copy can lead: clicking the quadrant's item 0 turns local time back on, and RgAzCo
  // follows.
  Click(&window, "rgQuad_0");
  EXPECT_TRUE(Settings().LocalTime);
  EXPECT_EQ(Find<RadioGroup>(&window, "RgAzCo")->ItemIndex(), 0);

  Click(&window, "chB5S");  // Babylonian hours on the umbrella page
  EXPECT_TRUE(Settings().BabylonianHours);
  // The four Babylonian-hour boxes on the other pages are checked along with it.
  for (const char* copy : {"ChB5", "ChB5z", "ChB5r", "ChB5a"}) EXPECT_TRUE(Find<QCheckBox>(&window, copy)->isChecked());

  // Own dates: every date-line control follows.
  Click(&window, "RG1_2");
  // The date-line mode is stored as the character of the item's index.
  EXPECT_EQ(Settings().DateLineMode, '2');
  for (const char* group : {"RG1", "RGs1", "RgBi"}) EXPECT_EQ(Find<RadioGroup>(&window, group)->ItemIndex(), 2);
  for (const char* chooser : {"cLinZl", "cLinZl2", "cLinZlS", "cLinZlH"})
    EXPECT_EQ(Find<QComboBox>(&window, chooser)->currentIndex(), 2);
  // A chooser can lead too: its index 0 stores '0', moves the bifilar group to 0 and marks the
  // own-date list with the dynamic property "greyed".
  emit Find<QComboBox>(&window, "cLinZlH")->activated(0);
  EXPECT_EQ(Settings().DateLineMode, '0');
  EXPECT_EQ(Find<RadioGroup>(&window, "RgBi")->ItemIndex(), 0);
  EXPECT_TRUE(Find<QListWidget>(&window, "ListBox2")->property("greyed").toBool());
}

TEST_F(InputWindowsTest, LanguageSwitchKeepsTheChoicesOfTheParameterWindow) {
  ParameterWindow window;
  Click(&window, "RG1_3");
  emit Find<QComboBox>(&window, "ComboAnf")->activated(6);
  SetCurrentLanguage(Language::English);
  // After the language is switched, RecaptionWindow recaptions the open window in place while its
  // current choices stay as they were.
  RecaptionWindow(&window);
  auto* pages = Find<QTabWidget>(&window, "PageControl1");
  EXPECT_EQ(pages->tabText(0).toStdString(), Title(31, Language::English));
  EXPECT_EQ(pages->tabText(9).toStdString(), Title(40, Language::English));
  auto* rg1 = Find<RadioGroup>(&window, "RG1");
  EXPECT_EQ(rg1->ItemIndex(), 3);
  EXPECT_EQ(rg1->Items().at(3).toStdString(), CatalogueText(127, Language::English));
  EXPECT_EQ(Find<QComboBox>(&window, "ComboAnf")->currentIndex(), 6);
  // "No date lines" has no entry among the lines per month.
  auto* perMonth = Find<QComboBox>(&window, "cLinZl");
  // The per-month chooser holds three entries; with RG1 at item 3 none of them matches, so its
  // index is -1, Qt's value for no selection.
  EXPECT_EQ(perMonth->count(), 3);
  EXPECT_EQ(perMonth->currentIndex(), -1);
  EXPECT_EQ(perMonth->itemText(2).toStdString(), CatalogueText(48, Language::English));
  // The ampersand marks the button's keyboard accelerator.
  EXPECT_EQ(Find<QPushButton>(&window, "Button2")->text(), "Date &into List");
  EXPECT_EQ(Find<QPushButton>(&window, "btCancel")->text().toStdString(), CatalogueText(546, Language::English));
}

// The two time groups of the planar page say which lines they move and name the time
// those lines then show in the words of the drawing's caption; the default record is
// shown as it is drawn: straight lines in local apparent time, figure-eights in zone time.
TEST_F(InputWindowsTest, PlanarTimeGroupsNameTheLinesTheyMove) {
  SelectDialType(Settings(), 'v');
  ParameterWindow window;
  for (Language language : {Language::German, Language::English}) {
    SetCurrentLanguage(language);
    // The window is recaptioned in each language in turn, and the same titles, items and default
    // choices are checked after each.
    RecaptionWindow(&window);
    auto* straight = Find<RadioGroup>(&window, "rgWOZ");
    auto* eights = Find<RadioGroup>(&window, "RG3");
    ASSERT_NE(straight, nullptr);
    ASSERT_NE(eights, nullptr);
    EXPECT_EQ(straight->title().toStdString(),
              language == Language::German ? "Stundenlinien ohne Zeitgl." : "Hour lines without EoT");
    EXPECT_EQ(straight->Items(), (QStringList{QString::fromStdString(Phrase(16, language)),
                                              QString::fromStdString(Phrase(17, language))}));
    EXPECT_EQ(eights->title().toStdString(), CatalogueText(590, language));
    EXPECT_EQ(eights->Items().at(0).toStdString(), CatalogueText(498, language));
    EXPECT_EQ(eights->Items().at(1).toStdString(), CatalogueText(499, language));
    EXPECT_EQ(straight->ItemIndex(), 0) << "the default straight lines show local apparent time";
    EXPECT_EQ(eights->ItemIndex(), 1) << "the default figure-eights show zone time";
  }
  SetCurrentLanguage(Language::German);
  // The straight-line group writes BifilarLocalTime only; PlanarLocalTime is left as it was.
  Click(&window, "rgWOZ_1");
  EXPECT_FALSE(Settings().BifilarLocalTime);
  EXPECT_FALSE(Settings().PlanarLocalTime) << "the other group keeps its choice";
  // The figure-eight group writes PlanarLocalTime, and BifilarLocalTime keeps the value set just
  // before.
  Click(&window, "RG3_0");
  EXPECT_TRUE(Settings().PlanarLocalTime);
  EXPECT_FALSE(Settings().BifilarLocalTime);
}

// The date-line groups hold the four choices and no empty button, in both languages.
TEST_F(InputWindowsTest, DateLineGroupsHoldFourChoices) {
  ParameterWindow window;
  for (Language language : {Language::German, Language::English}) {
    SetCurrentLanguage(language);
    RecaptionWindow(&window);
    for (const char* name : {"RG1", "RGs1", "RgBi"}) {
      auto* group = Find<RadioGroup>(&window, name);
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(group->Count(), 4) << name;
      // Every item is trimmed before the check, so an item of blanks counts as empty too.
      for (const QString& item : group->Items()) EXPECT_FALSE(item.trimmed().isEmpty()) << name;
    }
  }
}

TEST_F(InputWindowsTest, OwnDatesAddedInOrderAndRemoved) {
  // Own dates are stored in their list form, "dd/mm" followed by the date in words; month names
  // such as "Dez" are German.
  Settings().OwnDateLines = {"01/03    ( 01. Mar )", "21/12    ( 21. Dez )"};
  ParameterWindow window;
  auto* list = Find<QListWidget>(&window, "ListBox2");
  ASSERT_EQ(list->count(), 2);
  auto* entry = Find<QLineEdit>(&window, "MaskEdit1");
  // The same date is added twice: duplicates are kept, and both copies are put in date order
  // between 01/03 and 21/12.
  for (int i = 0; i < 2; ++i) {
    entry->setText("05/07");
    Click(&window, "Button2");
  }
  const std::vector<std::string> expected = {"01/03    ( 01. Mar )", "05/07    ( 05. Jul )", "05/07    ( 05. Jul )",
                                             "21/12    ( 21. Dez )"};
  EXPECT_EQ(Settings().OwnDateLines, expected);
  ASSERT_EQ(list->count(), 4);
  EXPECT_EQ(list->item(1)->text(), "05/07    ( 05. Jul )");
  // 31/04 is no date, so the German error message is shown and the list keeps its four entries.
  entry->setText("31/04");
  Click(&window, "Button2");
  EXPECT_TRUE(ui_.Showed("Fehlerhafte Eingabe !"));
  EXPECT_EQ(list->count(), 4);
  // Row 0 is selected, so Button1 removes 01/03 and the duplicate 05/07 moves to the front.
  list->setCurrentRow(0);
  Click(&window, "Button1");
  ASSERT_EQ(Settings().OwnDateLines.size(), 3u);
  EXPECT_EQ(Settings().OwnDateLines.front(), "05/07    ( 05. Jul )");
  Click(&window, "Button1");  // nothing selected: nothing removed
  EXPECT_EQ(Settings().OwnDateLines.size(), 3u);
}

// Clicking anywhere into the empty date field and typing the digits enters the date.
TEST_F(InputWindowsTest, DateTypedAfterAClickAtTheEndOfTheEmptyField) {
  ParameterWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* entry = Find<QLineEdit>(&window, "MaskEdit1");
  // The click lands near the right end of the empty masked field, yet the digits still fill from
  // the start and the mask adds the slash.
  QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(entry->width() - 4, entry->height() / 2));
  QTest::keyClicks(entry, "0507");
  EXPECT_EQ(entry->displayText(), "05/07");
}

// The two-position page shows where the plate of each position lies level, and follows
// the choice of the plane.
TEST_F(InputWindowsTest, TwoPositionPageShowsWhereEachPlateLiesLevel) {
  Settings().ExpertMode = true;
  SelectDialType(Settings(), 'c');
  Settings().Latitude = 48;
  Settings().Longitude = -11.5;
  Settings().WallDeclination = 0;
  Settings().ConeOrientation = 0;
  Settings().SecondVertical = false;
  ParameterWindow window;
  // The first position is the site itself, with two decimals; the second position's values come
  // from the window's own computation.
  EXPECT_EQ(Find<QLineEdit>(&window, "EL1")->text(), "48.00");
  EXPECT_EQ(Find<QLineEdit>(&window, "ELo1")->text(), "-11.50");
  EXPECT_EQ(Find<QLineEdit>(&window, "EL2")->text(), "47.25");
  EXPECT_EQ(Find<QLineEdit>(&window, "ELo2")->text(), "-15.00");
  // -42 is 48 - 90: a south-facing vertical plate at 48 north is parallel to the horizon at 42
  // south.
  Click(&window, "RgBiazi_1");  // a south wall at 48 degrees north lies level at 42 south
  EXPECT_EQ(Settings().ConeOrientation, 1);
  EXPECT_EQ(Find<QLineEdit>(&window, "EL1")->text(), "-42.00");
  // Only the latitude changes; the longitude stays that of the site.
  EXPECT_EQ(Find<QLineEdit>(&window, "ELo1")->text(), "-11.50");
}

TEST_F(InputWindowsTest, LeavingAPageTransfersIt) {
  // Type 'r' opens the window on the ring page.
  SelectDialType(Settings(), 'r');
  ParameterWindow window;
  auto* width = Find<QLineEdit>(&window, "rBreitEdit");
  width->setText("500");
  // A width of 500 is refused, so leaving the page fails: the window stays on the ring page and
  // asks for the entry to be corrected.
  EXPECT_FALSE(window.SelectPage(ParameterPage::Planar));
  EXPECT_EQ(window.CurrentPage(), ParameterPage::Ring);
  EXPECT_TRUE(ui_.Showed("Bitte zuerst die fehlerhafte Eingabe korrigieren!"));
  width->setText("250");
  // Once the width is valid the page is left, and leaving it is what writes 250 into the record.
  EXPECT_TRUE(window.SelectPage(ParameterPage::Planar));
  EXPECT_DOUBLE_EQ(Settings().RingWidth, 250.0);
}

// The Habermel kinds of the quadrant page keep the quadrant's time kind and hour ranges
// and have temporal hours of their own; the quadrant's size, scale and arc are hidden.
TEST_F(InputWindowsTest, HabermelKindsKeepTheTimeControls) {
  Settings().ExpertMode = true;
  Settings().DialTypeCode = 'q';
  Settings().AltitudeDialKind = 0;
  Settings().TemporalHourLines = false;
  ParameterWindow window;
  window.show();
  ASSERT_EQ(window.CurrentPage(), ParameterPage::Quadrant);
  // Kind 0 is the plain quadrant: its size field is shown and the Habermel group is hidden.
  EXPECT_TRUE(Find<QLineEdit>(&window, "edQuad")->isVisible());
  EXPECT_FALSE(Find<QWidget>(&window, "GroupHabermel")->isVisible());
  // Kind 1 hides the quadrant's size field and zodiac group but keeps the time-kind group, the
  // time ranges and a temporal-hour box of its own.
  Click(&window, "RgAltitude_1");
  EXPECT_EQ(Settings().AltitudeDialKind, 1);
  EXPECT_FALSE(Find<QLineEdit>(&window, "edQuad")->isVisible());
  EXPECT_FALSE(Find<QWidget>(&window, "rgZodiak")->isVisible());
  for (const char* name : {"GroupHabermel", "rgQuad", "GroupZeitenQ", "chBqTempH"})
    EXPECT_TRUE(Find<QWidget>(&window, name)->isVisible()) << name;
  Click(&window, "rgQuad_1");
  EXPECT_TRUE(Settings().ZoneTime);
  Click(&window, "chBqTempH");
  EXPECT_TRUE(Settings().TemporalHourLines);
  // Back on kind 0, the quadrant's temporal-hour box shows the value the Habermel box set.
  Click(&window, "RgAltitude_0");
  EXPECT_TRUE(Find<QCheckBox>(&window, "chBqTemp")->isChecked());  // the quadrant's copy follows
}

TEST_F(InputWindowsTest, AnalemmaticDialFromTheTypeListToItsPage) {
  DialTypeWindow types;
  types.show();
  // The analemmatic item is taken from kAnalemmaticItem rather than a fixed index.
  Click(&types, ("RG1_" + std::to_string(kAnalemmaticItem)).c_str());
  EXPECT_EQ(Settings().DialTypeCode, 'e');
  EXPECT_FALSE(Find<QLineEdit>(&types, "Edit3")->isVisible());  // no gnomon height of its own
  // Validate stores the choice, so the parameter window built next opens on the analemmatic page.
  ASSERT_TRUE(types.Validate());

  ParameterWindow window;
  window.show();
  EXPECT_EQ(window.CurrentPage(), ParameterPage::Analemmatic);
  // The tab index is the value of the page enum, so the enum's order must match the order of the
  // tabs.
  EXPECT_EQ(Find<QTabWidget>(&window, "PageControl1")->tabText(static_cast<int>(ParameterPage::Analemmatic)),
            "analemmatische Sonnenuhr");
  auto* declination = Find<QLineEdit>(&window, "eEdDekl");
  // The declination field is hidden for face 0 and shown for face 1.
  EXPECT_FALSE(declination->isVisible());
  Click(&window, "eRgFlaeche_1");
  EXPECT_EQ(Settings().AnalemmaticFace, 1);
  EXPECT_TRUE(declination->isVisible());
  Click(&window, "eRgZeit_3");
  EXPECT_EQ(Settings().AnalemmaticTimeKind, 3);
  Click(&window, "eRgDatum_2");
  EXPECT_EQ(Settings().AnalemmaticDateMarks, 2);
  // The start hour is shared by the analemmatic page and the altitude dial's page, so the altitude
  // page's chooser follows.
  emit Find<QComboBox>(&window, "eCEdAnf")->activated(7);
  EXPECT_EQ(Settings().DialTimeStart, 7);
  EXPECT_EQ(Find<QComboBox>(&window, "hCEdAnf")->currentIndex(), 7);  // the altitude dial's copy follows

  // The axis: up to 20 m for a school yard; more is refused when the page is left.
  auto* axis = Find<QLineEdit>(&window, "eEdAchse");
  axis->setText("25000");
  // The declination is entered together with the refused axis; the first Transfer stores neither
  // value.
  declination->setText("-20");
  EXPECT_FALSE(window.Transfer());
  EXPECT_TRUE(ui_.Showed("Bitte zuerst die fehlerhafte Eingabe korrigieren!"));
  // 12000 lies within the limit, so the second Transfer stores the axis and the declination, and
  // the planar page's declination field shows the new value.
  axis->setText("12000");
  EXPECT_TRUE(window.Transfer());
  EXPECT_DOUBLE_EQ(Settings().AnalemmaticAxis, 12000.0);
  EXPECT_DOUBLE_EQ(Settings().WallDeclination, -20.0);
  EXPECT_EQ(Find<QLineEdit>(&window, "EdDekl")->text().trimmed(), "-20.00");  // the planar page's copy
}

TEST_F(InputWindowsTest, SawyerKindAndUmbrellaOrientation) {
  ParameterWindow window;
  // Item 1 of the Sawyer group selects the Peaucellier dial 'p', item 0 the Sawyer dial 'w'.
  Click(&window, "rgSawPeau_1");
  EXPECT_EQ(Settings().DialTypeCode, 'p');
  Settings().SawyerTimeKind = 3;
  Click(&window, "rgSawPeau_0");
  // With the Sawyer time kind set to 3 beforehand, going back to 'w' also turns on straight lines
  // and the cylinder EoT construction.
  EXPECT_EQ(Settings().DialTypeCode, 'w');
  EXPECT_TRUE(Settings().SawyerStraightLines);
  EXPECT_TRUE(Settings().CylinderEotConstruction);
  // The bifilar page's group switches umbrella mode; item 0 returns to 'f' and clears it.
  Click(&window, "RgBifi_1");
  EXPECT_TRUE(Settings().UmbrellaMode);
  Click(&window, "RGSchirm_1");
  EXPECT_EQ(Settings().DialTypeCode, 'i');
  EXPECT_EQ(Settings().UmbrellaOrientation, 'i');
  Click(&window, "RgBifi_0");
  EXPECT_EQ(Settings().DialTypeCode, 'f');
  EXPECT_FALSE(Settings().UmbrellaMode);
}

// The Peaucellier group of the Sawyer page and the bifilar page feed the two
// constructions: the constant, the unit and the thread ends entered there are what the
// dials are drawn with.
TEST_F(InputWindowsTest, SawyerAndBifilarPagesFeedTheirDials) {
  SelectDialType(Settings(), 'p');
  Settings().Latitude = 47;
  {
    // The window lives in its own scope, and leaving the Sawyer page through SelectPage is what
    // writes the entries, the decimal comma included.
    ParameterWindow window;
    ASSERT_EQ(window.CurrentPage(), ParameterPage::Sawyer);
    Find<QLineEdit>(&window, "EdPeau")->setText("-0,5");
    Find<QLineEdit>(&window, "EdEinheit")->setText("40");
    EXPECT_TRUE(window.SelectPage(ParameterPage::Planar));
  }
  EXPECT_DOUBLE_EQ(Settings().PeaucellierConstant, -0.5);
  EXPECT_EQ(Settings().PeaucellierUnit, 40);
  // The dial is drawn with its origin at y = 100, so a date line's distance from 100 can be
  // measured.
  PeaucellierRequest r;
  r.origin = {100, 100};
  const Drawing peaucellier = BuildPeaucellierDial(Settings(), r);
  double equinox = 0;
  // The equinox line, at declination 0, lies one unit from the origin: with the unit at 40, |y -
  // 100| = 40.
  for (const Element* e : peaucellier.OfKind(ElementKind::DateLine))
    if (e->tag.declination.Deg() == 0) equinox = std::fabs(e->points.front().y - 100);
  EXPECT_DOUBLE_EQ(equinox, 40);

  SelectDialType(Settings(), 'f');
  {
    ParameterWindow window;
    ASSERT_EQ(window.CurrentPage(), ParameterPage::Bifilar);
    // ed3x and ed3z belong to the third thread end, index 2 of BifilarPoints.
    Find<QLineEdit>(&window, "ed3x")->setText("60");
    Find<QLineEdit>(&window, "ed3z")->setText("20");
    EXPECT_TRUE(window.SelectPage(ParameterPage::Planar));
  }
  EXPECT_DOUBLE_EQ(Settings().BifilarPoints[2].x, 60);
  EXPECT_DOUBLE_EQ(Settings().BifilarPoints[2].z, 20);
  BifilarRequest b;
  b.origin = {140, 150};
  bool labelled = false;
  const Drawing bifilar = BuildBifilarDial(Settings(), b);
  std::string texts;
  for (const Element& e : bifilar.Elements()) {
    // The label of the third point shows all three coordinates with one decimal; its y stays 0
    // because no y is entered.
    labelled = labelled || e.text == "P3 (60.0,0.0,20.0)";
    // Every text is collected, so that a failure prints the labels the drawing has.
    texts += e.text + "|";
  }
  EXPECT_TRUE(labelled) << texts;
}

TEST_F(InputWindowsTest, GuidedCreationThroughTheThreeWindows) {
  // The two help pages are copied into the temporary program folder before the main window starts
  // there.
  const QString help = QString(SKIAGRAF_SOURCE_DIR) + "/gui/help";
  for (const char* name : {"skiagraf_d.html", "skiagraf_e.html"})
    ASSERT_TRUE(QFile::copy(help + "/" + name, Folder() + "/" + name));
  // RegisterInputWindows lets the main window open the input windows when the wizard asks for
  // them.
  RegisterInputWindows();
  MainWindow frame(MainWindowOptions{.programDirectory = Folder(), .settingsFile = {}});
  frame.show();
  // Window changes are handled through the event loop, so events are processed first. The lambda
  // returns the single open child window, or null when there are none or several.
  auto child = [&frame]() -> TaskWindow* {
    QCoreApplication::processEvents();
    const QList<TaskWindow*> children = frame.Children();
    return children.size() == 1 ? children.front() : nullptr;
  };
  frame.StartWizard();
  ASSERT_NE(child(), nullptr);
  EXPECT_EQ(child()->objectName(), "Form6");
  // "Weiter" from the menu with a refused entry stays at the step.
  Find<QLineEdit>(child(), "Edit5")->setText("1299");
  frame.WizardNext();
  ASSERT_NE(child(), nullptr);
  EXPECT_EQ(child()->objectName(), "Form6");
  EXPECT_EQ(frame.Wizard(), MainWindow::WizardState::Running);
  Find<QLineEdit>(child(), "Edit5")->setText("2024");
  EXPECT_EQ(child()->windowTitle(), "Sonnenuhr erstellen, Teil 1");
  EXPECT_TRUE(Find<QWidget>(child(), "btCancel")->isVisible());
  EXPECT_EQ(Find<QPushButton>(child(), "Button1")->text(), " &Nächstes... >");
  Click(child(), "Button1");
  ASSERT_NE(child(), nullptr);
  EXPECT_EQ(child()->objectName(), "F4");
  EXPECT_EQ(child()->windowTitle(), "Sonnenuhr erstellen, Teil 2");
  // The menu entry of the window that is open is disabled while the other entries stay enabled.
  EXPECT_FALSE(frame.Action("AuswahlTyp")->isEnabled()) << "the open window's own entry";
  EXPECT_TRUE(frame.Action("Lage")->isEnabled());
  Click(child(), "Button1");
  ASSERT_NE(child(), nullptr);
  EXPECT_EQ(child()->objectName(), "Form4");
  // Cancel closes the step's window and ends the wizard.
  Click(child(), "btCancel");
  QCoreApplication::processEvents();
  EXPECT_TRUE(frame.Children().isEmpty());
  EXPECT_EQ(frame.Wizard(), MainWindow::WizardState::None);
}

// "Abbruch" of the wizard, from a window's button or from the wizard's popup, leaves
// the record as it was before the wizard opened, however far the user got; "Weiter"
// to the end keeps what was typed.
TEST_F(InputWindowsTest, WizardCancelLeavesTheRecordAsItWas) {
  RegisterInputWindows();
  MainWindow frame(MainWindowOptions{.programDirectory = Folder(), .settingsFile = {}});
  frame.show();
  auto child = [&frame]() -> TaskWindow* {
    QCoreApplication::processEvents();
    const QList<TaskWindow*> children = frame.Children();
    return children.size() == 1 ? children.front() : nullptr;
  };
  // A value that is not the default is set before the copy is taken, so a reset to defaults would
  // not pass for a restore.
  Settings().GnomonHeight = 42.0;
  const DialSettings before = Settings();
  for (const bool fromPopup : {false, true}) {
    frame.StartWizard();
    ASSERT_NE(child(), nullptr);
    Find<QLineEdit>(child(), "Edit5")->setText("2024");
    Click(child(), "Button1");
    ASSERT_NE(child(), nullptr);
    ASSERT_EQ(child()->objectName(), "F4");
    // The index is set and itemClicked is emitted, so the group's handler runs as after a click.
    Find<RadioGroup>(child(), "RG1")->SetItemIndex(0);
    emit Find<RadioGroup>(child(), "RG1")->itemClicked(0);
    Click(child(), "Button1");
    ASSERT_NE(child(), nullptr);
    ASSERT_EQ(child()->objectName(), "Form4");
    Click(child(), "RG1_3");
    // The gnomon field is used only where the step has one; Tab moves the focus away so that the
    // entry is taken.
    auto* gnomon = child()->findChild<QLineEdit*>("EdGnom");
    if (gnomon) {
      gnomon->setText("77");
      QTest::keyClick(gnomon, Qt::Key_Tab);
    }
    // This guards the test: if the steps did not write the record, the restore after cancel would
    // prove nothing.
    ASSERT_NE(Settings().ReferenceYear, before.ReferenceYear) << "the wizard's windows write the record";
    if (fromPopup) frame.Action("WizardAbbrechen")->trigger();
    else Click(child(), "btCancel");
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.Children().isEmpty());
    EXPECT_EQ(frame.Wizard(), MainWindow::WizardState::None);
    // SettingsSnapshot with an empty second argument compares the whole record, not just the
    // fields checked below.
    EXPECT_EQ(SettingsSnapshot(Settings(), {}), SettingsSnapshot(before, {})) << "popup: " << fromPopup;
    EXPECT_EQ(Settings().ReferenceYear, before.ReferenceYear);
    EXPECT_EQ(Settings().DialTypeCode, before.DialTypeCode);
    EXPECT_EQ(Settings().DateLineMode, before.DateLineMode);
    EXPECT_DOUBLE_EQ(Settings().GnomonHeight, 42.0);
  }
  // Through to the end: what was typed stays.
  frame.StartWizard();
  ASSERT_NE(child(), nullptr);
  Find<QLineEdit>(child(), "Edit5")->setText("2024");
  Click(child(), "Button1");
  // Two clicks of Button1 lead from the first step past the second step to Form4.
  Click(child(), "Button1");
  ASSERT_NE(child(), nullptr);
  ASSERT_EQ(child()->objectName(), "Form4");
  Click(child(), "RG1_3");
  // WizardNext on the last step ends the wizard and keeps what the steps wrote: the year 2024 and
  // date-line mode '3' from item RG1_3.
  frame.WizardNext();
  QCoreApplication::processEvents();
  EXPECT_EQ(Settings().ReferenceYear, 2024);
  EXPECT_EQ(Settings().DateLineMode, '3');
}

}  // namespace
}  // namespace skiagraf::gui::test

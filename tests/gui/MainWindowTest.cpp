#include <QAction>
#include <fstream>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QPointer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QStatusBar>
#include <QMouseEvent>
#include <QMenu>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <cstring>

#include "CommandLine.h"
#include "GuiTestSupport.h"
#include "HelpWindow.h"
#include "MainWindow.h"
#include "MenuLayout.h"
#include "PalettePanel.h"
#include "PictureBar.h"
#include "RadioGroup.h"
#include "TaskWindow.h"
#include "dials/DialDispatch.h"
#include "model/ConstructionData.h"
#include "model/SettingsFile.h"
#include "text/Texts.h"

namespace skiagraf::gui::test {
namespace {

// The help pages in the source tree. SetUp copies them into the test folder for start-up, while
// the help-page tests read these originals directly.
const QString kHelpSource = QString(SKIAGRAF_SOURCE_DIR) + "/gui/help";

// A task window that stands in for the windows other parts of the program provide.
TaskWindow* Stand_in(const QString& name, int context) { return new TaskWindow(name, context); }

class MainWindowTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // MainWindow looks for the help pages in its program directory at start-up. Without them it
    // reports an error, as MissingHelpTest shows, and the start-up tests that expect no message
    // would fail.
    for (const char* help : {"skiagraf_d.html", "skiagraf_e.html"})
      ASSERT_TRUE(QFile::copy(kHelpSource + "/" + help, Folder() + "/" + help)) << help;
    for (const auto& [prefix, context] :
         {std::pair{"Form6", 300}, std::pair{"F4", 400}, std::pair{"Form4", 500}, std::pair{"Form5", 700}}) {
      // The factory is kept by MainWindow after this loop ends, so it must own its name and
      // context by value. Structured bindings cannot be captured by a lambda before C++20, so they
      // are copied to plain locals first.
      const QString name = prefix;
      const int c = context;
      MainWindow::RegisterTaskWindow(name, [name, c](MainWindow&) { return Stand_in(name, c); });
    }
    // A settings file as the program writes it, so that start-up reads it silently.
    ASSERT_TRUE(CreateSettingsFile(DefaultDialSettings(), Ini()));
    // Only messages produced while the window is being built remain in ui_.shown, so tests can
    // check that start-up said nothing.
    ui_.shown.clear();
    MainWindowOptions options;
    options.programDirectory = Folder();
    window_ = std::make_unique<MainWindow>(options);
    window_->show();
    // Shortcuts with window context fire only while their window is active, and QTest::keySequence
    // depends on them reaching the window's actions.
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void TearDown() override {
    // The window is destroyed before the base fixture's own teardown runs.
    window_.reset();
    GuiTest::TearDown();
  }

  // The settings file MainWindow reads from its program directory at start-up. SetUp writes it
  // with the default settings.
  std::string Ini() const { return (Folder() + "/skiag.ini").toStdString(); }

  // Comparisons against a one-element list also prove that exactly one task window is hosted.
  QStringList ChildNames() const {
    QStringList names;
    for (TaskWindow* t : window_->Children()) names << t->objectName();
    return names;
  }

  // Closed sub-windows are deleted later; let Qt finish that.
  void Settle() { QCoreApplication::processEvents(); QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowTest, ShortCutOpensItsWindowAndClosesTheOthers) {
  struct Case {
    QKeySequence key;
    QString child;
  };
  const Case cases[] = {{QKeySequence(Qt::Key_F5), "Form6"}, {QKeySequence(Qt::Key_F9), "sset1"},
                        {QKeySequence(Qt::Key_F6), "F4"},    {QKeySequence(Qt::Key_F12), "sset1"},
                        {QKeySequence(Qt::Key_F7), "Form4"}, {QKeySequence(Qt::Key_F10), "sset1"},
                        {QKeySequence(Qt::Key_F8), "Form5"}, {QKeySequence(Qt::Key_F11), "sset1"}};
  for (const Case& c : cases) {
    QTest::keySequence(window_.get(), c.key);
    Settle();
    EXPECT_EQ(ChildNames(), QStringList{c.child}) << c.key.toString().toStdString();
  }
  // F9..F12 choose the calculation mode of the sun window.
  QTest::keySequence(window_.get(), QKeySequence(Qt::Key_F9));
  Settle();
  // After F9, the sun window must be in calculation mode 1.
  auto* sun = window_->findChild<SunPositionWindow*>("sset1");
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->Mode(), 1);
  EXPECT_FALSE(window_->Pictures()->isVisible()) << "the picture bar gives way to the task window";
  // Alt+F3 closes every task window, and the start screen's picture bar returns.
  QTest::keySequence(window_.get(), QKeySequence(Qt::ALT | Qt::Key_F3));
  Settle();
  EXPECT_TRUE(ChildNames().isEmpty());
  EXPECT_TRUE(window_->Pictures()->isVisible());
}

// The desktop's usual keys work beside the program's own ones and the menu shows
// them; Alt+F4, which the window manager keeps for closing the window, loads nothing.
TEST_F(MainWindowTest, ConventionalShortCutsAreOfferedAndShown) {
  // Each command's primary shortcut() is the desktop key, which the menu displays. The program's
  // own key is kept among the extra shortcuts(). For help, both keys are F1.
  struct Case {
    const char* action;
    QKeySequence conventional;
    QKeySequence own;
  } const cases[] = {
      {"Sonnenuhrdatenladen", QKeySequence(Qt::CTRL | Qt::Key_O), QKeySequence(Qt::Key_F4)},
      {"SpeichernINI", QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::ALT | Qt::Key_F2)},
      {"Sonnenuhrdatenspeichern", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), QKeySequence(Qt::Key_F2)},
      {"Drucken", QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::Key_F3)},
      {"Beenden", QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::ALT | Qt::Key_X)},
      {"HilfeIndex", QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_F1)},
  };
  for (const Case& c : cases) {
    QAction* a = window_->Action(c.action);
    ASSERT_NE(a, nullptr) << c.action;
    EXPECT_EQ(a->shortcut(), c.conventional) << c.action << ": the menu shows the desktop's key";
    EXPECT_TRUE(a->shortcuts().contains(c.own)) << c.action;
    // The status tip names the desktop key in the platform's native text, the same form the menu
    // shows.
    EXPECT_TRUE(a->statusTip().contains(c.conventional.toString(QKeySequence::NativeText))) << c.action;
  }
  // No key is given twice, and Alt+F4 belongs to no command.
  QList<QKeySequence> seen;
  // All shortcuts of every menu entry are collected, so any key bound twice, across different
  // commands or within one, fails here.
  for (const MenuEntry& e : MainMenuLayout()) {
    QAction* a = window_->Action(e.name);
    ASSERT_NE(a, nullptr) << e.name;
    for (const QKeySequence& k : a->shortcuts()) {
      EXPECT_FALSE(seen.contains(k)) << k.toString().toStdString();
      seen << k;
    }
  }
  EXPECT_FALSE(seen.contains(QKeySequence(Qt::ALT | Qt::Key_F4)));
  EXPECT_TRUE(window_->Action("LadenINI")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_R)));
  // The keys work: Ctrl+P reaches the print command.
  int printed = 0;
  QObject::connect(window_->Action("Drucken"), &QAction::triggered, [&printed] { ++printed; });
  // Print is disabled while no hosted window can print. It is enabled by hand so that only the
  // shortcut path is tested.
  window_->Action("Drucken")->setEnabled(true);
  QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_P));
  EXPECT_EQ(printed, 1);
  // The parameter window's notes name the keys that work.
  for (Language language : {Language::German, Language::English}) {
    // Each catalogue entry is checked in both languages, since the German and English texts are
    // stored separately.
    EXPECT_EQ(CatalogueText(549, language).find("F4"), std::string::npos);
    EXPECT_NE(CatalogueText(549, language).find("<R>"), std::string::npos);
    EXPECT_NE(CatalogueText(550, language).find("<S>"), std::string::npos);
  }
}

// Commands whose windows are not in the program yet are greyed, and their hints say why.
TEST_F(MainWindowTest, GreyedCommandsSayWhyInTheirHint) {
  // The task-window registry is static and shared by all tests. Removing sset2 ensures the table
  // and graph commands have no window, whatever an earlier test registered.
  MainWindow::UnregisterTaskWindow("sset2");
  for (Language language : {Language::German, Language::English}) {
    // The language is switched first, so the reason and the status tips are both read in that
    // language.
    window_->Action(language == Language::German ? "Deutsch" : "English")->trigger();
    window_->OpenTask("Form6");
    Settle();
    const QString reason = MainWindow::NotInTheProgramYet();
    ASSERT_FALSE(reason.isEmpty());
    for (const char* name : {"TabAufUntergang", "TabZeitgleichung", "TabDeklination", "TabMittag",
                             "GraphZeitgleichung", "GraphRechteckig", "GraphPolar", "Tabellen", "SonnenstandGraph"}) {
      QAction* a = window_->Action(name);
      ASSERT_NE(a, nullptr) << name;
      EXPECT_FALSE(a->isEnabled()) << name;
      EXPECT_TRUE(a->statusTip().contains(reason)) << name << ": " << a->statusTip().toStdString();
    }
    // Commands that work carry no such note.
    EXPECT_FALSE(window_->Action("Lage")->statusTip().contains(reason));
    EXPECT_FALSE(window_->Action("AufUntergang")->statusTip().contains(reason));
  }
}

// A menu shows no hint for a greyed entry by itself; the status bar shows why it is
// greyed when the mouse rests on it in the open menu.
TEST_F(MainWindowTest, GreyedCommandShowsWhyWhenTheMouseIsOnIt) {
  MainWindow::UnregisterTaskWindow("sset2");
  window_->OpenTask("Form6");
  Settle();
  for (const char* name : {"TabAufUntergang", "GraphPolar", "Tabellen"}) {
    QAction* a = window_->Action(name);
    ASSERT_NE(a, nullptr) << name;
    ASSERT_FALSE(a->isEnabled()) << name;
    QMenu* menu = nullptr;
    // The menu holding the action is found among the objects the action is attached to. If there
    // are several menus, the last one found is used.
    for (QObject* o : a->associatedObjects())
      if (auto* m = qobject_cast<QMenu*>(o)) menu = m;
    ASSERT_NE(menu, nullptr) << name;
    menu->popup(window_->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::processEvents();
    // The message is cleared, so a match can only come from the hover below.
    window_->statusBar()->clearMessage();
    const QPointF at = menu->actionGeometry(a).center();
    // QMenu makes the action under the mouse its active one and emits hovered on a mouse move. The
    // window is expected to write the reason into the status bar from that signal, even though the
    // entry is disabled.
    QMouseEvent move(QEvent::MouseMove, at, menu->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(menu, &move);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window_->statusBar()->currentMessage().contains(MainWindow::NotInTheProgramYet()))
        << name << ": " << window_->statusBar()->currentMessage().toStdString();
    menu->hide();
  }
}

// Content that would like 600 pixels of height but can be squeezed.
class TallContent : public QWidget {
 public:
  using QWidget::QWidget;
  // A size hint of 600 pixels in height is more than is left below the picture bar, while the
  // default minimum still lets the layout squeeze it.
  QSize sizeHint() const override { return {300, 600}; }
};

// A window opened from the start screen gets the height it needs, not only the height
// that was left below the picture bar (the parameter window's groups were squeezed).
TEST_F(MainWindowTest, WindowOpenedFromTheStartScreenIsNotSqueezed) {
  // The factory builds a task window whose layout asks for the content's 600-pixel hint.
  MainWindow::RegisterTaskWindow("Tall", [](MainWindow&) {
    auto* window = new TaskWindow("Tall", 500);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(new TallContent(window));
    return window;
  });
  // Opening starts from the start screen, where the picture bar takes part of the height.
  ASSERT_TRUE(window_->Pictures()->isVisible());
  TaskWindow* tall = window_->OpenTask("Tall");
  ASSERT_NE(tall, nullptr);
  Settle();
  EXPECT_GE(tall->height(), 600);
}

// Worked example: prefix "Form4" matches "Form4" and "Form4b" but not "Form5", so closing by that
// prefix leaves only Form5.
TEST_F(MainWindowTest, CloseOperationsActByNamePrefix) {
  window_->OpenTask("Form4");
  // Hosting a second window by hand, as a window that opens a helper would.
  window_->HostTask(Stand_in("Form4b", 501));
  window_->HostTask(Stand_in("Form5", 700));
  Settle();
  ASSERT_EQ(ChildNames().size(), 3);
  window_->CloseChildrenWith("Form4");
  Settle();
  EXPECT_EQ(ChildNames(), QStringList{"Form5"});
  window_->HostTask(Stand_in("Form6", 300));
  window_->CloseChildrenExcept("Form6");
  Settle();
  EXPECT_EQ(ChildNames(), QStringList{"Form6"});
}

// The wizard walks through Form6, F4, Form4 and Form5 in order, and blocks the calculation,
// options and creation commands while it runs.
TEST_F(MainWindowTest, WizardLeadsThroughTheFourStepsAndCancelRestores) {
  window_->Action("Sonnenuhrerstellen")->trigger();
  Settle();
  EXPECT_EQ(window_->Wizard(), MainWindow::WizardState::Running);
  EXPECT_EQ(ChildNames(), QStringList{"Form6"});
  EXPECT_FALSE(window_->Action("Berechnungen")->isEnabled());
  EXPECT_FALSE(window_->Action("Optionen")->isEnabled());
  EXPECT_FALSE(window_->Action("Sonnenuhrerstellen")->isEnabled());
  EXPECT_FALSE(window_->Action("Zeichnungerstellen")->isEnabled());
  for (const char* next : {"F4", "Form4"}) {
    window_->WizardNext();
    Settle();
    EXPECT_EQ(ChildNames(), QStringList{next});
    EXPECT_EQ(window_->Wizard(), MainWindow::WizardState::Running);
  }
  window_->WizardNext();
  Settle();
  EXPECT_EQ(ChildNames(), QStringList{"Form5"});
  EXPECT_EQ(window_->Wizard(), MainWindow::WizardState::None) << "the drawing ends the wizard";
  EXPECT_TRUE(window_->Action("Berechnungen")->isEnabled());

  // One step in (to F4) and then cancelling closes all task windows, ends the wizard, re-enables
  // the commands and brings the picture bar back.
  window_->StartWizard();
  window_->WizardNext();
  window_->WizardCancel();
  Settle();
  EXPECT_TRUE(ChildNames().isEmpty());
  EXPECT_EQ(window_->Wizard(), MainWindow::WizardState::None);
  EXPECT_TRUE(window_->Action("Optionen")->isEnabled());
  EXPECT_TRUE(window_->Pictures()->isVisible());
}

TEST_F(MainWindowTest, LanguageSwitchRecaptionsOpenWindowAndKeepsSelections) {
  // The sun window is opened in calculation mode 1.
  window_->OpenSunWindow(1);
  auto* sun = window_->findChild<SunPositionWindow*>("sset1");
  ASSERT_NE(sun, nullptr);
  auto* dawn = sun->findChild<RadioGroup*>("RGDawn2");
  auto* kind = sun->findChild<RadioGroup*>("rgZeitart");
  ASSERT_NE(dawn, nullptr);
  ASSERT_NE(kind, nullptr);
  // Non-default selections are set, so the test can prove they survive the recaptioning.
  dawn->SetItemIndex(2);
  kind->SetItemIndex(0);
  auto* year = sun->findChild<QLabel*>("lJahr");
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(year->text().toStdString(), CatalogueText(804, Language::German));

  // Ctrl+E switches to English and Ctrl+D back to German. The same label, button and groups are
  // checked after each switch.
  QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_E));
  EXPECT_EQ(CurrentLanguage(), Language::English);
  EXPECT_EQ(year->text().toStdString(), CatalogueText(804, Language::English));
  EXPECT_EQ(sun->findChild<QPushButton*>("Button1")->text().toStdString(), CatalogueText(807, Language::English));
  // The items are replaced by the English phrases in the same order, so index 2 still names the
  // same choice after the switch.
  EXPECT_EQ(dawn->Items().join("|").toStdString(),
            (Phrase(34, Language::English) + "|" + Phrase(35, Language::English) + "|" + Phrase(36, Language::English)));
  EXPECT_EQ(dawn->ItemIndex(), 2);
  EXPECT_EQ(kind->ItemIndex(), 0);
  EXPECT_EQ(kind->title().toStdString(), CatalogueText(496, Language::English));
  EXPECT_TRUE(window_->Action("English")->isChecked());

  QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_D));
  EXPECT_EQ(CurrentLanguage(), Language::German);
  EXPECT_EQ(year->text().toStdString(), CatalogueText(804, Language::German));
  EXPECT_EQ(dawn->ItemIndex(), 2);
  EXPECT_EQ(kind->ItemIndex(), 0);
}

TEST_F(MainWindowTest, LanguageSwitchRecaptionsTheMainMenu) {
  const auto& layout = MainMenuLayout();
  for (Language language : {Language::English, Language::German}) {
    // Sprache is called directly here rather than through the language actions.
    window_->Sprache(language);
    const std::vector<std::string> captions = MainMenuCaptions(language);
    // The caption list runs parallel to the layout: entry i of one belongs to entry i of the
    // other.
    ASSERT_EQ(captions.size(), layout.size());
    for (size_t i = 0; i < layout.size(); ++i)
      EXPECT_EQ(window_->Action(layout[i].name)->text().toStdString(), captions[i]) << layout[i].name;
  }
}

// Qt's own dialogs (file and colour choosers, message-box buttons) follow the language
// switch; they were English in the German program.
TEST_F(MainWindowTest, StandardDialogsSpeakTheProgramsLanguage) {
  // Qt's own button texts come from its translation files, so the test has nothing to check
  // without the German ones.
  if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm") == false)
    GTEST_SKIP() << "the German Qt translations (qt6-translations-l10n) are not installed";
  // A new button box is built for each call, so its text comes from whatever translator is
  // installed at that moment. The mnemonic ampersand is removed before comparing.
  const auto cancelText = [] {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text().remove('&');
  };
  window_->Sprache(Language::German);
  EXPECT_EQ(cancelText(), "Abbrechen");
  window_->Sprache(Language::English);
  EXPECT_EQ(cancelText(), "Cancel");
  // Switching back again checks that German returns after English was in force.
  window_->Sprache(Language::German);
  EXPECT_EQ(cancelText(), "Abbrechen");
}

TEST_F(MainWindowTest, ReopensAnOpenDialTypeWindowOnLanguageSwitch) {
  // The QPointer becomes null once the window is deleted, which tells a replaced window apart from
  // a kept one of the same name.
  TaskWindow* first = window_->OpenTask("F4");
  QPointer<TaskWindow> watch(first);
  window_->Sprache(Language::English);
  Settle();
  EXPECT_TRUE(watch.isNull()) << "the old dial-type window is gone";
  EXPECT_EQ(ChildNames(), QStringList{"F4"});
}

TEST_F(MainWindowTest, HelpShowsTheContextOfTheActiveWindow) {
  // The sun window becomes the active task, and F1 help is shown for its context. The German page
  // is expected because German is the default language.
  window_->OpenSunWindow(2);
  window_->ShowHelp();
  HelpWindow* shown = nullptr;
  // The help window is a top-level widget, not a sub-window, so it is looked for among the
  // application's visible top-level widgets.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<HelpWindow*>(w); h && h->isVisible()) shown = h;
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->Browser()->source().toLocalFile().endsWith("skiagraf_d.html"));
  EXPECT_TRUE(shown->Browser()->toPlainText().contains("Sonnenstand"));
  // Finding the page must produce no error message.
  EXPECT_TRUE(ui_.shown.empty());
  shown->close();
}

TEST_F(MainWindowTest, HelpPagesCoverEveryContextAndDialTypeInBothLanguages) {
  for (const char* page : {"skiagraf_d.html", "skiagraf_e.html"}) {
    QFile file(kHelpSource + "/" + page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page;
    const QString html = QString::fromUtf8(file.readAll());
    // Every help context constant needs an anchor named ctx followed by its number.
    for (int context : {kHelpMainWindow, kHelpWizard, kHelpPalette, kHelpGallery, kHelpSettingsFile, kHelpLocation,
                        kHelpDialType, kHelpParameters, kHelpDrawing, kHelpSunPosition, kHelpTables})
      EXPECT_TRUE(html.contains(QString("name=\"ctx%1\"").arg(context))) << page << " " << context;
    // Each letter of the string is one dial type, and each needs an anchor named type- followed by
    // that letter.
    for (char type : std::string("hviqazkrfpwcm"))
      EXPECT_TRUE(html.contains(QString("name=\"type-%1\"").arg(type))) << page << " " << type;
    EXPECT_TRUE(html.contains("name=\"type-umbrella\"")) << page;
  }
  // With the palette open (and no task window) F1 shows the palette's section.
  window_->Action("Farbpalette")->trigger();
  // With the palette open and no task window, F1 must choose the palette's context.
  window_->ShowHelp();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<HelpWindow*>(w); h && h->isVisible()) {
      EXPECT_EQ(h->Context(), kHelpPalette);
      h->close();
    }
}

// The help describes what the program draws today: every dial type without a
// construction is marked in both languages, and no constructed type is.
TEST_F(MainWindowTest, HelpMarksTheDialTypesWithoutAConstruction) {
  // Each page is paired with the note phrase in its own language.
  const std::pair<const char*, QString> pages[] = {{"skiagraf_d.html", QString::fromUtf8("noch keine Konstruktion")},
                                                   {"skiagraf_e.html", QString("no construction yet")}};
  for (const auto& [page, note] : pages) {
    QFile file(kHelpSource + "/" + page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page;
    const QString html = QString::fromUtf8(file.readAll());
    // An item runs from its anchor to the next closing list tag. The note must appear exactly when
    // ConstructionFor returns null for the letter. For example, a letter with a construction whose
    // item carried the note would fail. Letters with no anchor are skipped.
    for (char letter = 'a'; letter <= 'z'; ++letter) {
      const int at = html.indexOf(QString("name=\"type-%1\"").arg(letter));
      if (at < 0 || letter == 'z') continue;  // the cylinder entry names the kind that is drawn
      // If no closing tag follows, the length is negative, and QString::mid then returns the rest
      // of the page.
      const QString item = html.mid(at, html.indexOf("</li>", at) - at);
      EXPECT_EQ(item.contains(note), ConstructionFor(letter) == nullptr) << page << " type " << letter;
    }
    const int umbrella = html.indexOf("name=\"type-umbrella\"");
    ASSERT_GE(umbrella, 0);
    EXPECT_FALSE(html.mid(umbrella, html.indexOf("</li>", umbrella) - umbrella).contains(note)) << page;
    // This matches the shortcut test: Alt+F4 belongs to no command, so the help must not offer it.
    EXPECT_FALSE(html.contains("(Alt+F4)")) << page;
  }
}

TEST_F(MainWindowTest, ExpertModeOffShowsMessageAndReplacesExpertTypes) {
  // For 'c' and 'm', switching expert mode off turns the dial type into 'h', while 'v' stays. The
  // ring-hole offset is reset to 0 in every case. Switching it back on shows the second message.
  for (char code : {'c', 'm', 'v'}) {
    // The record is set again on each pass, because the previous pass changed the dial type and
    // the offset.
    Settings().ExpertMode = true;
    Settings().DialTypeCode = code;
    Settings().RingHoleOffset = 5.0;
    ui_.shown.clear();
    window_->ToggleExpertMode();
    EXPECT_FALSE(Settings().ExpertMode);
    EXPECT_EQ(Settings().DialTypeCode, code == 'v' ? 'v' : 'h') << code;
    EXPECT_EQ(Settings().RingHoleOffset, 0.0);
    EXPECT_TRUE(ui_.Showed(Message(67))) << code;
    window_->ToggleExpertMode();
    EXPECT_TRUE(Settings().ExpertMode);
    EXPECT_TRUE(ui_.Showed(Message(68) + " on!"));
  }
}

TEST_F(MainWindowTest, HintsCanBeSwitchedOff) {
  EXPECT_TRUE(window_->HintsOn());
  window_->Action("Hinweise")->trigger();
  EXPECT_FALSE(window_->HintsOn());
  QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
  // The cast calls the filter through QObject's public virtual, which dispatches to the window's
  // own override whatever its access. A true result means the tool-tip event is consumed.
  EXPECT_TRUE(static_cast<QObject*>(window_.get())->eventFilter(window_->Pictures(), &tip)) << "tool tips are swallowed";
  window_->Action("Hinweise")->trigger();
  EXPECT_TRUE(window_->HintsOn());
  // With hints back on, the status tips are filled again.
  EXPECT_FALSE(window_->Action("AufUntergang")->statusTip().isEmpty());
}

TEST_F(MainWindowTest, StartUpReadsTheSettingsFileAndShowsNoWarning) {
  // The first message's text is printed only when one exists, so front() is never called on an
  // empty list.
  EXPECT_TRUE(ui_.shown.empty()) << (ui_.shown.empty() ? "" : ui_.shown.front().text);
  EXPECT_EQ(window_->SettingsFile().toStdString(), Ini());
  // The three default date lines are added to an empty list.
  EXPECT_EQ(Settings().OwnDateLines,
            (std::vector<std::string>{"21/03    ( 21. März )", "21/06    ( 21. Juni )", "21/12    ( 21. Dezember )"}));
}

// A settings file or a construction-data file that cannot be read (an I/O error)
// ended the program at start-up with an uncaught std::ios_base::failure; now the
// window shows the reader's message, with the reason, and the record stays.
TEST_F(MainWindowTest, AFileThatCannotBeReadShowsTheReadersMessage) {
  // On Linux, reading /proc/self/mem from offset 0 fails with EIO, so opening succeeds but reading
  // fails. The expected text is the path, the reader's phrase and the system's reason.
  const std::string unreadable =
      "/proc/self/mem : Die Datei kann nicht gelesen werden (" + std::string(std::strerror(EIO)) + ")";
  // ui_.files supplies the path that the scripted file chooser returns.
  ui_.files.push_back("/proc/self/mem");
  Settings().GnomonHeight = 5.0;
  window_->Action("Sonnenuhrdatenladen")->trigger();
  Settle();
  EXPECT_TRUE(ui_.Showed(unreadable));
  // The reader's own message replaces the generic one, so both must not appear.
  EXPECT_FALSE(ui_.Showed(Message(24))) << "the reader has said why";
  // An unchanged gnomon height shows that the failed load left the record alone.
  EXPECT_DOUBLE_EQ(Settings().GnomonHeight, 5.0);

  // The settings file of the program, read at start-up.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(Ini())));
  // A symbolic link puts the same unreadable file where start-up reads its settings.
  ASSERT_TRUE(QFile::link("/proc/self/mem", QString::fromStdString(Ini())));
  ui_.shown.clear();
  MainWindowOptions options;
  options.programDirectory = Folder();
  // A second window is built on the same folder. The fixture's window stays alive beside it.
  MainWindow window(options);
  window.show();
  QCoreApplication::processEvents();
  const std::string startUp =
      Ini() + " : Die Datei kann nicht gelesen werden (" + std::string(std::strerror(EIO)) + ")";
  EXPECT_TRUE(ui_.Showed(startUp)) << (ui_.shown.empty() ? "" : ui_.shown.front().text);
}

TEST_F(MainWindowTest, StartUpTakesTheSavedLanguage) {
  // Both the language and an ordinary value are saved, so start-up can be seen to apply each of
  // them.
  DialSettings saved = DefaultDialSettings();
  saved.German = false;
  saved.Latitude = 12.5;
  ASSERT_TRUE(CreateSettingsFile(saved, Ini()));
  ui_.shown.clear();
  MainWindowOptions options;
  options.programDirectory = Folder();
  MainWindow window(options);
  window.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(CurrentLanguage(), Language::English);
  // The first menu caption must already be in English.
  EXPECT_EQ(window.Action("Datei")->text().toStdString(), MenuCaptions(Language::English).front());
  EXPECT_DOUBLE_EQ(Settings().Latitude, 12.5);
}

// "skiagraf FILE.skiag", as a file manager starts it: the design replaces what the
// settings file gave; a file that cannot be read is reported and the settings stay.
TEST_F(MainWindowTest, StartUpOpensTheDesignNamedOnTheCommandLine) {
  DialSettings design = DefaultDialSettings();
  design.Latitude = -33.9;
  design.DialTypeCode = 'v';
  const std::string designFile = (Folder() + "/wall.skiag").toStdString();
  ASSERT_TRUE(CreateSettingsFile(design, designFile));
  const std::string brokenFile = (Folder() + "/broken.skiag").toStdString();
  // The file exists but does not hold a design in the settings format.
  std::ofstream(brokenFile) << "not a design\r\n";
  struct Case {
    std::string file;
    double latitude;
    bool message;
  };
  const double settingsLatitude = DefaultDialSettings().Latitude;
  // Three cases: a readable design takes over, while a garbled file and a missing file both keep
  // the settings file's latitude and show a message.
  for (const Case& c : {Case{designFile, -33.9, false}, Case{brokenFile, settingsLatitude, true},
                        Case{(Folder() + "/missing.skiag").toStdString(), settingsLatitude, true}}) {
    ui_.shown.clear();
    MainWindowOptions options;
    options.programDirectory = Folder();
    options.designFile = c.file;
    MainWindow window(options);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(Settings().Latitude, c.latitude) << c.file;
    EXPECT_EQ(!ui_.shown.empty(), c.message) << c.file;
    // The dial type is checked only in the case where the design was read.
    if (c.latitude == -33.9) EXPECT_EQ(Settings().DialTypeCode, 'v');
  }
}

// "skiagraf 'n\xE4 me.skiag'": a design whose name was written in Windows-1252 is no
// valid UTF-8. The command line hands its bytes on unchanged, the design is read, and
// saving it back writes that very file, not one of a name changed by a conversion.
TEST_F(MainWindowTest, StartUpOpensADesignWhoseNameIsNotUtf8AndSavesItBack) {
  DialSettings design = DefaultDialSettings();
  design.Latitude = -33.9;
  const std::string name = "n\xE4 me.skiag";
  const std::string designFile = Folder().toStdString() + "/" + name;
  ASSERT_TRUE(CreateSettingsFile(design, designFile));
  const auto folderNames = [this] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder().toStdString()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };

  // The arguments are given as byte strings. The design path is kept as a std::filesystem::path,
  // whose string() returns the same bytes.
  const StartArguments arguments = ParseStartArguments({"--quit-after-start", designFile});
  ASSERT_TRUE(arguments.error.isEmpty()) << arguments.error.toStdString();
  EXPECT_TRUE(arguments.quitAfterStart);
  EXPECT_EQ(arguments.options.designFile.string(), designFile) << "the name's bytes are kept";
  MainWindowOptions options = arguments.options;
  options.programDirectory = Folder();
  ui_.shown.clear();
  auto window = std::make_unique<MainWindow>(options);
  window->show();
  QCoreApplication::processEvents();
  EXPECT_DOUBLE_EQ(Settings().Latitude, -33.9) << "the design was read";
  // gtest evaluates the streamed message only on failure, so front() runs only when a message
  // exists.
  EXPECT_TRUE(ui_.shown.empty()) << ui_.shown.front().text;

  // Saving the design proposes its own file; keeping the proposal replaces it.
  Settings().Latitude = 12.25;
  const std::vector<std::string> before = folderNames();
  // The chooser accepts its proposal unchanged, just as a user pressing Save would, and records
  // what it was offered.
  struct ProposalKeeper : ScriptedUserInterface {
    std::optional<std::string> ChooseSaveFile(const FileChoice& choice) override {
      fileChoices.push_back(choice);
      return choice.initialName;
    }
  } keeper;
  {
    // The keeper serves the user interface only inside this block; afterwards ui_ is used again.
    ScopedUserInterface scope(keeper);
    window->Action("Sonnenuhrdatenspeichern")->trigger();
  }
  ASSERT_EQ(keeper.fileChoices.size(), 1u);
  EXPECT_EQ(keeper.fileChoices.front().initialName, designFile);
  // Listing the folder before and after saving proves that no file under a converted name was
  // created. Reading the design back then proves the original file was overwritten.
  EXPECT_EQ(folderNames(), before) << "no file of another name was written";
  DialSettings saved = DefaultDialSettings();
  ASSERT_TRUE(ReadSettingsFile(saved, designFile).Opened);
  EXPECT_DOUBLE_EQ(saved.Latitude, 12.25);
}

// The program as a file manager starts it, with the name's bytes on its command line:
// Qt's decoding of the arguments turned the byte 0xE4 into U+FFFD, the design was not
// found, and the start-up check reported the error (exit status 1).
TEST_F(MainWindowTest, TheProgramOpensADesignWhoseNameIsNotUtf8) {
  const std::string folder = Folder().toStdString();
  const std::string designFile = folder + "/n\xE4 me.skiag";
  DialSettings design = DefaultDialSettings();
  design.Latitude = -33.9;
  ASSERT_TRUE(CreateSettingsFile(design, designFile));
  std::filesystem::create_directory(folder + "/home");
  const std::string err = folder + "/start.err";
  // The program runs in the test folder with HOME pointed at an empty directory and
  // XDG_CONFIG_HOME left empty, so no user configuration is read. The offscreen platform needs no
  // display, and timeout bounds a hang. Single quotes pass the path's bytes unchanged, and stderr
  // is kept for the assertions.
  const std::string command = "cd '" + folder + "' && HOME='" + folder + "/home' XDG_CONFIG_HOME= QT_QPA_PLATFORM=offscreen timeout 120 '" +
                              SKIAGRAF_GUI_PROGRAM + "' --quit-after-start '" + designFile + "' >/dev/null 2>'" + err + "'";
  const int status = std::system(command.c_str());
  std::ifstream in(err);
  const std::string messages((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The program must have exited on its own rather than been ended by a signal. A timeout gives
  // exit status 124, which the next check rejects.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << messages;
  // The message a start-up check would print for a design it could not find must be absent.
  EXPECT_EQ(messages.find(Message(24)), std::string::npos) << messages;
}

// Reading the settings file replaces the record, reports the file's path with the catalogue
// message, and shows the open task window again.
TEST_F(MainWindowTest, SettingsCommandsReplaceTheRecordAndReopenTheTask) {
  window_->OpenTask("Form6");
  Settings().Latitude = 1.0;
  ASSERT_TRUE(window_->Action("LadenINI")->isEnabled());
  window_->Action("LadenINI")->trigger();
  Settle();
  EXPECT_DOUBLE_EQ(Settings().Latitude, DefaultDialSettings().Latitude) << "read from the file";
  EXPECT_TRUE(ui_.Showed(Ini() + Message(56)));
  EXPECT_EQ(ChildNames(), QStringList{"Form6"}) << "the open window is shown again";

  // A faulty entry in an input window blocks the reload.
  Settings().InputsValid = false;
  Settings().Latitude = 2.0;
  ui_.shown.clear();
  window_->Action("LadenINI")->trigger();
  EXPECT_TRUE(ui_.Showed(Message(8)));
  EXPECT_DOUBLE_EQ(Settings().Latitude, 2.0);
  Settings().InputsValid = true;

  // Construction data chosen in the file dialog; the language of the file is applied.
  DialSettings design = DefaultDialSettings();
  design.German = false;
  design.GnomonHeight = 77.0;
  const std::string file = (Folder() + "/design.skiag").toStdString();
  // The design is saved as English, so loading it must switch the program's language as well.
  ASSERT_TRUE(SaveConstructionData(design, file));
  ui_.files.push_back(file);
  window_->Action("Sonnenuhrdatenladen")->trigger();
  Settle();
  EXPECT_DOUBLE_EQ(Settings().GnomonHeight, 77.0);
  EXPECT_EQ(CurrentLanguage(), Language::English);

  Settings().GnomonHeight = 5.0;
  // The default-values command restores the defaults into the current record.
  window_->Action("Standardwerte")->trigger();
  Settle();
  EXPECT_DOUBLE_EQ(Settings().GnomonHeight, DefaultDialSettings().GnomonHeight);
}

// Quitting with a changed record asks whether to save it: Cancel keeps the program
// open, Yes writes the settings file, and an unchanged record quits without a word.
TEST_F(MainWindowTest, QuittingWithUnsavedSettingsAsks) {
  // ui_.answers queues the replies the scripted interface gives to questions, in order.
  const std::string question = ShellCaption(ShellText::QuitWithUnsavedSettings);
  ui_.shown.clear();
  Settings().Latitude = 33.5;
  ui_.answers = {Answer::Cancel};
  // close() returns false when the close event is ignored. Cancel keeps the window open.
  EXPECT_FALSE(window_->close());
  EXPECT_TRUE(ui_.Showed(question));
  EXPECT_TRUE(window_->isVisible());

  ui_.shown.clear();
  ui_.answers = {Answer::Yes};
  // Yes writes the settings file, and the close then goes ahead.
  EXPECT_TRUE(window_->close());
  DialSettings reread = DefaultDialSettings();
  ReadSettingsFile(reread, Ini());
  EXPECT_DOUBLE_EQ(reread.Latitude, 33.5) << "saved on the way out";

  // Read again: nothing changed, no question.
  window_->show();
  ui_.shown.clear();
  // Reading the file makes the record equal to what is saved. Its report message is cleared, so
  // only a quit question could show up afterwards.
  window_->Action("LadenINI")->trigger();
  Settle();
  ui_.shown.clear();
  EXPECT_TRUE(window_->close());
  EXPECT_FALSE(ui_.Showed(question));
}

TEST_F(MainWindowTest, PaletteSavesIntoTheSettingsFileOfTheProgram) {
  window_->Action("Farbpalette")->trigger();
  ASSERT_TRUE(window_->Palette()->isVisible());
  // A pen colour changed in the palette and saved with the palette's button must reach the
  // program's settings file.
  window_->Palette()->SetPen(2, MakeColorRef(1, 2, 3));
  window_->Palette()->findChild<QPushButton*>("FarbenSpeichern")->click();
  EXPECT_TRUE(ui_.Showed(Message(71)));
  DialSettings read = DefaultDialSettings();
  ReadSettingsFile(read, Ini());
  EXPECT_EQ(read.ColorPalette.Pen(2), MakeColorRef(1, 2, 3));
}

// A drawing window that counts its print requests.
class PrintingStandIn : public TaskWindow {
 public:
  PrintingStandIn() : TaskWindow("Form5", kHelpDrawing) {}
  bool CanPrintTask() const override { return true; }
  void PrintTask() override { ++printed; }
  int printed = 0;
};

TEST_F(MainWindowTest, PrintCommandPrintsTheActiveConstruction) {
  window_->OpenSunWindow(8);
  // In mode 8 the sun window hosts nothing printable, so print stays disabled.
  EXPECT_FALSE(window_->Action("Drucken")->isEnabled()) << "the sun window has no construction";
  auto* drawing = new PrintingStandIn;
  window_->CloseChildrenExcept("");
  Settle();
  window_->HostTask(drawing);
  ASSERT_TRUE(window_->Action("Drucken")->isEnabled());
  // F3 is print's own key, beside the desktop one.
  QTest::keySequence(window_.get(), QKeySequence(Qt::Key_F3));
  EXPECT_EQ(drawing->printed, 1);
}

TEST_F(MainWindowTest, SunWindowOpensTheTablesWindowInItsPlace) {
  MainWindow::RegisterTaskWindow("sset2", [](MainWindow&) { return Stand_in("sset2", kHelpTables); });
  window_->OpenSunWindow(1);
  auto* sun = window_->findChild<SunPositionWindow*>("sset1");
  ASSERT_NE(sun, nullptr);
  // Twilight 1 is set before the tables open, so the change to 2 can be seen.
  SunState().Twilight = 1;
  sun->OpenTables(1);
  Settle();
  // The tables window takes the sun window's place and inherits its mode.
  EXPECT_EQ(ChildNames(), QStringList{"sset2"});
  EXPECT_EQ(SunState().Mode, 1);
  EXPECT_EQ(SunState().Twilight, 2) << "nautical twilight becomes astronomical for the table";

  window_->OpenSunWindow(8);
  sun = window_->findChild<SunPositionWindow*>("sset1");
  ASSERT_NE(sun, nullptr);
  // In mode 8, the transit action opens the tables with annual table 3.
  QAction* transit = sun->findChild<QAction*>("meridiandurchgang1");
  ASSERT_NE(transit, nullptr);
  EXPECT_TRUE(transit->isEnabled());
  transit->trigger();
  Settle();
  EXPECT_EQ(ChildNames(), QStringList{"sset2"});
  EXPECT_EQ(SunState().Mode, 8);
  EXPECT_EQ(SunState().AnnualTable, 3);
}

// Unlike MainWindowTest, this fixture copies no help pages, so start-up finds none.
class MissingHelpTest : public GuiTest {};

TEST_F(MissingHelpTest, StartUpGoesOnAndNamesTheFullPath) {
  MainWindowOptions options;
  options.programDirectory = Folder();
  MainWindow window(options);
  // The expected text shows the path with native separators and ends its first line with CR LF.
  const std::string expected = "Help file " + QDir::toNativeSeparators(Folder() + "/skiagraf_d.html").toStdString() +
                               " not found!\r\nTherefore no help information included!";
  ASSERT_FALSE(ui_.shown.empty());
  EXPECT_EQ(ui_.shown.front().text, expected);
  EXPECT_EQ(ui_.shown.front().title, Caption(CaptionKind::Error));
  ui_.shown.clear();
  window.Sprache(Language::English);  // the English file is missing too; the switch happens all the same
  EXPECT_EQ(CurrentLanguage(), Language::English);
  EXPECT_TRUE(ui_.Showed("skiagraf_e.html not found!"));
  // Missing help must not stop the window from building its actions.
  EXPECT_NE(window.Action("AufUntergang"), nullptr);
}

}  // namespace
}  // namespace skiagraf::gui::test

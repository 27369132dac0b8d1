/*
 * Hosts the program's task windows in an MDI area below a picture bar and a gallery button, with
 * floating start panels (title picture, palette, about, gallery) in the area's viewport. Task
 * windows come from factories registered by name prefix. Menu actions carry that prefix in a
 * "taskPrefix" property, which UpdateCommands and RecaptionMenu use to grey out and annotate
 * commands whose window is not registered. Opening any task first closes every child, and a child
 * that refuses to close blocks the open. Settings() is the shared record: StartUp reads the
 * settings file once the window is shown, ReplaceSettings reloads it with the active window closed
 * and reopened around the load, and closeEvent compares it with the snapshot taken by
 * RememberSavedSettings. The wizard walks Form6, F4, Form4, Form5, keeping a copy of the record to
 * restore on cancel.
 */
#include "MainWindow.h"

#include <QAction>
#include <tuple>
#include <filesystem>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <QLabel>
#include <QRandomGenerator>
#include <QScreen>
#include <QShowEvent>

#include "AboutPanel.h"
#include "FontSetup.h"
#include "JpegImage.h"
#include "GalleryPanel.h"
#include "HelpWindow.h"
#include "MenuLayout.h"
#include "PalettePanel.h"
#include "PictureBar.h"
#include "Pictures.h"
#include "Recaption.h"
#include "StandardDialogLanguage.h"
#include "SunPositionWindow.h"
#include "TaskWindow.h"
#include "Version.h"
#include "base/UserInterface.h"
#include "dials/DialTypeRegistry.h"
#include "model/ConstructionData.h"
#include "model/DialSettings.h"
#include "model/InputRules.h"
#include "model/OwnDates.h"
#include "model/SettingsFile.h"
#include "model/SettingsLocation.h"
#include "text/Texts.h"

namespace skiagraf::gui {

namespace {

// A function-local static is built on first use, so factories can be registered from static
// initialisers before any MainWindow exists.
std::map<QString, MainWindow::TaskFactory>& Factories() {
  static std::map<QString, MainWindow::TaskFactory> factories;
  return factories;
}


QString S(ShellText text) { return ToQ(ShellCaption(text)); }

}  // namespace

// Registering under a prefix that is already taken replaces the earlier factory.
void MainWindow::RegisterTaskWindow(const QString& prefix, TaskFactory factory) {
  Factories()[prefix] = std::move(factory);
}

bool MainWindow::HasTaskWindow(const QString& prefix) { return Factories().count(prefix) > 0; }

void MainWindow::UnregisterTaskWindow(const QString& prefix) { Factories().erase(prefix); }

MainWindow::MainWindow(const MainWindowOptions& options, QWidget* parent)
    : QMainWindow(parent), options_(options) {
  setObjectName("TForm1");
  settingsFile_ = options_.settingsFile;
  // The settings file is resolved in this order: an explicit option, then the file in the given
  // program directory, then SettingsFilePath(). The program directory is filled in only
  // afterwards, so an empty one leads to SettingsFilePath() rather than to ProgramDataFolder().
  if (settingsFile_.isEmpty())
    settingsFile_ = options_.programDirectory.isEmpty()
                        ? QString::fromStdString(SettingsFilePath().string())
                        : QDir(options_.programDirectory).filePath(kSettingsFileName);
  if (options_.programDirectory.isEmpty())
    options_.programDirectory = QString::fromStdString(ProgramDataFolder().string());
  // A file named debug.debug in the program directory turns on help logging, whatever the options
  // said.
  if (QFileInfo::exists(QDir(options_.programDirectory).filePath("debug.debug"))) options_.helpLog = true;
  InstallFontSubstitutions();
  setWindowTitle(QString("  Skiagraf  v. ") + kVersion);
  resize(1024, 740);

  auto* central = new QWidget(this);
  central->setObjectName("ClientPanel");
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  pictureBar_ = new PictureBar(central);
  layout->addWidget(pictureBar_, 0, Qt::AlignHCenter);
  galleryButton_ = new QPushButton(central);
  galleryButton_->setObjectName("GalleryButton");
  layout->addWidget(galleryButton_, 0, Qt::AlignHCenter);
  mdi_ = new QMdiArea(central);
  mdi_->setObjectName("ClientArea");
  mdi_->setBackground(QColor(0xD8, 0xD4, 0xC8));
  layout->addWidget(mdi_, 1);
  setCentralWidget(central);

  titlePicture_ = new QLabel(mdi_->viewport());
  titlePicture_->setObjectName("TitlePicture");
  titlePicture_->setAlignment(Qt::AlignCenter);
  palette_ = new PalettePanel(mdi_->viewport());
  palette_->SetIniPath(settingsFile_);
  palette_->hide();
  about_ = new AboutPanel(mdi_->viewport());
  about_->hide();
  gallery_ = new GalleryPanel(central);
  gallery_->hide();

  connect(galleryButton_, &QPushButton::clicked, this, [this] {
    gallery_->ShowCentred();
    gallery_->ToggleTimer();
  });
  connect(gallery_, &GalleryPanel::runningChanged, this, [this](bool running) {
    galleryButton_->setText(S(running ? ShellText::GalleryStop : ShellText::GalleryStart));
  });
  connect(pictureBar_, &PictureBar::pictureChosen, this, [this](int picture) {
    gallery_->ShowCentred();
    gallery_->ShowPicture(picture);
  });

  // Today's date is the reference year and the date of the calculation windows.
  const QDate today = QDate::currentDate();
  // The current year is clamped to 1300–2500 before it becomes the reference year, and the
  // obliquity is then recomputed on the record holding that year.
  Settings().ReferenceYear = std::clamp(today.year(), 1300, 2500);
  ComputeObliquity(Settings());
  SunState().Day = today.day();
  SunState().Month = today.month();
  SunState().Time = 12.0;
  expertMode_ = Settings().ExpertMode;

  statusBar()->setObjectName("StatusBar");
  BuildMenu();
  BuildPopupMenus();
  // An application-wide filter lets eventFilter see tool-tip, enter, mouse-move and resize events
  // of every widget, menus included; the destructor removes it.
  qApp->installEventFilter(this);

  RecaptionMenu();
  RecaptionWindow(this);
  UpdateCommands();
  CheckHelpFile();
  ShowTitlePicture();
}

void MainWindow::ShowTitlePicture() {
  // Our own title picture beside the program, else one of the built-in photographs.
  QImage image = LoadJpeg(QDir(options_.programDirectory).filePath("skiagraf.jpg"));
  // Without a picture file beside the program, a built-in picture is chosen at random: 1106 in six
  // cases out of ten, otherwise 1105.
  if (image.isNull()) image = PictureImage(QRandomGenerator::global()->bounded(10) < 6 ? 1106 : 1105);
  titlePicture_->setPixmap(QPixmap::fromImage(image.scaled(480, 360, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  titlePicture_->adjustSize();
  // The label shares the viewport with the palette and about panels, so it is lowered to stay
  // behind them.
  titlePicture_->lower();
  PlaceTitlePicture();
}

void MainWindow::PlaceTitlePicture() {
  const QSize area = mdi_->viewport()->size();
  // The picture is centred, and its offset is held at 0 when the viewport is smaller than it.
  titlePicture_->move(std::max(0, (area.width() - titlePicture_->width()) / 2),
                      std::max(0, (area.height() - titlePicture_->height()) / 2));
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // started_ makes only the first show schedule StartUp; later shows after minimising do nothing
  // more.
  if (started_) return;
  started_ = true;
  // After the window has appeared, so that the questions of reading the settings
  // file stand in front of it.
  QMetaObject::invokeMethod(this, &MainWindow::StartUp, Qt::QueuedConnection);
}

void MainWindow::StartUp() {
  ApplyStandardDialogLanguage(CurrentLanguage());
  if (const QScreen* screen = this->screen()) {
    const QSize size = screen->size();
    const bool largeFont = screen->logicalDotsPerInch() >= 120;
    if (size.width() < 1000 && largeFont)
      Ui().ShowMessage(Caption(CaptionKind::Information),
                       Message(50) + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                           Message(largeFont ? 51 : 52) + "\n\r" + Message(19),
                       MessageIcon::Information);
  }
  // The settings file is read only here, after the screen check; the snapshot is taken further
  // down, once any design file has been applied.
  ReadSettingsFile(Settings(), settingsFile_.toStdString());
  // A design the file manager or the command line hands over replaces what the settings
  // file gave; one that cannot be read leaves the settings as they are, with the
  // reader's messages.
  if (!options_.designFile.empty()) {
    // The design is loaded into a copy, so a file that fails to open or has a structural fault
    // never touches the record.
    DialSettings design = Settings();
    const SettingsReadResult read = LoadConstructionData(design, options_.designFile);
    if (read.Opened && !read.StructuralFault) {
      Settings() = design;
      std::error_code ec;
      // The absolute path is what the save dialog proposes later; if it cannot be formed, the path
      // as given is kept.
      designFile_ = std::filesystem::absolute(options_.designFile, ec);
      if (ec) designFile_ = options_.designFile;
    }
  }
  AddDefaultOwnDates(Settings().OwnDateLines, Settings().German ? Language::German : Language::English);
  // The unsaved-changes check in closeEvent compares against this state, so changes that came from
  // the settings and design files do not count.
  RememberSavedSettings();
  expertMode_ = Settings().ExpertMode;
  Action("Expertenmode")->setChecked(expertMode_);
  const Language saved = Settings().German ? Language::German : Language::English;
  // Sprache re-captions everything itself; only when the language stays the same are the menu and
  // windows re-captioned here, so each happens once.
  if (saved != CurrentLanguage()) {
    Sprache(saved);
  } else {
    RecaptionMenu();
    RecaptionAll();
  }
  palette_->RecaptionOwn();
  WarnWithoutZodiacFont(ZodiacFontFamily());
  emit startUpFinished();
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

QAction* MainWindow::Action(const QString& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::BuildMenu() {
  // menus[L] holds the latest sub-menu opened at level L, and an entry at level L is added to
  // menus[L-1]. A level-0 sub-menu goes onto the menu bar and becomes menus[0]; its level-1
  // commands then go into it. The layout must therefore list each sub-menu before its entries, and
  // levels stay below 3.
  std::vector<QMenu*> menus(3, nullptr);
  auto* a4a3 = new QActionGroup(this);
  auto* languages = new QActionGroup(this);
  const std::vector<std::string> captions = MainMenuCaptions(CurrentLanguage());
  for (size_t i = 0; i < MainMenuLayout().size(); ++i) {
    const MenuEntry& e = MainMenuLayout()[i];
    QAction* action = nullptr;
    // captions is indexed in step with MainMenuLayout, one caption per entry.
    const QString caption = QString::fromStdString(captions[i]);
    if (e.submenu) {
      QMenu* menu = e.level == 0 ? menuBar()->addMenu(caption) : menus[e.level - 1]->addMenu(caption);
      menu->setObjectName(QString(e.name) + "Menu");
      menus[e.level] = menu;
      action = menu->menuAction();
    } else {
      if (e.separatorBefore) menus[e.level - 1]->addSeparator();
      action = menus[e.level - 1]->addAction(caption);
      QList<QKeySequence> keys;
      // The conventional key is added first, so it becomes the primary shortcut shown in the menu.
      if (e.conventionalKey[0] != '\0') keys << QKeySequence(QString::fromLatin1(e.conventionalKey));
      if (e.key[0] != '\0') keys << QKeySequence(QString::fromLatin1(e.key));
      action->setShortcuts(keys);
    }
    action->setObjectName(e.name);
    // actions_ serves Action() lookups by name. menuOrder_ keeps the layout order that
    // RecaptionMenu matches caption by caption.
    actions_[e.name] = action;
    menuOrder_ << action;
  }
  // The exclusive action groups make A4/A3 and German/English behave as radio choices.
  for (const char* n : {"DINA4", "DINA3"}) {
    Action(n)->setCheckable(true);
    a4a3->addAction(Action(n));
  }
  Action("DINA4")->setChecked(true);
  for (const char* n : {"Deutsch", "English"}) {
    Action(n)->setCheckable(true);
    languages->addAction(Action(n));
  }
  Action("Expertenmode")->setCheckable(true);
  Action("Expertenmode")->setChecked(Settings().ExpertMode);
  Action("Hinweise")->setCheckable(true);
  Action("Hinweise")->setChecked(true);

  connect(Action("Sonnenuhrerstellen"), &QAction::triggered, this, &MainWindow::StartWizard);
  connect(Action("HilfeSonnenuhrerstellen"), &QAction::triggered, this, &MainWindow::StartWizard);
  connect(Action("Fensterschliessen"), &QAction::triggered, this, [this] {
    CloseChildrenExcept("");
    RestoreStartPanel();
  });
  connect(Action("Druckereinrichten"), &QAction::triggered, this, [this] {
    QPageSetupDialog dialog(&Printer(), this);
    dialog.exec();
  });
  connect(Action("Fensterausdrucken"), &QAction::triggered, this, [this] {
    TaskWindow* task = ActiveTask();
    if (!task) return;
    QPrintDialog dialog(&Printer(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The active task window is grabbed as a picture and scaled to the printable page with its
    // aspect kept, anchored at the page's top left.
    const QPixmap image = task->grab();
    QPainter painter(&Printer());
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), image);
  });
  connect(Action("Beenden"), &QAction::triggered, this, &QWidget::close);
  connect(Action("Drucken"), &QAction::triggered, this, [this] {
    if (TaskWindow* task = ActiveTask(); task && task->CanPrintTask()) task->PrintTask();
  });

  WireTask(Action("Lage"), "Form6");
  WireTask(Action("AuswahlTyp"), "F4");
  WireTask(Action("Parameter"), "Form4");
  WireTask(Action("Zeichnungerstellen"), "Form5");
  connect(Action("Farbpalette"), &QAction::triggered, this, [this] {
    palette_->ShowPanel();
    about_->hide();
  });
  const std::pair<const char*, int> sunModes[] = {
      {"AufUntergang", 1}, {"Sonnenstand", 2}, {"ZeitFuerSonnenstand", 4}, {"Zeitgleichung", 8}};
  // Each sun command opens a SunPositionWindow directly, not through a factory, with the mode from
  // the table; the mode is copied into the lambda.
  for (const auto& [name, mode] : sunModes) {
    const int m = mode;
    connect(Action(name), &QAction::triggered, this, [this, m] { OpenSunWindow(m); });
  }
  // The tables window opens in the mode of its command: 1 rise and set, 8 an annual
  // table of the given kind.
  const std::tuple<const char*, int, int> tables[] = {
      {"TabAufUntergang", 1, -1}, {"TabZeitgleichung", 8, 0}, {"TabDeklination", 8, 2}, {"TabMittag", 8, 3}};
  for (const auto& [name, mode, kind] : tables) {
    QAction* action = Action(name);
    action->setProperty("taskPrefix", QString("sset2"));
    const int m = mode, k = kind;
    connect(action, &QAction::triggered, this, [this, m, k] {
      // Registration is checked when the command is given, since windows may be registered or
      // unregistered after the menu was built. A kind of -1 leaves the annual table choice as it
      // was.
      if (!HasTaskWindow("sset2")) return;
      SunState().Mode = m;
      if (k >= 0) SunState().AnnualTable = k;
      OpenTask("sset2");
    });
  }
  // The diagrams open in the same window: mode 16 the equation-of-time graph, mode 32
  // the sun-path diagram in rectangular or polar form.
  const std::tuple<const char*, int, bool> graphs[] = {
      {"GraphZeitgleichung", 16, false}, {"GraphRechteckig", 32, false}, {"GraphPolar", 32, true}};
  for (const auto& [name, mode, polar] : graphs) {
    QAction* action = Action(name);
    action->setProperty("taskPrefix", QString(kDiagramTask));
    const int m = mode;
    const bool p = polar;
    connect(action, &QAction::triggered, this, [this, m, p] {
      if (!HasTaskWindow(kDiagramTask)) return;
      SunState().Mode = m;
      // Only the sun-path mode sets the polar flag; the equation-of-time graph leaves it alone.
      if (m == 32) Settings().DiagramPolar = p;
      OpenTask(kDiagramTask);
    });
  }

  connect(Action("HilfeIndex"), &QAction::triggered, this, &MainWindow::ShowHelp);
  connect(Action("Expertenmode"), &QAction::triggered, this, &MainWindow::ToggleExpertMode);
  connect(Action("Deutsch"), &QAction::triggered, this, [this] { Sprache(Language::German); });
  connect(Action("English"), &QAction::triggered, this, [this] { Sprache(Language::English); });
  connect(Action("Hinweise"), &QAction::toggled, this, &MainWindow::SetHints);
  connect(Action("About"), &QAction::triggered, this, [this] {
    palette_->hide();
    about_->ShowPanel();
  });
  // Commands whose windows or files are served elsewhere in the program stay
  // disabled until that part is wired in (see UpdateCommands).
}

void MainWindow::WireTask(QAction* action, const QString& prefix) {
  // The recorded prefix is what UpdateCommands and RecaptionMenu use to enable the command or mark
  // it as missing.
  action->setProperty("taskPrefix", prefix);
  connect(action, &QAction::triggered, this, [this, prefix] { OpenTask(prefix); });
}

void MainWindow::BuildPopupMenus() {
  popup_ = new QMenu(this);
  popup_->setObjectName("PopupMenu1");
  // Popup actions are kept in actions_ but not in menuOrder_, so RecaptionMenu does not caption
  // them; FillPopupCaptions does. Most of them only forward to a main-menu action.
  for (const char* name : {"SpeichernP", "LadenP", "SpeichernDatum", "LadDatum", "PopLage", "PopTyp", "PopParameter",
                           "Sonnenuhrkonstruktion", "Showhints", "PopSchliessen"}) {
    QAction* a = popup_->addAction(QString());
    a->setObjectName(name);
    actions_[name] = a;
  }
  connect(Action("PopLage"), &QAction::triggered, Action("Lage"), &QAction::trigger);
  connect(Action("PopTyp"), &QAction::triggered, Action("AuswahlTyp"), &QAction::trigger);
  connect(Action("PopParameter"), &QAction::triggered, Action("Parameter"), &QAction::trigger);
  connect(Action("Sonnenuhrkonstruktion"), &QAction::triggered, Action("Zeichnungerstellen"), &QAction::trigger);
  connect(Action("Showhints"), &QAction::triggered, Action("Hinweise"), &QAction::trigger);
  connect(Action("PopSchliessen"), &QAction::triggered, Action("Fensterschliessen"), &QAction::trigger);
  connect(Action("SpeichernP"), &QAction::triggered, Action("SpeichernINI"), &QAction::trigger);
  connect(Action("LadenP"), &QAction::triggered, Action("Sonnenuhrdatenladen"), &QAction::trigger);
  // SpeichernDatum and LadDatum exist only as popup actions created in the loop above, so the file
  // commands can be wired only after it.
  WireFileCommands();

  wizardPopup_ = new QMenu(this);
  wizardPopup_->setObjectName("WizardPopup");
  for (const char* n : {"WizardWeiter", "WizardAbbrechen", "WizardHilfe"}) {
    QAction* a = wizardPopup_->addAction(n);
    a->setObjectName(n);
    actions_[n] = a;
  }
  connect(Action("WizardWeiter"), &QAction::triggered, this, &MainWindow::WizardNext);
  connect(Action("WizardAbbrechen"), &QAction::triggered, this, &MainWindow::WizardCancel);
  connect(Action("WizardHilfe"), &QAction::triggered, this, &MainWindow::ShowHelp);
  FillPopupCaptions();
}

void MainWindow::FillPopupCaptions() {
  // The popup titles are taken from the current texts of the main-menu actions, so they follow a
  // RecaptionMenu.
  auto title = [this](const char* name) { return ToQ(CaptionToTitle(Action(name)->text().toStdString())); };
  Action("PopLage")->setText(title("Lage"));
  Action("PopTyp")->setText(title("AuswahlTyp"));
  Action("PopParameter")->setText(title("Parameter"));
  Action("SpeichernP")->setText(S(ShellText::PopupSaveSettings));
  Action("LadenP")->setText(S(ShellText::PopupLoad));
  Action("SpeichernDatum")->setText(S(ShellText::PopupSaveDates));
  Action("LadDatum")->setText(S(ShellText::PopupLoadDates));
  Action("Sonnenuhrkonstruktion")->setText(S(ShellText::PopupConstruction));
  Action("Showhints")->setText(S(ShellText::PopupShowHints));
  Action("PopSchliessen")->setText(S(ShellText::PopupClose));
  Action("WizardWeiter")->setText(S(ShellText::WizardNext));
  Action("WizardAbbrechen")->setText(S(ShellText::WizardCancel));
  Action("WizardHilfe")->setText(S(ShellText::WizardHelp));
  // The button text follows whether the gallery slide show is running.
  galleryButton_->setText(S(gallery_ && gallery_->Running() ? ShellText::GalleryStop : ShellText::GalleryStart));
}

QString MainWindow::NotInTheProgramYet() {
  return CurrentLanguage() == Language::English
             ? QString("not in the program yet")
             : QString::fromUtf8("noch nicht im Programm");
}

void MainWindow::RecaptionMenu() {
  const std::vector<std::string> captions = MainMenuCaptions(CurrentLanguage());
  // Separators are not in the list, so caption k lands on the k-th real entry.
  if (captions.size() == static_cast<size_t>(menuOrder_.size()))
    for (int i = 0; i < menuOrder_.size(); ++i) menuOrder_[i]->setText(ToQ(captions[i]));
  // Every entry gets a status tip made of its title and shortcuts. A tool tip is set only for a
  // command whose window is missing, so hovering explains why it is greyed out.
  for (QAction* a : menuOrder_) {
    QString tip = ToQ(CaptionToTitle(a->text().toStdString())).trimmed();
    QStringList keys;
    for (const QKeySequence& k : a->shortcuts()) keys << k.toString(QKeySequence::NativeText);
    if (!keys.isEmpty()) tip += "  (" + keys.join(", ") + ")";
    // A command whose window is not in the program yet stays greyed; its hint says why.
    const QString prefix = a->property("taskPrefix").toString();
    const bool missing = !prefix.isEmpty() && !HasTaskWindow(prefix);
    if (missing) tip += "  –  " + NotInTheProgramYet();
    a->setStatusTip(tip);
    a->setToolTip(missing ? tip : QString());
  }
  // A sub-menu whose every command waits for its window says so too.
  for (QAction* a : menuOrder_) {
    QMenu* menu = a->menu();
    if (!menu || menu->actions().isEmpty()) continue;
    bool allMissing = true;
    for (QAction* item : menu->actions()) {
      const QString prefix = item->property("taskPrefix").toString();
      // An entry without a prefix counts as available, so a sub-menu is marked only when every
      // non-separator entry names an unregistered window.
      if (!item->isSeparator() && (prefix.isEmpty() || HasTaskWindow(prefix))) allMissing = false;
    }
    if (allMissing) a->setStatusTip(a->statusTip() + "  –  " + NotInTheProgramYet());
  }
  // Checking one language action unchecks the other through their exclusive group.
  Action(CurrentLanguage() == Language::English ? "English" : "Deutsch")->setChecked(true);
  if (popup_) FillPopupCaptions();
}

void MainWindow::UpdateCommands() {
  // While an input window is open its own menu entry is disabled.
  static const QStringList kInputWindows = {"Form6", "F4", "Form4"};
  const QString active = ActiveTask() ? ActiveTask()->objectName() : QString();
  for (QAction* a : menuOrder_) {
    const QString prefix = a->property("taskPrefix").toString();
    // An input window's command is disabled while that exact window (object name equal to the
    // prefix) is the active one; any other registered command stays enabled.
    if (!prefix.isEmpty()) a->setEnabled(HasTaskWindow(prefix) && !(kInputWindows.contains(prefix) && active == prefix));
  }
  // A sub-menu none of whose commands can be given is greyed with them.
  for (const char* name : {"Tabellen", "SonnenstandGraph"}) {
    QAction* sub = Action(name);
    bool any = false;
    // The sub-menu is enabled as long as at least one of its non-separator entries is enabled.
    for (QAction* item : sub->menu()->actions()) any = any || (!item->isSeparator() && item->isEnabled());
    sub->setEnabled(any);
  }
  const bool hasChild = !Children().isEmpty();
  Action("Fensterschliessen")->setEnabled(hasChild);
  Action("Fensterausdrucken")->setEnabled(hasChild);
  // Printing needs a task window with a construction to print (the drawing window).
  Action("Drucken")->setEnabled(hasChild && ActiveTask() && ActiveTask()->CanPrintTask());
  const bool parameterActive = ActiveTask() && ActiveTask()->objectName().startsWith("Form4");
  // The days-file entries belong to the own date lines.
  Action("SpeichernDatum")->setVisible(parameterActive && Settings().DateLineMode == '2');
  Action("LadDatum")->setVisible(parameterActive && Settings().DateLineMode == '2');
  const bool wizardBusy = wizardState_ != WizardState::None;
  const bool wizardPossible = HasTaskWindow("Form6");
  Action("Sonnenuhrerstellen")->setEnabled(!wizardBusy && wizardPossible);
  Action("HilfeSonnenuhrerstellen")->setEnabled(!wizardBusy && wizardPossible);
  Action("Berechnungen")->setEnabled(!wizardBusy);
  Action("Optionen")->setEnabled(!wizardBusy);
  // This runs after the prefix loop above has possibly enabled the drawing command, so a busy
  // wizard keeps it disabled.
  if (wizardBusy) Action("Zeichnungerstellen")->setEnabled(false);
}

QList<TaskWindow*> MainWindow::Children() const {
  QList<TaskWindow*> out;
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (auto* task = qobject_cast<TaskWindow*>(sub->widget())) out << task;
  return out;
}

TaskWindow* MainWindow::ActiveTask() const {
  // With no active sub-window, for example while focus is outside the MDI area, the last listed
  // task is used; with no tasks the result is nullptr.
  if (QMdiSubWindow* sub = mdi_->activeSubWindow())
    if (auto* task = qobject_cast<TaskWindow*>(sub->widget())) return task;
  const QList<TaskWindow*> children = Children();
  return children.isEmpty() ? nullptr : children.last();
}

static void CloseChild(QMdiArea* mdi, TaskWindow* task) {
  for (QMdiSubWindow* sub : mdi->subWindowList())
    if (sub->widget() == task) {
      // close() lets the task refuse. Because frames are made with WA_DeleteOnClose, an accepted
      // close deletes the frame and removes the task from Children().
      sub->close();
      return;
    }
}

void MainWindow::CloseChildrenExcept(const QString& prefix) {
  for (TaskWindow* task : Children())
    if (prefix.isEmpty() || !task->objectName().startsWith(prefix)) CloseChild(mdi_, task);
  UpdateCommands();
}

void MainWindow::CloseChildrenWith(const QString& prefix) {
  for (TaskWindow* task : Children())
    if (task->objectName().startsWith(prefix)) CloseChild(mdi_, task);
  UpdateCommands();
}

TaskWindow* MainWindow::OpenTask(const QString& prefix) {
  auto it = Factories().find(prefix);
  if (it == Factories().end()) return nullptr;
  CloseChildrenExcept("");
  if (!Children().isEmpty()) return nullptr;  // a window refused to close
  // A factory may return nullptr, in which case nothing is hosted and nullptr is returned.
  TaskWindow* window = it->second(*this);
  if (window) HostTask(window);
  return window;
}

TaskWindow* MainWindow::OpenSunWindow(int mode) {
  CloseChildrenExcept("");
  if (!Children().isEmpty()) return nullptr;
  auto* window = new SunPositionWindow(mode, this);
  HostTask(window);
  return window;
}

void MainWindow::HostTask(TaskWindow* window) {
  // The start panels give way first: the work area takes its full height, and a new
  // window is sized to fit the area it opens in, so it is not squeezed to the height
  // left below the picture bar.
  HideStartPanels();
  // Activating the layout now gives the space of the hidden picture bar and button to the MDI area
  // before the new frame is sized.
  if (QLayout* layout = centralWidget()->layout()) layout->activate();
  QMdiSubWindow* sub = mdi_->addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setObjectName(window->objectName() + "Frame");
  // The closed signal carries the task's help context to ChildClosed.
  connect(window, &TaskWindow::closed, this, &MainWindow::ChildClosed);
  connect(window, &TaskWindow::windowTitleChanged, sub, &QWidget::setWindowTitle);
  RecaptionWindow(window);
  sub->setWindowTitle(window->windowTitle());
  window->show();
  sub->show();
  mdi_->setActiveSubWindow(sub);
  AfterTaskOpened();
}

void MainWindow::HideStartPanels() {
  pictureBar_->hide();
  titlePicture_->hide();
  galleryButton_->hide();
  gallery_->StopAndHide();
  palette_->hide();
  about_->hide();
}

void MainWindow::AfterTaskOpened() {
  HideStartPanels();
  UpdateCommands();
  Action("Fensterschliessen")->setEnabled(true);
  Action("Fensterausdrucken")->setEnabled(true);
}

void MainWindow::ChildClosed(int helpContext) {
  // The context is kept so that help asked for with no window open still shows the last window's
  // page.
  lastHelpContext_ = helpContext;
  // The closing window is still listed until its frame is gone; update afterwards.
  QMetaObject::invokeMethod(
      this,
      [this] {
        UpdateCommands();
        if (Children().isEmpty() && wizardState_ == WizardState::None) RestoreStartPanel();
      },
      Qt::QueuedConnection);
}

void MainWindow::RestoreStartPanel() {
  pictureBar_->show();
  galleryButton_->show();
  titlePicture_->show();
}

// --- settings files -------------------------------------------------------------

void MainWindow::WireFileCommands() {
  // The path is rebuilt from settingsFile_ on each command rather than captured once.
  const auto ini = [this] { return std::filesystem::path(settingsFile_.toStdString()); };
  connect(Action("Standardwerte"), &QAction::triggered, this, [this] {
    // Resetting to defaults does not require valid inputs, unlike loading a settings or design
    // file.
    ReplaceSettings([] { ResetDialSettings(Settings()); return true; }, false);
  });
  connect(Action("SpeichernINI"), &QAction::triggered, this, [this, ini] {
    if (SaveSettingsAs(Settings(), ini())) RememberSavedSettings();
  });
  connect(Action("LadenINI"), &QAction::triggered, this, [this, ini] {
    ReplaceSettings([ini] { return ReloadSettingsFile(Settings(), ini()); }, true);
  });
  connect(Action("Sonnenuhrdatenspeichern"), &QAction::triggered, this, [this] {
    if (SaveConstructionDataAs(Settings(), designFile_, &designFile_)) RememberSavedSettings();
  });
  connect(Action("Sonnenuhrdatenladen"), &QAction::triggered, this, [this] {
    ReplaceSettings([] { return LoadConstructionDataFrom(Settings()); }, true);
  });
  connect(Action("SpeichernDatum"), &QAction::triggered, this, [ini] {
    SaveDateLinesToSettingsFile(Settings().OwnDateLines, Settings().ReferenceYear, ini());
  });
  connect(Action("LadDatum"), &QAction::triggered, this, [this, ini] {
    ReplaceSettings(
        [ini] {
          // The days file is looked for in the folder of the settings file.
          return LoadDateLinesFromSettingsFile(Settings(), ini(), ini().parent_path() / kDaysFileName);
        },
        false);
  });
}

void MainWindow::ReplaceSettings(const std::function<bool()>& load, bool needsValidInputs) {
  // A load that needs valid inputs is refused with a warning while the record's inputs are
  // invalid, before any window is closed.
  if (needsValidInputs && !Settings().InputsValid) {
    Ui().ShowMessage(Caption(CaptionKind::Warning), Message(8), MessageIcon::Warning);
    return;
  }
  // An open input window hands its fields over when it closes; it is closed first so
  // that it cannot overwrite what is read, and opened again afterwards.
  QString reopen;
  int sunMode = 0;
  if (TaskWindow* task = ActiveTask()) {
    reopen = task->objectName();
    // A sun window is not made by a factory, so its mode is remembered to rebuild it through
    // OpenSunWindow.
    if (auto* sun = qobject_cast<SunPositionWindow*>(task)) sunMode = sun->Mode();
  }
  CloseChildrenExcept("");
  // A window that refused to close aborts the load; the record is left untouched.
  if (!Children().isEmpty()) return;
  // A failed load leaves the record, language and snapshot as they were, but the window is still
  // reopened below.
  if (load()) {
    // The record no longer is the design of that file: the save dialog stops proposing it.
    designFile_.clear();
    RememberSavedSettings();
    const Language language = Settings().German ? Language::German : Language::English;
    if (language != CurrentLanguage()) Sprache(language);
    expertMode_ = Settings().ExpertMode;
    Action("Expertenmode")->setChecked(expertMode_);
    palette_->RecaptionOwn();
  }
  if (sunMode != 0) OpenSunWindow(sunMode);
  else if (!reopen.isEmpty()) OpenTask(reopen);
  // The start panels come back only if nothing was reopened and no wizard is running.
  if (Children().isEmpty() && wizardState_ == WizardState::None) RestoreStartPanel();
}

// --- wizard -----------------------------------------------------------------

void MainWindow::StartWizard() {
  if (!HasTaskWindow("Form6")) return;
  CloseChildrenExcept("");
  // The copy is taken after the open windows have closed and handed over their fields, so
  // WizardCancel returns to exactly this record.
  beforeWizard_ = Settings();
  wizardState_ = WizardState::Running;
  wizardStep_ = "Form6";
  // The first update disables the wizard-blocked commands before the window opens; the second
  // accounts for the window that is now active.
  UpdateCommands();
  OpenTask("Form6");
  UpdateCommands();
}

void MainWindow::WizardNext() {
  if (wizardState_ == WizardState::None) return;
  static const QStringList steps = {"Form6", "F4", "Form4", "Form5"};
  wizardState_ = WizardState::Next;
  // at is -1 for an unknown step. From Form4 (2) the next step Form5 opens and ends the wizard
  // with the window left open. At Form5, at+1 reaches the list size and the wizard ends quietly.
  // An unknown step or an unregistered next window ends it through EndWizard, which closes every
  // window.
  const qsizetype at = steps.indexOf(wizardStep_);
  if (at < 0 || at + 1 >= steps.size() || !HasTaskWindow(steps[at + 1])) {
    // The last step (or a step not available) ends the wizard.
    wizardState_ = WizardState::None;
    beforeWizard_.reset();
    if (at + 1 >= steps.size()) {
      UpdateCommands();
      return;
    }
    EndWizard();
    return;
  }
  const QString current = wizardStep_;
  wizardStep_ = steps[at + 1];
  // OpenTask returns nullptr both when a child refused to close and when a factory made nothing; a
  // non-empty child list tells the refusal apart.
  if (!OpenTask(wizardStep_) && !Children().isEmpty()) {
    // The window of the current step refused to close (an entry fails its check):
    // the guided creation stays at that step.
    wizardStep_ = current;
    wizardState_ = WizardState::Running;
    UpdateCommands();
    return;
  }
  wizardState_ = wizardStep_ == "Form5" ? WizardState::None : WizardState::Running;
  if (wizardState_ == WizardState::None) beforeWizard_.reset();
  UpdateCommands();
}

void MainWindow::WizardCancel() {
  // The copy is moved out before EndWizard resets it.
  const std::optional<DialSettings> before = std::move(beforeWizard_);
  EndWizard();
  // The windows are closed (and have handed over what they held): now everything
  // typed in the wizard is dropped. The language stays as the user set it.
  if (before) {
    const bool german = Settings().German;
    Settings() = *before;
    Settings().German = german;
  }
}

void MainWindow::EndWizard() {
  wizardState_ = WizardState::None;
  wizardStep_.clear();
  beforeWizard_.reset();
  CloseChildrenExcept("");
  RestoreStartPanel();
  UpdateCommands();
}

// --- language -----------------------------------------------------------------

void MainWindow::Sprache(Language language) {
  // The help file of the new language is checked, and everything is re-captioned, before the
  // dial-type window is rebuilt.
  SetCurrentLanguage(language);
  ApplyStandardDialogLanguage(language);
  Settings().German = language == Language::German;
  CheckHelpFile();
  RecaptionMenu();
  RecaptionAll();
  // The dial-type window builds its lists when it opens.
  for (TaskWindow* task : Children())
    if (task->objectName().startsWith("F4")) {
      OpenTask("F4");
      break;
    }
}

QString MainWindow::HelpFileName() const {
  const char* name = CurrentLanguage() == Language::English ? "skiagraf_e.html" : "skiagraf_d.html";
  return QDir(options_.programDirectory).filePath(name);
}

bool MainWindow::CheckHelpFile() {
  const QString file = HelpFileName();
  if (QFileInfo::exists(file)) return true;
  if (options_.helpLog) qInfo("help: %s is missing", qPrintable(file));
  Ui().ShowMessage(Caption(CaptionKind::Error),
                   ShellCaption(ShellText::HelpFileIntro) + QDir::toNativeSeparators(file).toStdString() +
                       ShellCaption(ShellText::HelpFileNotFound) + "\r\n" + ShellCaption(ShellText::HelpFileNoHelp),
                   MessageIcon::Error);
  return false;
}

void MainWindow::ShowHelp() {
  if (!CheckHelpFile()) return;
  // The help page is chosen by priority: the active task, then the visible palette, then the
  // gallery, then the last closed window, and otherwise the main page. A running wizard with no
  // active task overrides all of these.
  int context = kHelpMainWindow;
  if (TaskWindow* task = ActiveTask()) context = task->HelpContext();
  else if (palette_->isVisible()) context = kHelpPalette;
  else if (gallery_->isVisible()) context = kHelpGallery;
  else if (lastHelpContext_ != 0) context = lastHelpContext_;
  if (wizardState_ != WizardState::None && !ActiveTask()) context = kHelpWizard;
  // The help window is top-level, made once, and deletes itself when closed.
  if (!help_) {
    help_ = new HelpWindow(nullptr);
    help_->setAttribute(Qt::WA_DeleteOnClose);
  }
  help_->ShowContext(HelpFileName(), context);
  if (options_.helpLog) qInfo("help: %s #ctx%d", qPrintable(HelpFileName()), context);
}

// --- expert mode --------------------------------------------------------------

// Without expert mode the ring offsets fall back to their defaults and the types
// that only expert mode offers give way to the horizontal dial.
static void ApplyExpertMode(DialSettings& s, bool on) {
  s.ExpertMode = on;
  if (on) return;
  s.RingHoleOffset = 0.0;
  // With expert mode off, the maximum ring offset is reset to half the obliquity.
  s.RingHoleOffsetMax = s.Obliquity / 2.0;
  LeaveExpertOnlyType(s);
}

void MainWindow::ToggleExpertMode() {
  // The new state is the opposite of the record's flag, not of expertMode_.
  expertMode_ = !Settings().ExpertMode;
  Action("Expertenmode")->setChecked(expertMode_);
  const std::string title = std::string("Skiagraf ") + kVersion + ", Info";
  if (expertMode_)
    Ui().ShowMessage(title, Message(68) + ShellCaption(ShellText::ExpertOn),
                     MessageIcon::Information);
  else
    Ui().ShowMessage(title, Message(67), MessageIcon::Information);
  ApplyExpertMode(Settings(), expertMode_);
  // Windows that list the dial types show those of the new mode.
  CloseChildrenWith("Form5");
  for (TaskWindow* task : Children()) {
    const QString name = task->objectName();
    if (name.startsWith("F4") || name.startsWith("Form4")) {
      OpenTask(name.startsWith("F4") ? "F4" : "Form4");
      break;
    }
  }
}

// --- hints, keys, events --------------------------------------------------------

void MainWindow::SetHints(bool on) {
  hintsOn_ = on;
  if (Action("Hinweise")->isChecked() != on) Action("Hinweise")->setChecked(on);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // With hints off, every tool tip in the program is suppressed.
  if (event->type() == QEvent::ToolTip && !hintsOn_) return true;
  // The status bar shows the hint of the control under the mouse.
  if (event->type() == QEvent::Enter && hintsOn_ && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    // Only widgets inside this window show their tip in the status bar, for four seconds.
    if (!widget->toolTip().isEmpty() && widget->window() == this) statusBar()->showMessage(widget->toolTip(), 4000);
  }
  // A menu does not make a greyed entry current, so Qt shows no hint for it; the
  // hint of such an entry says why it is greyed and is shown here instead.
  if (event->type() == QEvent::MouseMove && hintsOn_) {
    // OwnsMenu walks the parent chain, so only this window's menus are handled.
    if (auto* menu = qobject_cast<QMenu*>(watched); menu && OwnsMenu(menu)) {
      QAction* a = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
      // Shown after the menu has handled the move, which clears the hint of the entry
      // the mouse left.
      if (a && !a->isEnabled() && !a->statusTip().isEmpty())
        QMetaObject::invokeMethod(
            this, [this, tip = a->statusTip()] { statusBar()->showMessage(tip); }, Qt::QueuedConnection);
    }
  }
  // The title picture is recentred whenever the viewport of the MDI area changes size.
  if (event->type() == QEvent::Resize && titlePicture_ && watched == mdi_->viewport()) PlaceTitlePicture();
  return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::OwnsMenu(const QWidget* menu) const {
  for (const QWidget* w = menu; w; w = w->parentWidget())
    if (w == this) return true;
  return false;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Escape closes a visible gallery before the main window handles it in any other way.
  if (event->key() == Qt::Key_Escape && gallery_->isVisible()) {
    gallery_->StopAndHide();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  FillPopupCaptions();
  // Captions and enabled states are refreshed right before the popup opens; a running wizard gets
  // its own popup.
  UpdateCommands();
  (wizardState_ != WizardState::None ? wizardPopup_ : popup_)->popup(event->globalPos());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // A visible gallery is recentred on the resized window.
  if (gallery_ && gallery_->isVisible()) gallery_->ShowCentred();
}

namespace {

// The record as it is compared with the settings file. The parameter window derives
// the Habermel gnomon length from the diameter each time it opens, so the length the
// file holds alone is no change the user made.
DialSettings ComparedRecord(const DialSettings& s) {
  DialSettings c = s;
  // The gnomon length is derived on the copy only, so both sides of the comparison carry the same
  // derived length.
  DeriveHabermelGnomon(c);
  return c;
}

}  // namespace

void MainWindow::RememberSavedSettings() {
  savedSettings_ = SettingsSnapshot(ComparedRecord(Settings()), settingsFile_.toStdString());
  // Until the first snapshot exists, closeEvent does not ask about unsaved changes.
  rememberedOnce_ = true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Children are closed first so they hand their fields over; one that refuses keeps the main
  // window open.
  CloseChildrenExcept("");
  if (!Children().isEmpty()) {
    event->ignore();
    return;
  }
  // The open windows have handed their fields over; a design that was changed but not
  // saved is not lost without a question.
  if (rememberedOnce_ && SaveWouldChangeSettingsFile(ComparedRecord(Settings()), settingsFile_.toStdString(), savedSettings_)) {
    const Answer answer = Ui().Ask(Caption(CaptionKind::Question), ShellCaption(ShellText::QuitWithUnsavedSettings),
                                   QuestionButtons::YesNoCancel);
    const std::filesystem::path ini = settingsFile_.toStdString();
    // Cancel, or Yes with a save that fails, keeps the window open; No quits without saving.
    if (answer == Answer::Cancel || (answer == Answer::Yes && !SaveSettingsFile(Settings(), ini, ini))) {
      event->ignore();
      return;
    }
  }
  wizardState_ = WizardState::None;
  if (help_) help_->close();
  event->accept();
}

QPrinter& MainWindow::Printer() {
  // The printer is created on first use in high resolution and shared by page setup and both print
  // commands.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

}  // namespace skiagraf::gui

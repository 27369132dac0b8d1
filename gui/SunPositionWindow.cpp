/*
 * A task window for sun calculations that shows one panel per mode. Modes 0, 8 and 16 give
 * declination and equation of time, 1 gives rise, set and twilight, 2 gives the sun's position at
 * a clock time, and 4 gives the time for an azimuth. Year and site are kept in the shared
 * Settings(). Month, day, time, azimuth, twilight, time kind and mode are kept in the process-wide
 * SunState. An event filter checks each edit when it loses focus or gets Enter, through
 * LeaveField. Button3Click checks every entry again, builds a SunReportRequest and shows the
 * report's lines and labels. Printing, tables and diagrams all compute or check the entries before
 * they act.
 */
#include "SunPositionWindow.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cmath>
#include <tuple>

#include "EntryChecks.h"
#include "MainWindow.h"
#include "MenuLayout.h"
#include "PrinterChoice.h"
#include "RadioGroup.h"
#include "TextPrintJob.h"
#include "base/NumberFormat.h"
#include "base/UserInterface.h"
#include "model/DialSettings.h"
#include "text/Texts.h"

namespace skiagraf::gui {

namespace {


// Trims the padding that FormatReal adds to reach the given width.
QString Fmt(double value, int width, int decimals) { return ToQ(FormatReal(value, width, decimals)).trimmed(); }

// The label gets its text later, from RecaptionWindow, through the tag.
QLabel* TaggedLabel(QWidget* parent, const char* name, int tag) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  SetTag(label, tag);
  return label;
}

// The validator only limits which characters can be typed. The value itself is checked when the
// field is left, so "1,2.3" can be typed and is then judged by ParseRealEntry.
QLineEdit* Edit(QWidget* parent, const char* name, const char* allowed, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed), edit));
  edit->setFixedWidth(width);
  return edit;
}

// Uses the Julian leap rule up to 1582 and the Gregorian rule after it: 1500 has 29 February days,
// 1700 has 28 and 2000 has 29.
int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2) {
    const bool leap = year % 4 == 0 && (year <= 1582 || year % 100 != 0 || year % 400 == 0);
    return leap ? 29 : 28;
  }
  // The month reaches this point as 1–12 after zuweisen2, so the modulo does not come into play
  // there.
  return days[(month - 1) % 12];
}

}  // namespace

// A function-local static: one state, created on first use, that every window shares and that
// outlives each window.
SunWindowState& SunState() {
  static SunWindowState state;
  return state;
}

// The steps run in a fixed order. SetMode needs the panels, the value labels and the captions_ map
// that BuildWidgets makes, and the edits filled from state. RecaptionWindow then sets the tagged
// texts and ends with RecaptionOwn.
SunPositionWindow::SunPositionWindow(int mode, MainWindow* frame, QWidget* parent)
    : TaskWindow("sset1", kHelpSunPosition, parent), frame_(frame), mode_(mode) {
  SetTag(this, 800);
  BuildWidgets();
  BuildPopup();
  FillEdits();
  SetMode(mode);
  RecaptionWindow(this);
}

SunPositionWindow::~SunPositionWindow() = default;

void SunPositionWindow::BuildWidgets() {
  heading_ = new QLabel(this);
  heading_->setObjectName("lUeberschrift");
  QFont headingFont = heading_->font();
  headingFont.setBold(true);
  headingFont.setPointSize(headingFont.pointSize() + 2);
  heading_->setFont(headingFont);

  // Date and site.
  auto* site = new QGroupBox(this);
  site->setObjectName("GroupOrt");
  auto* grid = new QGridLayout(site);
  edJahr_ = Edit(site, "edJahr", "[0-9]*", 60);
  edMonat_ = Edit(site, "edMonat", "[0-9]*", 40);
  edTag_ = Edit(site, "edTag", "[0-9]*", 40);
  edLatitude_ = Edit(site, "edLatitude", "[-+0-9.,]*", 120);
  edLongitude_ = Edit(site, "edLongitude", "[-+0-9.,]*", 120);
  edZone_ = Edit(site, "edZone", "[-+0-9.,]*", 80);
  // Each edit is paired with its label's object name and tag.
  const std::pair<QLineEdit*, std::pair<const char*, int>> fields[] = {
      {edJahr_, {"lJahr", 804}},       {edMonat_, {"lMonat", 805}},       {edTag_, {"lTag", 806}},
      {edLatitude_, {"lBreite", 301}}, {edLongitude_, {"lLaenge", 302}}, {edZone_, {"lZone", 303}}};
  int row = 0;
  for (const auto& [edit, label] : fields) {
    QLabel* l = TaggedLabel(site, label.first, label.second);
    l->setBuddy(edit);
    // The first three pairs go in columns 0–1 and the last three in columns 3–4, both on rows 0–2.
    // Latitude is entry 3, so it goes to column 3, row 0.
    const int column = row < 3 ? 0 : 3;
    const int r = row < 3 ? row : row - 3;
    grid->addWidget(l, r, column);
    grid->addWidget(edit, r, column + 1);
    ++row;
  }
  grid->addWidget(TaggedLabel(site, "lBreiteHinweis", 801), 0, 5);
  grid->addWidget(TaggedLabel(site, "lLaengeHinweis", 802), 1, 5);
  auto* zoneNote = new QLabel(site);
  zoneNote->setObjectName("lZonenzeitHinweis");  // never daylight saving time
  // This note spans the grid on row 3. RecaptionOwn gives it its text.
  grid->addWidget(zoneNote, 3, 0, 1, 6);
  grid->setColumnStretch(2, 1);
  grid->setColumnStretch(5, 1);

  // The panels of the four modes; only the one of the current mode is shown.
  auto valueLabel = [this](QWidget* parent, QGridLayout* layout, int r, const char* name) {
    auto* caption = new QLabel(parent);
    caption->setObjectName(QString(name) + "Text");
    auto* value = new QLabel(parent);
    value->setObjectName(name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    value->setFont(mono);
    layout->addWidget(caption, r, 0);
    layout->addWidget(value, r, 1);
    captions_[name] = caption;
    values_[name] = value;
  };

  panelZeit_ = new QGroupBox(this);
  panelZeit_->setObjectName("PanelZeit");
  {
    auto* g = new QGridLayout(panelZeit_);
    p3Azi_ = Edit(panelZeit_, "p3Azi", "[-+0-9.,]*", 90);
    QLabel* l = TaggedLabel(panelZeit_, "lAzimutEingabe", 830);
    l->setBuddy(p3Azi_);
    l->setWordWrap(true);
    g->addWidget(l, 0, 0, 1, 2);
    g->addWidget(p3Azi_, 1, 0);
    auto* scale = new QLabel(panelZeit_);
    scale->setObjectName("lAzimutSkala");  // how azimuths are counted
    g->addWidget(scale, 1, 1);
    valueLabel(panelZeit_, g, 2, "lZeitErgebnis");
    valueLabel(panelZeit_, g, 3, "lHoeheErgebnis");
    g->setColumnStretch(1, 1);
  }
  panelRise_ = new QGroupBox(this);
  panelRise_->setObjectName("PanelRise");
  {
    auto* g = new QGridLayout(panelRise_);
    rgDawn2_ = new RadioGroup("RGDawn2", panelRise_);
    SetTag(rgDawn2_, 812);
    // Three empty placeholders. RecaptionWindow replaces them through tag 812, which
    // RadioItemsForTag maps to phrases 34–36.
    rgDawn2_->SetItems({"", "", ""});
    g->addWidget(rgDawn2_, 0, 2, 6, 1);
    int r = 0;
    for (const char* n : {"lAufgang", "lUntergang", "lAnfang", "lEnde", "lMondauf", "lmondunter"})
      valueLabel(panelRise_, g, r++, n);
    g->setColumnStretch(1, 1);
    // Choosing a twilight kind stores it in the shared state and recomputes straight away.
    connect(rgDawn2_, &RadioGroup::itemClicked, this, [this](int index) {
      SunState().Twilight = index;  // RGDawn2Click
      Button3Click();
    });
  }
  panelEoT_ = new QGroupBox(this);
  panelEoT_->setObjectName("panelEoT");
  {
    auto* g = new QGridLayout(panelEoT_);
    valueLabel(panelEoT_, g, 0, "lDeklination");
    valueLabel(panelEoT_, g, 1, "lZeitgleichung");
    g->setColumnStretch(1, 1);
  }
  panelPos_ = new QGroupBox(this);
  panelPos_->setObjectName("Panelpos");
  {
    auto* g = new QGridLayout(panelPos_);
    uhrzeit_ = Edit(panelPos_, "Uhrzeit", "[0-9: ]*", 90);
    QLabel* l = TaggedLabel(panelPos_, "lUhrzeit", 840);
    l->setBuddy(uhrzeit_);
    l->setWordWrap(true);
    g->addWidget(l, 0, 0, 1, 2);
    g->addWidget(uhrzeit_, 1, 0);
    rgZeitart_ = new RadioGroup("rgZeitart", panelPos_);
    SetTag(rgZeitart_, 497);
    // Catalogue 496 replaces the title that tag 497 would give the group.
    rgZeitart_->setProperty("captionTag", 496);
    rgZeitart_->SetItems({"", "", ""});
    g->addWidget(rgZeitart_, 0, 2, 6, 1);
    valueLabel(panelPos_, g, 2, "lHoehe");
    valueLabel(panelPos_, g, 3, "lAzimut");
    valueLabel(panelPos_, g, 4, "lPosZeitgleichung");
    valueLabel(panelPos_, g, 5, "lPosDeklination");
    g->setColumnStretch(1, 1);
    connect(rgZeitart_, &RadioGroup::itemClicked, this, [this](int index) {
      SunState().TimeKind = index;
      Button3Click();
    });
  }

  list_ = new QListWidget(this);
  list_->setObjectName("ResultList");
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPointSize(9);
  list_->setFont(mono);
  list_->setMinimumHeight(200);

  auto button = [this](const char* name, int tag) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    SetTag(b, tag);
    return b;
  };
  button1_ = button("Button1", 807);
  button3_ = button("Button3", 808);
  button4_ = button("Button4", 809);
  aziHoch_ = button("bBtnAziHoch", 69);
  print_ = button("BitBtnPrtT", 3);
  button2_ = button("Button2", 7);
  button1_->setDefault(true);
  // Tables and diagrams open in their own window once the program has it.
  button3_->setEnabled(MainWindow::HasTaskWindow("sset2"));
  for (QPushButton* b : {button4_, aziHoch_}) {
    b->setEnabled(MainWindow::HasTaskWindow(kDiagramTask));
    if (!b->isEnabled()) b->setToolTip(MainWindow::NotInTheProgramYet());
  }
  connect(button1_, &QPushButton::clicked, this, &SunPositionWindow::Button3Click);
  // Mode 16 opens the tables in mode 8.
  connect(button3_, &QPushButton::clicked, this, [this] { OpenTables(SunState().Mode == 16 ? 8 : SunState().Mode); });
  connect(button4_, &QPushButton::clicked, this, [this] { OpenDiagrams(16); });
  connect(aziHoch_, &QPushButton::clicked, this, [this] { OpenDiagrams(32); });
  connect(print_, &QPushButton::clicked, this, &SunPositionWindow::BitBtn1Click);
  connect(button2_, &QPushButton::clicked, this, &TaskWindow::CloseTask);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {button1_, button3_, button4_, aziHoch_, print_}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(button2_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(site);
  for (QWidget* panel : {panelZeit_, panelRise_, panelEoT_, panelPos_}) layout->addWidget(panel);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);

  // Every edit goes through eventFilter, which checks it on focus-out and handles Return, Enter
  // and space.
  for (QLineEdit* e : {edJahr_, edMonat_, edTag_, edLatitude_, edLongitude_, edZone_, uhrzeit_, p3Azi_})
    e->installEventFilter(this);
  setMinimumSize(720, 560);
}

void SunPositionWindow::BuildPopup() {
  popup_ = new QMenu(this);
  popup_->setObjectName("PopupMenu1");
  auto item = [this](QMenu* menu, const char* name, int tag) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(name);
    SetTag(a, tag);
    return a;
  };
  // This flag comes from the diagram task, and both graph items depend on it.
  const bool hasTables = MainWindow::HasTaskWindow(kDiagramTask);
  connect(item(popup_, "Berechnung1", 60), &QAction::triggered, this, &SunPositionWindow::Button3Click);
  QAction* polar = item(popup_, "SonnenstandGraph1", 69);
  polar->setEnabled(hasTables);
  connect(polar, &QAction::triggered, this, [this] { OpenDiagrams(32); });
  QAction* eot = item(popup_, "GraphderEoT1", 70);
  eot->setEnabled(hasTables);
  connect(eot, &QAction::triggered, this, [this] { OpenDiagrams(16); });
  QMenu* tables = popup_->addMenu(QString());
  tables->setObjectName("Tabelleerstellen1Menu");
  tables->menuAction()->setObjectName("Tabelleerstellen1");
  SetTag(tables->menuAction(), 64);
  // Each entry is an item name, a tag and a table number. Its table number -1 opens the rise/set
  // tables (mode 1) without touching AnnualTable. The others open mode 8 with that annual table,
  // so "Zeitgleichung1" calls OpenTables(8, 0).
  for (const auto& [name, tag, mode] :
       {std::tuple{"AufUntergang1", 65, -1}, std::tuple{"Zeitgleichung1", 66, 0},
        std::tuple{"Sonnendeklination1", 67, 2}, std::tuple{"meridiandurchgang1", 68, 3}}) {
    const int annual = mode;  // -1: the rise/set table of mode 1
    connect(item(tables, name, tag), &QAction::triggered, this,
            [this, annual] { OpenTables(annual < 0 ? 1 : 8, annual); });
  }
  tables->menuAction()->setEnabled(MainWindow::HasTaskWindow("sset2"));
  popup_->addSeparator();
  connect(item(popup_, "Druckenmit1", 61), &QAction::triggered, this, [this] { Print(true); });
  connect(item(popup_, "Druckenohne1", 62), &QAction::triggered, this, [this] { Print(false); });
  connect(item(popup_, "DruckenLfeed1", 63), &QAction::triggered, this, &SunPositionWindow::DruckenLfeed1Click);
  popup_->addSeparator();
  // Saving and loading construction data are commands of the main window.
  QAction* save = item(popup_, "Startspeichern1", 547);
  QAction* load = item(popup_, "Sonnenuhrdatenladen1", 548);
  // These items forward to the main window's actions and are disabled when there is no main
  // window.
  save->setEnabled(frame_ != nullptr);
  load->setEnabled(frame_ != nullptr);
  if (frame_) {
    connect(save, &QAction::triggered, frame_->Action("Sonnenuhrdatenspeichern"), &QAction::trigger);
    connect(load, &QAction::triggered, frame_->Action("Sonnenuhrdatenladen"), &QAction::trigger);
  }
  popup_->addSeparator();
  connect(item(popup_, "Schliessen1", 71), &QAction::triggered, this, &TaskWindow::CloseTask);
}

// The year and site come from Settings(), and the date, time, azimuth and radio choices come from
// SunState.
void SunPositionWindow::FillEdits() {
  const DialSettings& s = Settings();
  const SunWindowState& st = SunState();
  edJahr_->setText(QString::number(s.ReferenceYear));
  edMonat_->setText(QString::number(st.Month));
  edTag_->setText(QString::number(st.Day));
  edLatitude_->setText(Fmt(s.Latitude, 13, 6));
  edLongitude_->setText(Fmt(s.Longitude, 13, 6));
  edZone_->setText(Fmt(s.ZoneMeridian, 7, 2));
  uhrzeit_->setText(ToQ(FormatClockTime(st.Time)));
  p3Azi_->setText(Fmt(st.Azimuth, 7, 2));
  rgDawn2_->SetItemIndex(st.Twilight);
  rgZeitart_->SetItemIndex(st.TimeKind);
}

// Shows only the current mode's panel. The equation-of-time panel and the table and diagram
// buttons appear for modes 0, 8 and 16. The field that belongs to the mode is refreshed from
// state, and old results are cleared.
void SunPositionWindow::SetMode(int mode) {
  mode_ = mode;
  SunState().Mode = mode;
  panelZeit_->setVisible(mode == 4);
  panelRise_->setVisible(mode == 1);
  const bool eot = mode == 0 || mode == 8 || mode == 16;
  panelEoT_->setVisible(eot);
  button4_->setVisible(eot);
  button3_->setVisible(eot);
  panelPos_->setVisible(mode == 2);
  aziHoch_->setVisible(mode == 2);
  if (mode == 4) p3Azi_->setText(Fmt(SunState().Azimuth, 7, 2));
  if (mode == 1) rgDawn2_->SetItemIndex(SunState().Twilight);
  if (mode == 2) uhrzeit_->setText(ToQ(FormatClockTime(SunState().Time)));
  ClearLabels();
  RecaptionOwn();
}

void SunPositionWindow::ClearLabels() {
  // Only the value labels are cleared; the result list keeps its lines.
  for (auto& [name, label] : values_) label->clear();
}

// --- leaving the fields ------------------------------------------------------------

bool SunPositionWindow::zuweisen() {
  // An unreadable year, or one outside kMinYear–kMaxYear, brings back the stored year with a beep.
  // The obliquity is recomputed only when the year actually changes.
  const auto year = ParseIntEntry(edJahr_->text().toStdString());
  if (!year || *year < kMinYear || *year > kMaxYear) {
    edJahr_->setText(QString::number(Settings().ReferenceYear));
    QApplication::beep();
    return false;
  }
  if (Settings().ReferenceYear != *year) {
    Settings().ReferenceYear = static_cast<int>(*year);
    ComputeObliquity(Settings());
  }
  // The Gregorian check runs after each change of year, month or day.
  controlGregor();
  return true;
}

bool SunPositionWindow::zuweisen2() {
  const auto month = ParseIntEntry(edMonat_->text().toStdString());
  if (!month || *month < 1 || *month > 12) {
    edMonat_->setText(QString::number(SunState().Month));
    QApplication::beep();
    return false;
  }
  SunState().Month = static_cast<int>(*month);
  controlGregor();
  return true;
}

bool SunPositionWindow::zuweisen3() {
  const auto day = ParseIntEntry(edTag_->text().toStdString());
  // This accepts any day from 1 to 31. The length of the month is checked in Button3Click.
  if (!day || *day < 1 || *day > 31) {
    edTag_->setText(QString::number(SunState().Day));
    QApplication::beep();
    return false;
  }
  SunState().Day = static_cast<int>(*day);
  controlGregor();
  return true;
}

void SunPositionWindow::controlGregor() {
  int day = SunState().Day;
  // CorrectGregorianGap may move the day. If it does, the new day is stored and shown, and message
  // 26 tells the user.
  if (CorrectGregorianGap(Settings().ReferenceYear, SunState().Month, day)) {
    SunState().Day = day;
    edTag_->setText(QString::number(day));
    Ui().ShowMessage(Caption(CaptionKind::Problem), Message(26), MessageIcon::Information);
  }
}

// Handles both longitude and zone meridian, within ±180. The text is rewritten in that field's own
// format: 13/6 for longitude, 7/2 for the zone.
bool SunPositionWindow::umwandeln(QLineEdit* edit) {
  const bool longitude = edit == edLongitude_;
  double& target = longitude ? Settings().Longitude : Settings().ZoneMeridian;
  const auto value = ParseRealEntry(edit->text().toStdString());
  if (!value || std::fabs(*value) > 180.0) {
    edit->setText(longitude ? Fmt(target, 13, 6) : Fmt(target, 7, 2));
    QApplication::beep();
    return false;
  }
  const bool changed = target != *value;
  target = *value;
  edit->setText(longitude ? Fmt(target, 13, 6) : Fmt(target, 7, 2));
  // Only a change raises the question again; an answered question stays answered.
  if (changed) farFromZone_ = FarFromZone(Settings().Longitude, Settings().ZoneMeridian);
  return true;
}

// Unreadable text is replaced by the stored latitude. A readable value out of range keeps its text
// for correction. In both cases focus stays in the field and the stored value is kept.
bool SunPositionWindow::umwandeln2() {
  const std::string name = CaptionToTitle(CatalogueText(301));
  const std::string text = edLatitude_->text().toStdString();
  const auto value = ParseRealEntry(text);
  if (!value) {
    Ui().ShowMessage(Caption(CaptionKind::Problem), Message(4), MessageIcon::Warning);
    // The stored value is shown in full, so that leaving the field again keeps it.
    edLatitude_->setText(Fmt(Settings().Latitude, 11, 6));
    edLatitude_->setFocus();
    return false;
  }
  if (*value < -90.0 || *value > 90.0) {
    Ui().ShowMessage(Caption(CaptionKind::Problem), RealRangeMessage(name, CleanRealEntry(text), -90.0, 90.0),
                     MessageIcon::Warning);
    edLatitude_->setFocus();
    return false;
  }
  Settings().Latitude = *value;
  edLatitude_->setText(Fmt(*value, 11, 6));
  return true;
}

bool SunPositionWindow::Zeitberechnen() {
  QString text = uhrzeit_->text();
  // An empty time counts as noon.
  if (text.trimmed().isEmpty()) text = "12:00:00";
  const auto hours = ParseClockTime(text.toStdString());
  // Unreadable input shows "Fehler!", selected so that typing replaces it.
  if (!hours) {
    uhrzeit_->setText("Fehler!");
    uhrzeit_->setFocus();
    uhrzeit_->selectAll();
    return false;
  }
  SunState().Time = *hours;
  uhrzeit_->setText(ToQ(FormatClockTime(*hours)));
  return true;
}

bool SunPositionWindow::zuweisen4() {
  if (p3Azi_->text().trimmed().isEmpty()) return true;  // the calculation asks for it
  const auto value = ParseRealEntry(p3Azi_->text().toStdString());
  if (!value || std::fabs(*value) > 180.0) {
    p3Azi_->setText(Fmt(SunState().Azimuth, 7, 2));
    p3Azi_->setFocus();
    QApplication::beep();
    return false;
  }
  SunState().Azimuth = *value;
  return true;
}

// A handler that shows a message or moves focus can set off another focus-out while it runs. The
// leaving_ flag makes such nested calls return true without checking anything.
bool SunPositionWindow::LeaveField(QObject* edit) {
  if (leaving_) return true;
  leaving_ = true;
  bool ok = true;
  if (edit == edJahr_) ok = zuweisen();
  else if (edit == edMonat_) ok = zuweisen2();
  else if (edit == edTag_) ok = zuweisen3();
  else if (edit == edLatitude_) ok = umwandeln2();
  else if (edit == edLongitude_ || edit == edZone_) ok = umwandeln(static_cast<QLineEdit*>(edit));
  else if (edit == uhrzeit_) ok = Zeitberechnen();
  else if (edit == p3Azi_) ok = zuweisen4();
  leaving_ = false;
  return ok;
}

bool SunPositionWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  // Objects that are not line edits go straight to the base filter.
  if (!edit) return TaskWindow::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusOut:
      // The result of the check is not used here, and the focus-out is still passed on.
      LeaveField(edit);
      break;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Enter moves year → month → day → latitude, and the focus-out checks the field being left.
      // In the time field, Enter moves to the calculate button. Any other edit is checked in
      // place. The key is consumed.
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (edit == edJahr_) edMonat_->setFocus();
        else if (edit == edMonat_) edTag_->setFocus();
        else if (edit == edTag_) edLatitude_->setFocus();
        else if (edit == uhrzeit_) button1_->setFocus();
        else LeaveField(edit);
        return true;
      }
      if (edit == uhrzeit_ && key->text() == " ") {
        uhrzeit_->insert(":");  // a blank separates like ":"
        return true;
      }
      break;
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Alt combinations, Tab, Backtab, Return and Enter keep the shown results.
      if (key->modifiers() != Qt::AltModifier && key->key() != Qt::Key_Alt && key->key() != Qt::Key_Tab &&
          key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        ClearLabels();  // loesch: the shown results no longer match the entries
      break;
    }
    default:
      break;
  }
  return TaskWindow::eventFilter(watched, event);
}

// --- calculation ------------------------------------------------------------------

bool SunPositionWindow::AskFarFromZone() {
  // Asks only while the far-from-zone flag is set. Yes clears the flag until umwandeln finds a
  // change, and No cancels the caller.
  if (!farFromZone_) return true;
  if (Ui().Ask(Caption(CaptionKind::Warning), FarFromZoneQuestion(CurrentLanguage()), QuestionButtons::YesNo,
               MessageIcon::Warning) != Answer::Yes)
    return false;
  farFromZone_ = false;
  return true;
}

bool SunPositionWindow::Button3Click() {
  // Every entry is read, also one that has not been left yet (a short-cut key was
  // used). An empty time or azimuth is left to the report, which asks for it.
  for (QLineEdit* edit : {edJahr_, edMonat_, edTag_, edLatitude_, edLongitude_, edZone_})
    if (!LeaveField(edit)) return false;
  // The time is read only in mode 2 and only when it is not empty; the azimuth is read only in
  // mode 4.
  if (mode_ == 2 && !uhrzeit_->text().trimmed().isEmpty() && !LeaveField(uhrzeit_)) return false;
  if (mode_ == 4 && !LeaveField(p3Azi_)) return false;
  if (!AskFarFromZone()) return false;
  const DialSettings& s = Settings();
  SunWindowState& st = SunState();
  // Catches days the month lacks, such as 31 April or 29 February 1900, with message 57.
  if (st.Day > DaysInMonth(s.ReferenceYear, st.Month)) {
    Ui().ShowMessage(Caption(CaptionKind::Problem), Message(57), MessageIcon::Warning);
    edTag_->setFocus();
    return false;
  }
  SunReportRequest request;
  // Modes 0 and 16 are both computed as mode 8.
  request.Mode = static_cast<SunReportMode>(mode_ == 0 || mode_ == 16 ? 8 : mode_);
  request.Year = s.ReferenceYear;
  request.Month = st.Month;
  request.Day = st.Day;
  // An empty time or azimuth leaves the request field unset, so the report can name the missing
  // input.
  if (!uhrzeit_->text().trimmed().isEmpty()) request.Time = st.Time;
  if (!p3Azi_->text().trimmed().isEmpty()) request.Azimuth = st.Azimuth;
  request.Kind = static_cast<TimeKind>(st.TimeKind);
  request.Twilight = static_cast<TwilightKind>(st.Twilight);
  request.Latitude = s.Latitude;
  request.Longitude = s.Longitude;
  request.ZoneMeridian = s.ZoneMeridian;
  request.Lang = CurrentLanguage();

  const SunReport report = BuildSunReport(request);
  ShowBoxMessages(report.Messages, CurrentLanguage());
  if (!report.Computed) {
    // A missing "time" selects the time field, and anything else selects the azimuth field. The
    // field gets phrase 67 and is selected.
    QLineEdit* missing = report.MissingInput == "time" ? uhrzeit_ : p3Azi_;
    missing->setText(ToQ(Phrase(67)));
    missing->setFocus();
    missing->selectAll();
    return false;
  }
  // When the report returns a different, non-zero day, that day is written back to the state and
  // the field.
  if (report.Day != 0 && report.Day != st.Day) {
    st.Day = report.Day;
    edTag_->setText(QString::number(report.Day));
  }
  list_->clear();
  for (const std::string& line : report.Lines) list_->addItem(ToQ(line));
  const SunReportLabels& l = report.Labels;
  // Fills every value label, including those on hidden panels. Altitude, declination and equation
  // of time each appear in two panels.
  const std::pair<const char*, const std::string*> shown[] = {
      {"lZeitErgebnis", &l.AzimuthTime},   {"lHoeheErgebnis", &l.Altitude}, {"lAufgang", &l.Sunrise},
      {"lUntergang", &l.Sunset},           {"lAnfang", &l.TwilightBegin},   {"lEnde", &l.TwilightEnd},
      {"lMondauf", &l.Moonrise},           {"lmondunter", &l.Moonset},      {"lDeklination", &l.Declination},
      {"lZeitgleichung", &l.EquationOfTime}, {"lHoehe", &l.Altitude},       {"lAzimut", &l.Azimuth},
      {"lPosZeitgleichung", &l.EquationOfTime}, {"lPosDeklination", &l.Declination}};
  for (const auto& [name, text] : shown) values_[name]->setText(ToQ(*text));
  return true;
}

QStringList SunPositionWindow::ResultLines() const {
  QStringList lines;
  // The list lines in order, as the print job receives them.
  for (int i = 0; i < list_->count(); ++i) lines << list_->item(i)->text();
  return lines;
}

// --- printing -----------------------------------------------------------------------

QPrinter& SunPositionWindow::Printer() {
  // Uses the printer set on this window first, then the main window's, then one made here on first
  // use.
  if (printer_) return *printer_;
  if (frame_) return frame_->Printer();
  if (!ownPrinter_) ownPrinter_ = std::make_unique<QPrinter>();
  return *ownPrinter_;
}

// Computes again first, so the current results are printed. The job stays open between calls
// without a form feed, so later prints continue the same page. A failed job is dropped and message
// 42 is shown.
bool SunPositionWindow::Print(bool formFeed) {
  if (!Button3Click()) return false;
  QPrinter& printer = Printer();
  // Without a printer on this machine the text goes into a PDF file of the user's choice.
  if (!PdfWhenNoPrinter(printer)) return false;
  if (!job_) job_ = std::make_unique<TextPrintJob>(printer);
  if (!job_->Print(ResultLines())) {
    job_.reset();
    Ui().ShowMessage(Caption(CaptionKind::Error), Message(42), MessageIcon::Error);
    return false;
  }
  if (formFeed) {
    // The list is cleared after a page is finished.
    job_.reset();  // closing the job ejects the page
    list_->clear();
  }
  return true;
}

void SunPositionWindow::BitBtn1Click() {
  if (!Button3Click()) return;
  // Message 54 asks the question: Yes prints with a form feed, No prints without, and Cancel does
  // nothing. Print computes once more.
  switch (Ui().Ask(Caption(CaptionKind::Question), Message(54), QuestionButtons::YesNoCancel)) {
    case Answer::Yes: Print(true); break;
    case Answer::No: Print(false); break;
    default: break;
  }
}

// Ends an open job, if there is one.
void SunPositionWindow::DruckenLfeed1Click() { job_.reset(); }

// --- closing, menus, captions ----------------------------------------------------------

bool SunPositionWindow::CanClose() {
  // A pending far-from-zone question is asked here, and No keeps the window open.
  if (farFromZone_ && !AskFarFromZone()) return false;
  job_.reset();  // a page still open is finished, not lost
  return true;
}

void SunPositionWindow::OpenTables(int mode, int annualTable) {
  // Needs a main window, the "sset2" task and a successful calculation.
  if (!frame_ || !MainWindow::HasTaskWindow("sset2") || !Button3Click()) return;
  SunWindowState& st = SunState();
  // The mode and annual table are stored in the shared state before the task opens.
  st.Mode = mode;
  if (annualTable >= 0) st.AnnualTable = annualTable;
  // The rise/set table is made with astronomical twilight in place of nautical.
  if (mode == 1 && st.Twilight == 1) st.Twilight = 2;
  frame_->OpenTask("sset2");
}

void SunPositionWindow::OpenDiagrams(int mode) {
  if (!frame_ || !MainWindow::HasTaskWindow(kDiagramTask)) return;
  // The diagrams take year, longitude and zone meridian from the edits.
  for (QObject* edit : {static_cast<QObject*>(edJahr_), static_cast<QObject*>(edLongitude_), static_cast<QObject*>(edZone_)})
    if (!LeaveField(edit)) return;
  SunState().Mode = mode;
  frame_->OpenTask("sset2");
}

void SunPositionWindow::contextMenuEvent(QContextMenuEvent* event) {
  RecaptionWindow(this);  // SpracheR: the popup speaks the current language
  popup_->popup(event->globalPos());
}

void SunPositionWindow::RecaptionOwn() {
  // The title depends on the mode: modes 0, 8, 16 and any other value take "Zeitgleichung". The
  // heading repeats the title.
  const char* menuName = mode_ == 1 ? "AufUntergang" : mode_ == 2 ? "Sonnenstand" : mode_ == 4 ? "ZeitFuerSonnenstand" : "Zeitgleichung";
  setWindowTitle(ToQ(CaptionToTitle(MenuCaption(menuName))).trimmed());
  heading_->setText(windowTitle());
  // The name must be one that valueLabel registered.
  auto caption = [this](const char* name, const std::string& text) {
    captions_[name]->setText(ToQ(text).trimmed());
  };
  caption("lAufgang", Phrase(93));
  caption("lUntergang", Phrase(95));
  caption("lAnfang", Phrase(94));
  caption("lEnde", Phrase(96));
  caption("lMondauf", Phrase(98));
  caption("lmondunter", Phrase(99));
  caption("lDeklination", Phrase(91));
  caption("lZeitgleichung", Phrase(92));
  caption("lPosDeklination", Phrase(103));
  caption("lPosZeitgleichung", Phrase(92));
  caption("lHoehe", Phrase(101));
  caption("lAzimut", Phrase(102));
  caption("lZeitErgebnis", Phrase(107));
  caption("lHoeheErgebnis", Phrase(101));
  // These labels are found by the object names given in BuildWidgets.
  findChild<QLabel*>("lAzimutSkala")->setText(ToQ(ShellCaption(ShellText::SunAzimuthScale)).trimmed());
  findChild<QLabel*>("lZonenzeitHinweis")->setText(ToQ(ShellCaption(ShellText::SunNoDaylightSaving)));
}

}  // namespace skiagraf::gui

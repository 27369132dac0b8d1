/*
 * Shows one of two sun tables, picked by SunState().Mode, which it shares with the sun-position
 * window: mode 1 gives the rise-and-set table, and any other mode gives the annual table. FormShow
 * builds a TableDocument into table_ from Settings() and the shared state. RenderTable then fits
 * that document to the table panel and draws it into a pixmap. Printing and saving both work from
 * table_. Two panels float over the table: the pairs panel, which reads a year and prints or saves
 * equation-of-time pairs, and the horizon-profile panel, which blocks closing while it computes.
 */
#include "TablesWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "EntryChecks.h"
#include "HorizonPanel.h"
#include "MainWindow.h"
#include "PainterSurface.h"
#include "PrinterChoice.h"
#include "RadioGroup.h"
#include "SunPositionWindow.h"
#include "astro/RiseSetTables.h"
#include "astro/SunPositionReport.h"
#include "base/UserInterface.h"
#include "horizon/HorizonProfile.h"
#include "model/DialSettings.h"
#include "model/EntryChecks.h"
#include "model/TextFile.h"
#include "tables/AnnualTable.h"
#include "tables/TableLayout.h"
#include "text/Texts.h"

namespace skiagraf::gui {

namespace {

Language Lang() { return CurrentLanguage(); }

Site SiteOfSettings() { return Site{Settings().Latitude, Settings().Longitude, Settings().ZoneMeridian}; }

// The ColorRef holds red in the low byte, green in the next and blue in bits 16–23. For example,
// 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
Rgb FrameColour() {
  const ColorRef c = Settings().ColorPalette.Pen(1);
  return Rgb{static_cast<std::uint8_t>(c & 0xff), static_cast<std::uint8_t>((c >> 8) & 0xff),
             static_cast<std::uint8_t>((c >> 16) & 0xff)};
}

// The hint of a command whose diagram is not in the program yet.
QString DiagramsLater() { return MainWindow::NotInTheProgramYet(); }

}  // namespace

// The main window creates this window from the key "sset2" through the registered factory.
void RegisterTablesWindow() {
  MainWindow::RegisterTaskWindow("sset2", [](MainWindow& frame) { return new TablesWindow(&frame); });
}

TablesWindow::TablesWindow(MainWindow* frame, QWidget* parent)
    : TaskWindow("sset2", kHelpTables, parent), frame_(frame) {
  setProperty("taskWindow", true);
  // Only the tables are in the program: a mode of the diagrams shows the annual table.
  SunWindowState& st = SunState();
  if (st.Mode != 1 && st.Mode != 8) st.Mode = 8;
  // The pairs year starts at the reference year, so EdJahrExit has a value to restore when the
  // first entry is refused.
  pairsYear_ = Settings().ReferenceYear;
  BuildWidgets();
  BuildMenu();
}

TablesWindow::~TablesWindow() = default;

void TablesWindow::BuildWidgets() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 0, 4, 4);
  outer->setSpacing(4);
  menu_ = new QMenuBar(this);
  menu_->setObjectName("MainMenu1");
  outer->setMenuBar(menu_);

  // The table takes the room; its controls stand in a column on the right.
  auto* body = new QHBoxLayout;
  auto* controls = new QVBoxLayout;
  controls->setSpacing(6);
  rgTabelle_ = new RadioGroup("RGTabelle", this);
  SetTag(rgTabelle_, 54);
  rgTabelle_->SetItems(QStringList{"0", "1", "2", "3"});
  connect(rgTabelle_, &RadioGroup::itemClicked, this, [this](int index) { ShowAnnualTable(index); });
  controls->addWidget(rgTabelle_);

  chBSymm_ = new QCheckBox(this);
  chBSymm_->setObjectName("chBSymm");
  SetTag(chBSymm_, 221);
  // Checking the box opens the pairs panel. Unchecking it goes through Aussteigen, which hides the
  // panel and clears the check.
  connect(chBSymm_, &QCheckBox::clicked, this, [this](bool on) {
    if (on) ChBSymmClick();
    else Aussteigen();
  });
  controls->addWidget(chBSymm_);

  rgSonnauf_ = new RadioGroup("RgSonnauf", this);
  SetTag(rgSonnauf_, 58);
  rgSonnauf_->SetItems(QStringList{"0", "1", "2"});
  connect(rgSonnauf_, &RadioGroup::itemClicked, this, [this](int index) {
    // The span is written to the shared state first, because FormShow rebuilds from that state. In
    // mode 1 it calls ShowRiseSetTable, which reads the span back.
    SunState().RiseSetSpan = index;  // RgSonnaufClick
    FormShow();
  });
  controls->addWidget(rgSonnauf_);

  chbMt_ = new QComboBox(this);
  chbMt_->setObjectName("ChbMt");
  for (int m = 1; m <= 12; ++m) chbMt_->addItem(ToQ(MonthBoxText(m)));
  // QComboBox::activated fires only on a user choice. So ShowRiseSetTable's own setCurrentIndex
  // does not call back into FormShow.
  connect(chbMt_, &QComboBox::activated, this, [this](int index) {
    // Combo index 0 is January, which is stored as month 1.
    SunState().Month = index + 1;  // ChbMtChange
    FormShow();
  });
  controls->addWidget(chbMt_);

  rgDawn1_ = new RadioGroup("RGDawn1", this);
  SetTag(rgDawn1_, 50);
  rgDawn1_->SetItems(QStringList{"0", "1", "2"});
  connect(rgDawn1_, &RadioGroup::itemClicked, this, [this](int index) {
    // The index uses the twilight codes of SunWindowState (0 civil, 1 nautical, 2 astronomical)
    // and goes straight to the rise-and-set table.
    SunState().Twilight = index;  // AufgangScreen
    ShowRiseSetTable();
  });
  controls->addWidget(rgDawn1_);

  auto button = [this](const char* name, int tag) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    SetTag(b, tag);
    return b;
  };
  printT_ = button("BitBtnPrtT", 3);
  print_ = button("BitBtnprint", 3);
  save_ = button("BitBtnSav", 2);
  close_ = button("BitBtnSchliessen", 7);
  // BitBtnprint belongs to the diagram panel, which is not in the program yet.
  print_->hide();
  connect(printT_, &QPushButton::clicked, this, &TablesWindow::DruckListe);
  connect(print_, &QPushButton::clicked, this, &TablesWindow::DruckListe);
  connect(save_, &QPushButton::clicked, this, &TablesWindow::ButtonSaveClick);
  // Closing goes through TaskWindow::CloseTask. CanClose first waits for the horizon panel to
  // stop.
  connect(close_, &QPushButton::clicked, this, &TaskWindow::CloseTask);
  controls->addStretch(1);
  for (QPushButton* b : {printT_, print_, save_, close_}) controls->addWidget(b);

  panelTabelle_ = new QWidget(this);
  panelTabelle_->setObjectName("PanelTabelle");
  // The panel takes whatever room the layout leaves and ignores the pixmap's size. RenderTable
  // measures that room and fits the table to it, rather than the table pushing the layout wider.
  panelTabelle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  tabImage_ = new QLabel(panelTabelle_);
  tabImage_->setObjectName("tabImage");
  body->addWidget(panelTabelle_, 1);
  auto* side = new QWidget(this);
  side->setObjectName("PanelKnoepfe");
  side->setLayout(controls);
  // The button column keeps its own width, so all extra width goes to the table panel.
  side->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  body->addWidget(side);
  outer->addLayout(body, 1);

  // The pairs panel floats over the table.
  psymm_ = new QGroupBox(this);
  psymm_->setObjectName("Psymm");
  SetTag(psymm_, 84);
  psymm_->setAutoFillBackground(true);
  auto* pl = new QGridLayout(psymm_);
  auto* yearLabel = new QLabel(psymm_);
  yearLabel->setObjectName("LabelJahr");
  SetTag(yearLabel, 305);
  edJahr_ = new QLineEdit(psymm_);
  edJahr_->setObjectName("EdJahr");
  edJahr_->setFixedWidth(70);
  yearLabel->setBuddy(edJahr_);
  connect(edJahr_, &QLineEdit::editingFinished, this, &TablesWindow::EdJahrExit);
  cbZeilen_ = new QComboBox(psymm_);
  cbZeilen_->setObjectName("CbZeilen");
  cbZeilen_->setProperty("comboTag", QString(";"));
  // The combo entries follow kPairsValueCounts in order, so PairsValueCount maps the current index
  // straight back to a count.
  for (int n : kPairsValueCounts) cbZeilen_->addItem(QString::number(n));
  auto* b3 = new QPushButton(psymm_);
  b3->setObjectName("BitBtn3");
  SetTag(b3, 44);
  auto* bSave = new QPushButton(psymm_);
  bSave->setObjectName("BitBtnSave");
  SetTag(bSave, 43);
  auto* b2 = new QPushButton(psymm_);
  b2->setObjectName("BitBtn2");
  SetTag(b2, 8);
  connect(b3, &QPushButton::clicked, this, &TablesWindow::BitBtn3Click);
  connect(bSave, &QPushButton::clicked, this, &TablesWindow::BitBtnSaveClick);
  connect(b2, &QPushButton::clicked, this, &TablesWindow::Aussteigen);
  pl->addWidget(yearLabel, 0, 0);
  pl->addWidget(edJahr_, 0, 1);
  pl->addWidget(cbZeilen_, 1, 0, 1, 2);
  pl->addWidget(b3, 2, 0, 1, 2);
  pl->addWidget(bSave, 3, 0, 1, 2);
  pl->addWidget(b2, 4, 0, 1, 2);
  psymm_->hide();

  // The horizon-profile panel floats over the window as well; while it computes, the
  // window cannot be closed by its own buttons.
  pProfil_ = new HorizonPanel(this);
  // The menu action is looked up when the signal arrives, because BuildMenu creates it after
  // BuildWidgets runs. Both the button and the menu item are disabled while the profile computes.
  connect(pProfil_, &HorizonPanel::runningChanged, this, [this](bool running) {
    close_->setEnabled(!running);
    if (QAction* a = findChild<QAction*>("Schliessen1")) a->setEnabled(!running);
  });
}

void TablesWindow::BuildMenu() {
  auto item = [this](QMenu* menu, const char* name, int tag) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(name);
    SetTag(a, tag);
    return a;
  };
  QMenu* file = menu_->addMenu(QString());
  file->setObjectName("Datei1Menu");
  file->menuAction()->setObjectName("Datei1");
  SetTag(file->menuAction(), 64);
  connect(item(file, "Drucken1", 3), &QAction::triggered, this, &TablesWindow::DruckListe);
  connect(item(file, "saveTable1", 17), &QAction::triggered, this, &TablesWindow::ButtonSaveClick);
  file->addSeparator();
  // TabellederSonnendeklination1Click: mode 8 with the kind of the item.
  for (const auto& [name, tag, kind] : {std::tuple{"TabellederZeitgleichung1", 66, 0},
                                        std::tuple{"TabellederSonnendeklination1", 67, 2},
                                        std::tuple{"Tabellemeridiandurchgang1", 68, 3}}) {
    // The kind is copied into a plain variable for the lambda, because structured bindings cannot
    // be captured by lambdas before C++20. Kinds 0, 2 and 3 are equation of time, declination and
    // meridian passage. Kind 1 has no menu item and is reached only through RGTabelle.
    const int k = kind;
    connect(item(file, name, tag), &QAction::triggered, this, [this, k] {
      SunState().Mode = 8;
      SunState().AnnualTable = k;
      FormShow();
    });
  }
  connect(item(file, "TabelleAufUntergang2", 65), &QAction::triggered, this, [this] {
    SunState().Mode = 1;  // TabelleAufUntergang1Click
    FormShow();
  });
  file->addSeparator();
  for (const auto& [name, tag] : {std::pair{"GraphZeitgleichung1", 70}, std::pair{"rechtwinkligesDiagramm1", 41},
                                  std::pair{"kreisfoermigesDiagramm11", 69}}) {
    // The three diagram commands stay disabled. RecaptionOwn gives them the "not in the program
    // yet" hint.
    QAction* a = item(file, name, tag);
    a->setEnabled(false);
  }
  file->addSeparator();
  connect(item(file, "Schliessen1", 7), &QAction::triggered, this, &TaskWindow::CloseTask);
}

void TablesWindow::showEvent(QShowEvent* event) {
  TaskWindow::showEvent(event);
  // Maximising happens only on the first show and only when a main window owns this one. Every
  // show rebuilds the table, so changes that the sun-position window made to the shared state
  // appear.
  if (!activated_) {
    activated_ = true;
    // The window fills the main window's work area.
    if (frame_)
      if (auto* sub = parentWidget()) sub->showMaximized();
  }
  FormShow();
}

void TablesWindow::resizeEvent(QResizeEvent* event) {
  TaskWindow::resizeEvent(event);  // groesseAnpassen
  RenderTable();
  // The pairs panel is centred again at 60 px from the top, the same place ChBSymmClick uses.
  if (psymm_->isVisible()) psymm_->move((width() - psymm_->width()) / 2, 60);
  if (pProfil_->isVisible())
    pProfil_->move(std::clamp(pProfil_->x(), 0, std::max(0, width() - pProfil_->width())),
                   std::clamp(pProfil_->y(), 0, std::max(0, height() - pProfil_->height())));
}

void TablesWindow::FormShow() {
  const SunWindowState& st = SunState();
  // Only mode 1 gives the rise-and-set table. Every other mode value falls to the annual table.
  if (st.Mode == 1)
    ShowRiseSetTable();
  else
    ShowAnnualTable(st.AnnualTable);
}

void TablesWindow::UpdateVisibility() {
  const SunWindowState& st = SunState();
  const bool annual = st.Mode == 8;
  rgTabelle_->setVisible(annual);
  // The pairs checkbox belongs only to the equation-of-time table (kind 0). If it is hidden while
  // the panel is open, the panel is closed too.
  chBSymm_->setVisible(annual && st.AnnualTable == 0);
  if (!chBSymm_->isVisible() && psymm_->isVisible()) Aussteigen();
  rgSonnauf_->setVisible(!annual);
  // The month and twilight choices apply only to the single-month span 0. Spans 1 and 2 cover
  // January to June and July to December.
  chbMt_->setVisible(!annual && st.RiseSetSpan == 0);
  rgDawn1_->setVisible(!annual && st.RiseSetSpan == 0);
}

void TablesWindow::ShowAnnualTable(int kind) {
  SunWindowState& st = SunState();
  AnnualKind k = AnnualKind::EquationOfTime;
  // When AnnualKindFromIndex refuses the index, kind falls back to 0. The variable k then keeps
  // EquationOfTime, so the radio group, state and caption agree.
  if (!AnnualKindFromIndex(kind, k)) kind = 0;
  st.Mode = 8;
  st.AnnualTable = kind;
  rgTabelle_->SetItemIndex(kind);
  UpdateVisibility();
  // The table uses the reference year of Settings, not the pairs year.
  table_ = AnnualDocument(Settings().ReferenceYear, kind, SiteOfSettings(), Lang());
  setWindowTitle(ToQ(AnnualTableCaption(k, Lang())).trimmed());
  RenderTable();
}

void TablesWindow::ShowRiseSetTable() {
  SunWindowState& st = SunState();
  st.Mode = 1;
  // Out-of-range stored values are reset before they index the controls. For example, Month 13
  // becomes 1, which avoids an invalid combo index of 12.
  if (st.RiseSetSpan < 0 || st.RiseSetSpan > 2) st.RiseSetSpan = 0;
  if (st.Month < 1 || st.Month > 12) st.Month = 1;
  if (st.Twilight < 0 || st.Twilight > 2) st.Twilight = 0;
  rgSonnauf_->SetItemIndex(st.RiseSetSpan);
  chbMt_->setCurrentIndex(st.Month - 1);
  rgDawn1_->SetItemIndex(st.Twilight);
  UpdateVisibility();
  table_ = RiseSetDocument(st.RiseSetSpan, st.Month, Settings().ReferenceYear, SiteOfSettings(),
                           static_cast<TwilightKind>(st.Twilight), Lang());
  setWindowTitle(ToQ(CaptionToTitle(CatalogueText(65))).trimmed());
  RenderTable();
}

void TablesWindow::RenderTable() {
  // With no built table there is nothing to draw, so the previous pixmap stays.
  if (!tabImage_ || table_.lines.empty()) return;
  const bool riseSet = table_.content == TableContent::RiseSetMonth || table_.content == TableContent::RiseSetHalfYear;
  const TableRenderSpec spec = riseSet ? RiseSetRenderSpec(table_.lines, table_.content == TableContent::RiseSetHalfYear)
                                       : AnnualRenderSpec(table_.lines);
  // The panel size is taken as at least 50 px on each side, so a collapsed panel still gives
  // FitTable a usable area.
  const double clientWidth = std::max(50, panelTabelle_->width());
  const double clientHeight = std::max(50, panelTabelle_->height());
  const double scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // FitTable needs a painter for text metrics. A 1×1 image serves, since nothing drawn there is
  // kept.
  QImage measureImage(1, 1, QImage::Format_RGB32);
  QPainter measurePainter(&measureImage);
  PainterSurface measure(measurePainter, 1, 1);
  const TableFit fit = FitTable(measure, table_.lines, spec, clientWidth, clientHeight, scrollBar);
  measurePainter.end();
  points_ = fit.points;

  // The image is the table's own size, centred in the panel.
  TableFit at = fit;
  // The table is drawn at x = 0 inside its own pixmap. The horizontal offset from fit.left is
  // applied by moving the label instead.
  at.left = 0;
  // One pixel is added after rounding up, so the last frame line fits. For example, a width of
  // 612.3 becomes 614 px.
  QPixmap image(static_cast<int>(std::ceil(fit.width)) + 1, static_cast<int>(std::ceil(fit.height)) + 1);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PainterSurface surface(painter, image.width(), image.height());
    DrawTableImage(surface, table_.lines, spec, at, FrameColour());
  }
  tabImage_->setPixmap(image);
  tabImage_->resize(image.size());
  tabImage_->move(static_cast<int>(fit.left), 0);
}

QSize TablesWindow::ImageSize() const { return tabImage_->size(); }

QPrinter& TablesWindow::Printer() {
  // Printer choice is in this order: a printer given by SetPrinter, then the main window's
  // printer, then one created here on first use and kept.
  if (printer_) return *printer_;
  if (frame_) return frame_->Printer();
  if (!ownPrinter_) ownPrinter_ = std::make_unique<QPrinter>();
  return *ownPrinter_;
}

bool TablesWindow::DruckListe() {
  if (table_.lines.empty()) return false;
  QPrinter& printer = Printer();
  // The meridian-passage annual table and the half-year rise-and-set table are printed landscape.
  // All other tables are printed portrait.
  const bool landscape =
      table_.content == TableContent::AnnualTransit || table_.content == TableContent::RiseSetHalfYear;
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (!PdfWhenNoPrinter(printer)) return false;
  // A setup_ hook, when present, replaces the print dialog. Without a hook, the dialog is skipped
  // when output is already PDF. The print returns false on an empty table, a refused PDF fallback,
  // a refused setup or a cancelled dialog.
  if (setup_) {
    if (!setup_(printer)) return false;
  } else if (printer.outputFormat() != QPrinter::PdfFormat) {
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  // The lambda captures this local copy by reference. The copy lives until PrintDocument returns.
  const TableDocument table = table_;
  return PrintDocument(printer, [&table](QPainter& painter, const PrintPage& page, QPagedPaintDevice&) {
    PainterSurface surface(painter, page.width, page.height);
    switch (table.content) {
      case TableContent::Annual:
      case TableContent::AnnualTransit: {
        // The page shows the table as built, with its notes.
        int kind = SunState().AnnualTable;
        AnnualKind k = AnnualKind::EquationOfTime;
        // The result is ignored. For an invalid index, k stays EquationOfTime.
        AnnualKindFromIndex(kind, k);
        DrawAnnualTablePage(surface, BuildAnnualTable(Settings().ReferenceYear, k, table.site, table.language),
                            table.content == TableContent::AnnualTransit, page.width);
        break;
      }
      case TableContent::RiseSetMonth:
      case TableContent::RiseSetHalfYear:
        DrawRiseSetTablePage(surface, table.lines, table.content == TableContent::RiseSetHalfYear, page.width);
        break;
    }
  });
}

void TablesWindow::ButtonSaveClick() {
  if (table_.lines.empty()) return;
  ExportTable(table_);
}

// --- the pairs panel ---------------------------------------------------------------

void TablesWindow::ChBSymmClick() {
  // Each opening resets the year to the reference year and drops any earlier entry.
  pairsYear_ = Settings().ReferenceYear;
  edJahr_->setText(QString::number(pairsYear_));
  chBSymm_->setChecked(true);
  psymm_->adjustSize();
  psymm_->move((width() - psymm_->width()) / 2, 60);
  psymm_->show();
  psymm_->raise();
  edJahr_->setFocus();
}

// This also runs on editingFinished. A refused year, such as "abc" or one outside
// kMinYear..kMaxYear, shows the range message, restores the last accepted year and returns focus
// to the edit.
bool TablesWindow::EdJahrExit() {
  const std::string text = edJahr_->text().toStdString();
  const auto year = ParseIntEntry(text);
  if (!year || *year < kMinYear || *year > kMaxYear) {
    const std::string name = EntryName(CatalogueText(305));
    Ui().ShowMessage(Caption(CaptionKind::Error), IntRangeText(name, text, kMinYear, kMaxYear), MessageIcon::Error);
    edJahr_->setText(QString::number(pairsYear_));
    edJahr_->setFocus();
    return false;
  }
  pairsYear_ = static_cast<int>(*year);
  return true;
}

int TablesWindow::PairsValueCount() const {
  // The index is clamped, so an index of -1 (no current item) gives the first count.
  const int i = std::clamp(cbZeilen_->currentIndex(), 0, static_cast<int>(std::size(kPairsValueCounts)) - 1);
  return kPairsValueCounts[i];
}

bool TablesWindow::BitBtn3Click() {
  if (!EdJahrExit()) return false;
  const int n = PairsValueCount();
  std::vector<EotPairRecord> records;
  // Only the records are used here. The "/" separator matters only to the text lines, which are
  // discarded.
  BuildPairsTable(n, pairsYear_, "/", Lang(), &records);
  QPrinter& printer = Printer();
  printer.setPageOrientation(QPageLayout::Portrait);
  if (!PdfWhenNoPrinter(printer)) return false;
  if (setup_) {
    if (!setup_(printer)) return false;
  } else if (printer.outputFormat() != QPrinter::PdfFormat) {
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  const bool printed = PrintDocument(printer, [&](QPainter& painter, const PrintPage& page, QPagedPaintDevice& device) {
    PainterSurface surface(painter, page.width, page.height);
    // The callback starts each further page and applies the margin transform again for it.
    DrawPairsRecordPages(surface, n, records, [&] {
      device.newPage();
      PrintPageTransform(painter, page.leftMm, page.topMm);
    });
  });
  // The panel closes only once the job reached PrintDocument. Earlier refusals leave it open for
  // another try.
  Aussteigen();
  return printed;
}

void TablesWindow::BitBtnSaveClick() {
  if (!EdJahrExit()) return;
  FileChoice choice;
  choice.title = Caption(CaptionKind::SaveTable);
  choice.filter = "Textfile(*.txt)|*.txt|Excel-Format (*.csv)|*.csv|alle Formate  (*.*)|*.*";
  choice.defaultExtension = "txt";
  choice.initialName = "EoT-Paare";
  int filter = 0;
  const auto name = Ui().ChooseSaveFileAndFilter(choice, filter);
  // Cancelling the file choice shows an information message and saves nothing.
  if (!name) {
    Ui().ShowMessage(Caption(CaptionKind::Information), Message(1), MessageIcon::Information);
    return;
  }
  // The CSV filter (index 1) gets ";" as separator. The text and all-files filters get "/".
  const std::vector<std::string> lines = BuildPairsTable(PairsValueCount(), pairsYear_, filter == 1 ? ";" : "/", Lang());
  if (!SaveTextLines(*name, lines)) {
    Ui().ShowMessage(Caption(CaptionKind::Error), "Save error: File  " + *name + SaveFailureNote(), MessageIcon::Error);
    return;
  }
  Ui().ShowMessage(Caption(CaptionKind::Information), *name + Message(58), MessageIcon::Information);
}

void TablesWindow::Aussteigen() {
  psymm_->hide();
  chBSymm_->setChecked(false);
}

// --- the horizon profile -----------------------------------------------------------

void TablesWindow::zeig_pProfil() { pProfil_->ShowPanel(); }

bool TablesWindow::LoadProfile() {
  const auto file = ChooseHorizonProfileFile();
  // Cancelling the file choice loads nothing and returns false.
  if (!file) return false;
  const ProfileLoadResult result = LoadHorizonProfile(*file, CurrentHorizonProfile(), Settings());
  // The location panel is refreshed whenever the profile changed the site, even if the load did
  // not end as Loaded.
  if (result.LocationChanged) pProfil_->RefreshLocation();
  return result.Status == ProfileLoad::Loaded;
}

bool TablesWindow::ShowProfile(bool show) {
  HorizonProfile& profile = CurrentHorizonProfile();
  // Showing needs a loaded profile. The user is asked first, and LoadProfile runs only if the user
  // agrees. A refusal or failed load stores false.
  if (show && !profile.Loaded && !(AskToLoadHorizonProfile() && LoadProfile())) show = false;
  profile.Shown = show;
  return show;
}

bool TablesWindow::CanClose() {
  // Closing waits until the profile computation has been cancelled and stopped. After that, the
  // window always agrees to close.
  pProfil_->CancelAndWait();
  return true;
}

void TablesWindow::RecaptionOwn() {
  for (const char* name : {"GraphZeitgleichung1", "rechtwinkligesDiagramm1", "kreisfoermigesDiagramm11"}) {
    if (QAction* a = findChild<QAction*>(name)) {
      a->setToolTip(DiagramsLater());
      // The status tip strips the & mnemonic markers from the action text before adding the hint.
      a->setStatusTip(a->text().remove('&') + "  –  " + DiagramsLater());
    }
  }
  print_->setToolTip(DiagramsLater());
  // The table in the new language.
  FormShow();
}

}  // namespace skiagraf::gui

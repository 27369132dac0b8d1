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
#include "DiagramPrint.h"
#include "InputWidgets.h"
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

Rgb FrameColour() {
  const ColorRef c = Settings().ColorPalette.Pen(1);
  return Rgb{static_cast<std::uint8_t>(c & 0xff), static_cast<std::uint8_t>((c >> 8) & 0xff),
             static_cast<std::uint8_t>((c >> 16) & 0xff)};
}

QStringList CatalogueItems(int first, int count) {
  QStringList items;
  for (int n = first; n < first + count; ++n) items << ToQ(CatalogueText(n));
  return items;
}

// Puts `items` into a combo box, keeping its index, without signals.
void SetComboItems(QComboBox* box, const QStringList& items) {
  const QSignalBlocker block(box);
  const int index = box->currentIndex();
  box->clear();
  box->addItems(items);
  box->setCurrentIndex(index);
}

// A number in an edit as the window writes it.
QString EditNumber(double v) { return QString::number(v, 'f', 2); }

}  // namespace

void RegisterTablesWindow() {
  MainWindow::RegisterTaskWindow("sset2", [](MainWindow& frame) { return new TablesWindow(&frame); });
}

TablesWindow::TablesWindow(MainWindow* frame, QWidget* parent)
    : TaskWindow("sset2", kHelpTables, parent), frame_(frame) {
  setProperty("taskWindow", true);
  SunWindowState& st = SunState();
  if (st.Mode != 1 && st.Mode != 8 && st.Mode != 16 && st.Mode != 32) st.Mode = 8;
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
  connect(chBSymm_, &QCheckBox::clicked, this, [this](bool on) {
    if (on) ChBSymmClick();
    else Aussteigen();
  });
  controls->addWidget(chBSymm_);

  rgSonnauf_ = new RadioGroup("RgSonnauf", this);
  SetTag(rgSonnauf_, 58);
  rgSonnauf_->SetItems(QStringList{"0", "1", "2"});
  connect(rgSonnauf_, &RadioGroup::itemClicked, this, [this](int index) {
    SunState().RiseSetSpan = index;  // RgSonnaufClick
    FormShow();
  });
  controls->addWidget(rgSonnauf_);

  chbMt_ = new QComboBox(this);
  chbMt_->setObjectName("ChbMt");
  for (int m = 1; m <= 12; ++m) chbMt_->addItem(ToQ(MonthBoxText(m)));
  connect(chbMt_, &QComboBox::activated, this, [this](int index) {
    SunState().Month = index + 1;  // ChbMtChange
    FormShow();
  });
  controls->addWidget(chbMt_);

  rgDawn1_ = new RadioGroup("RGDawn1", this);
  SetTag(rgDawn1_, 50);
  rgDawn1_->SetItems(QStringList{"0", "1", "2"});
  connect(rgDawn1_, &RadioGroup::itemClicked, this, [this](int index) {
    SunState().Twilight = index;  // AufgangScreen
    ShowRiseSetTable();
  });
  controls->addWidget(rgDawn1_);

  BuildDiagramPanel(controls);

  auto button = [this](const char* name, int tag) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    SetTag(b, tag);
    return b;
  };
  printT_ = button("BitBtnPrtT", 3);
  print_ = button("BitBtnprint", 3);
  save_ = button("BitBtnSav", 2);
  bitBtnHPG_ = button("BitBtnHPG", 2);
  bitBtndxf_ = button("BitBtndxf", 12);
  close_ = button("BitBtnSchliessen", 7);
  connect(printT_, &QPushButton::clicked, this, &TablesWindow::DruckListe);
  connect(print_, &QPushButton::clicked, this, &TablesWindow::DruckListe);
  connect(save_, &QPushButton::clicked, this, &TablesWindow::ButtonSaveClick);
  connect(bitBtnHPG_, &QPushButton::clicked, this, [this] { BtnHPGgraphClick(PlotFormat::Hpgl); });
  connect(bitBtndxf_, &QPushButton::clicked, this, [this] { BtnHPGgraphClick(PlotFormat::Dxf); });
  connect(close_, &QPushButton::clicked, this, &TaskWindow::CloseTask);
  controls->addStretch(1);
  for (QPushButton* b : {printT_, print_, save_, bitBtnHPG_, bitBtndxf_, close_}) controls->addWidget(b);

  panelTabelle_ = new QWidget(this);
  panelTabelle_->setObjectName("PanelTabelle");
  panelTabelle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  tabImage_ = new QLabel(panelTabelle_);
  tabImage_->setObjectName("tabImage");
  body->addWidget(panelTabelle_, 1);
  // The diagram page: its caption label above the image.
  panelGraph_ = new QWidget(this);
  panelGraph_->setObjectName("PanelGraph");
  panelGraph_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  auto* graphLayout = new QVBoxLayout(panelGraph_);
  graphLayout->setContentsMargins(0, 0, 0, 0);
  lbZeitglGraph_ = new QLabel(panelGraph_);
  lbZeitglGraph_->setObjectName("lbZeitglGraph");
  QFont captionFont = lbZeitglGraph_->font();
  captionFont.setBold(true);
  lbZeitglGraph_->setFont(captionFont);
  imageGraph_ = new QLabel(panelGraph_);
  imageGraph_->setObjectName("ImageGraph");
  imageGraph_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  imageGraph_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The picture is drawn for the image's own size, once its layout has placed it.
  imageGraph_->installEventFilter(this);
  graphLayout->addWidget(lbZeitglGraph_);
  graphLayout->addWidget(imageGraph_, 1);
  body->addWidget(panelGraph_, 1);
  auto* side = new QWidget(this);
  side->setObjectName("PanelKnoepfe");
  side->setLayout(controls);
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
  BuildFilePanel();

  // The horizon-profile panel floats over the window as well; while it computes, the
  // window cannot be closed by its own buttons.
  pProfil_ = new HorizonPanel(this);
  connect(pProfil_, &HorizonPanel::runningChanged, this, [this](bool running) {
    close_->setEnabled(!running);
    if (QAction* a = findChild<QAction*>("Schliessen1")) a->setEnabled(!running);
  });
  // A finished calculation has replaced the profile in memory.
  connect(pProfil_, &HorizonPanel::profileComputed, this, [this] { Redraw(); });
}

void TablesWindow::BuildDiagramPanel(QVBoxLayout* controls) {
  filling_ = true;  // the boxes' first items are no choice of the user's
  panelDiagram_ = new QWidget(this);
  panelDiagram_->setObjectName("PanelDiagramm");
  auto* l = new QVBoxLayout(panelDiagram_);
  l->setContentsMargins(0, 0, 0, 0);
  auto check = [this](QWidget* parent, const char* name, int tag) {
    auto* c = new QCheckBox(parent);
    c->setObjectName(name);
    SetTag(c, tag);
    return c;
  };
  auto label = [](QWidget* parent, const char* name, int tag) {
    auto* lb = new QLabel(parent);
    lb->setObjectName(name);
    SetTag(lb, tag);
    return lb;
  };
  auto combo = [](QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);  // items filled by the window (RecaptionOwn)
    return c;
  };

  chBLaeKorr_ = check(panelDiagram_, "ChBLaeKorr", 620);
  connect(chBLaeKorr_, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_) return;
    Settings().DiagramZoneTime = on;  // ChBLaeKrrClick
    Redraw();
  });
  l->addWidget(chBLaeKorr_);

  chbEot_ = check(panelDiagram_, "ChbEot", 590);
  connect(chbEot_, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_) return;
    Settings().DiagramEotHourLines = on;  // ChbEotClick
    Redraw();
  });
  l->addWidget(chbEot_);
  chbSunpos_ = combo(panelDiagram_, "ChbSunpos");
  connect(chbSunpos_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (filling_ || index < 0) return;
    Settings().DiagramLoopRange = index;  // ChbSunposChange
    Redraw();
  });
  l->addWidget(chbSunpos_);

  l->addWidget(label(panelDiagram_, "lDatllin", 332));
  cDatlin_ = combo(panelDiagram_, "cDatlin");
  connect(cDatlin_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (filling_ || index < 0) return;
    Settings().AzimuthDateLinesPerMonth = index + 1;  // cDatLinClick
    Redraw();
  });
  l->addWidget(cDatlin_);

  l->addWidget(label(panelDiagram_, "Label56", 557));
  cStund_ = combo(panelDiagram_, "cStund");
  cStund_->addItems(QStringList{" 60 min", " 30 min", " 20 min", " 15 min"});
  connect(cStund_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (filling_ || index < 0) return;
    Settings().HourInterval = static_cast<char>('0' + index);  // cStund2Click
    Redraw();
  });
  l->addWidget(cStund_);

  combobox1_ = combo(panelDiagram_, "Combobox1");
  connect(combobox1_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (filling_ || index < 0) return;
    Settings().DiagramPolar = index == 1;  // Combobox1Change
    Redraw();
  });
  l->addWidget(combobox1_);

  panAzHigh_ = new QGroupBox(panelDiagram_);
  panAzHigh_->setObjectName("PanAzHigh");
  auto* pl = new QGridLayout(panAzHigh_);
  chbBesonnt_ = check(panAzHigh_, "ChbBesonnt", 910);
  connect(chbBesonnt_, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_) return;
    Settings().DiagramPlaneSunlight = on;  // ChbBesonntClick
    Redraw();
  });
  pl->addWidget(chbBesonnt_, 0, 0, 1, 2);
  int row = 1;
  auto edit = [&](const char* name, const char* labelName, int tag) {
    auto* e = new QLineEdit(panAzHigh_);
    e->setObjectName(name);
    e->setFixedWidth(70);
    QLabel* lb = label(panAzHigh_, labelName, tag);
    lb->setBuddy(e);
    pl->addWidget(lb, row, 0);
    pl->addWidget(e, row, 1);
    ++row;
    connect(e, &QLineEdit::editingFinished, this, [this, e] { EdBrClick(e); });
    return e;
  };
  edBr_ = edit("EdBr", "LabelBr", 301);
  edLaeng_ = edit("EdLaeng", "LabelLaeng", 302);
  edAbw_ = edit("EdAbw", "LabelAbw", 911);
  edInk_ = edit("EdInk", "LabelInk", 912);
  lSonnzeit_ = new QLabel(panAzHigh_);
  lSonnzeit_->setObjectName("lSonnzeit");
  lSonnzeit_->setWordWrap(true);
  lSonnzeit_->setStyleSheet("color: navy; font-weight: bold;");
  pl->addWidget(lSonnzeit_, row, 0, 1, 2);
  l->addWidget(panAzHigh_);

  chbProfil_ = check(panelDiagram_, "ChbProfil", 469);
  connect(chbProfil_, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_) return;
    ShowProfile(on);
  });
  l->addWidget(chbProfil_);
  chbLoad_ = check(panelDiagram_, "ChbLoad", 470);
  connect(chbLoad_, &QCheckBox::clicked, this, [this] {
    LoadProfile();
    const QSignalBlocker block(chbLoad_);
    chbLoad_->setChecked(false);  // a command, not a state
  });
  l->addWidget(chbLoad_);
  bhProfil_ = new QPushButton(panelDiagram_);
  bhProfil_->setObjectName("bhProfil");
  SetTag(bhProfil_, 471);
  connect(bhProfil_, &QPushButton::clicked, this, &TablesWindow::zeig_pProfil);
  l->addWidget(bhProfil_);
  chbSunpos_->addItems(CatalogueItems(591, 3));
  cDatlin_->addItems(CatalogueItems(46, 3));
  combobox1_->addItems(CatalogueItems(86, 2));
  controls->addWidget(panelDiagram_);
  filling_ = false;
}

void TablesWindow::BuildFilePanel() {
  pEoTFile_ = new QGroupBox(this);
  pEoTFile_->setObjectName("pEoTFile");
  pEoTFile_->setAutoFillBackground(true);
  auto* l = new QGridLayout(pEoTFile_);
  auto* nameLabel = new QLabel(pEoTFile_);
  nameLabel->setObjectName("Label903");
  SetTag(nameLabel, 903);
  fileName_ = new QLabel(pEoTFile_);
  fileName_->setObjectName("lDateiname");
  bxLaenge_ = new QCheckBox(pEoTFile_);
  bxLaenge_->setObjectName("bxLaenge");
  SetTag(bxLaenge_, 906);
  auto* laengeNote = new QLabel(pEoTFile_);
  laengeNote->setObjectName("Label907");
  SetTag(laengeNote, 907);
  bxSpiegeln_ = new QCheckBox(pEoTFile_);
  bxSpiegeln_->setObjectName("bxSpiegeln");
  SetTag(bxSpiegeln_, 905);
  auto* factorLabel = new QLabel(pEoTFile_);
  factorLabel->setObjectName("Label904");
  SetTag(factorLabel, 904);
  edFaktor_ = new QLineEdit("  1.0", pEoTFile_);
  edFaktor_->setObjectName("edFaktor");
  edFaktor_->setFixedWidth(70);
  factorLabel->setBuddy(edFaktor_);
  auto* ok = new QPushButton("O&k", pEoTFile_);
  ok->setObjectName("btnOK");
  auto* cancel = new QPushButton(pEoTFile_);
  cancel->setObjectName("Button1");
  SetTag(cancel, 8);
  connect(ok, &QPushButton::clicked, this, &TablesWindow::btnOKClick);
  connect(cancel, &QPushButton::clicked, pEoTFile_, &QWidget::hide);
  l->addWidget(nameLabel, 0, 0);
  l->addWidget(fileName_, 0, 1);
  l->addWidget(bxLaenge_, 1, 0, 1, 2);
  l->addWidget(laengeNote, 2, 0, 1, 2);
  l->addWidget(bxSpiegeln_, 3, 0, 1, 2);
  l->addWidget(factorLabel, 4, 0);
  l->addWidget(edFaktor_, 4, 1);
  l->addWidget(ok, 5, 0);
  l->addWidget(cancel, 5, 1);
  pEoTFile_->hide();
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
  // TabellederZeitgleichung1Click: mode 16, or mode 32 in rectangular or polar form.
  for (const auto& [name, tag, mode, polar] : {std::tuple{"GraphZeitgleichung1", 70, 16, false},
                                               std::tuple{"rechtwinkligesDiagramm1", 41, 32, false},
                                               std::tuple{"kreisfoermigesDiagramm11", 69, 32, true}}) {
    const int m = mode;
    const bool p = polar;
    connect(item(file, name, tag), &QAction::triggered, this, [this, m, p] {
      SunState().Mode = m;
      if (m == 32) Settings().DiagramPolar = p;
      FormShow();
    });
  }
  file->addSeparator();
  // The diagram as a plot file (shown with the diagrams).
  connect(item(file, "AlsHPG1", 15), &QAction::triggered, this, [this] { BtnHPGgraphClick(PlotFormat::Hpgl); });
  connect(item(file, "AlsDXF1", 16), &QAction::triggered, this, [this] { BtnHPGgraphClick(PlotFormat::Dxf); });
  file->addSeparator();
  connect(item(file, "Schliessen1", 7), &QAction::triggered, this, &TaskWindow::CloseTask);
}

void TablesWindow::showEvent(QShowEvent* event) {
  TaskWindow::showEvent(event);
  if (!activated_) {
    activated_ = true;
    // The window fills the main window's work area.
    if (frame_)
      if (auto* sub = parentWidget()) sub->showMaximized();
  }
  FormShow();
}

bool TablesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == imageGraph_ && event->type() == QEvent::Resize && ShowsDiagram()) ShowDiagram();
  return TaskWindow::eventFilter(watched, event);
}

void TablesWindow::resizeEvent(QResizeEvent* event) {
  TaskWindow::resizeEvent(event);  // groesseAnpassen
  if (!ShowsDiagram()) RenderTable();
  if (pEoTFile_->isVisible()) pEoTFile_->move((width() - pEoTFile_->width()) / 2, 60);
  if (psymm_->isVisible()) psymm_->move((width() - psymm_->width()) / 2, 60);
  if (pProfil_->isVisible())
    pProfil_->move(std::clamp(pProfil_->x(), 0, std::max(0, width() - pProfil_->width())),
                   std::clamp(pProfil_->y(), 0, std::max(0, height() - pProfil_->height())));
}

void TablesWindow::FormShow() {
  const SunWindowState& st = SunState();
  if (ShowsDiagram())
    ShowDiagram();
  else if (st.Mode == 1)
    ShowRiseSetTable();
  else
    ShowAnnualTable(st.AnnualTable);
}

void TablesWindow::UpdateVisibility() {
  const SunWindowState& st = SunState();
  const bool diagram = ShowsDiagram();
  const bool annual = st.Mode == 8;
  const bool riseSet = st.Mode == 1;
  rgTabelle_->setVisible(annual);
  chBSymm_->setVisible(annual && st.AnnualTable == 0);
  if (!chBSymm_->isVisible() && psymm_->isVisible()) Aussteigen();
  rgSonnauf_->setVisible(riseSet);
  chbMt_->setVisible(riseSet && st.RiseSetSpan == 0);
  rgDawn1_->setVisible(riseSet && st.RiseSetSpan == 0);
  panelTabelle_->setVisible(!diagram);
  printT_->setVisible(!diagram);
  save_->setVisible(!diagram);
  if (QAction* a = findChild<QAction*>("saveTable1")) a->setEnabled(!diagram);
  panelGraph_->setVisible(diagram);
  panelDiagram_->setVisible(diagram);
  for (QPushButton* b : {print_, bitBtnHPG_, bitBtndxf_}) b->setVisible(diagram);
  for (const char* name : {"AlsHPG1", "AlsDXF1"})
    if (QAction* a = findChild<QAction*>(name)) a->setEnabled(diagram);
  if (!diagram) pEoTFile_->hide();
  // The equation-of-time graph has only the zone-time option; the sun-path diagrams
  // have them all. The loop range belongs to the loops, lSonnzeit to the plane.
  const bool sunPath = diagram && st.Mode == 32;
  for (QWidget* w : std::initializer_list<QWidget*>{chbEot_, cDatlin_, cStund_, combobox1_, panAzHigh_, chbProfil_,
                                                    chbLoad_, bhProfil_, findChild<QLabel*>("lDatllin"),
                                                    findChild<QLabel*>("Label56")})
    w->setVisible(sunPath);
  chbSunpos_->setVisible(sunPath && Settings().DiagramEotHourLines);
  lSonnzeit_->setVisible(sunPath && Settings().DiagramPlaneSunlight);
}

// --- the diagrams ------------------------------------------------------------------

bool TablesWindow::ShowsDiagram() const { return SunState().Mode == 16 || SunState().Mode == 32; }

DiagramKind TablesWindow::CurrentDiagram() const {
  if (SunState().Mode == 16) return DiagramKind::EquationOfTime;
  return Settings().DiagramPolar ? DiagramKind::Polar : DiagramKind::SunPath;
}

DiagramProfile TablesWindow::ShownProfile() {
  const HorizonProfile& profile = CurrentHorizonProfile();
  if (!profile.Loaded || !profile.Shown) return {};
  return DiagramProfileFrom(profile);
}

void TablesWindow::FillDiagramControls() {
  const DialSettings& s = Settings();
  filling_ = true;
  chBLaeKorr_->setChecked(s.DiagramZoneTime);
  chbEot_->setChecked(s.DiagramEotHourLines);
  chbSunpos_->setCurrentIndex(std::clamp(s.DiagramLoopRange, 0, 2));
  // The value 4 (solstices and equinoxes, set by the azimuthal dial) has no item.
  cDatlin_->setCurrentIndex(s.AzimuthDateLinesPerMonth >= 1 && s.AzimuthDateLinesPerMonth <= 3
                                ? s.AzimuthDateLinesPerMonth - 1
                                : -1);
  const int interval = s.HourInterval - '0';
  cStund_->setCurrentIndex(interval >= 0 && interval <= 3 ? interval : 0);
  combobox1_->setCurrentIndex(s.DiagramPolar ? 1 : 0);
  chbBesonnt_->setChecked(s.DiagramPlaneSunlight);
  chbProfil_->setChecked(CurrentHorizonProfile().Loaded && CurrentHorizonProfile().Shown);
  for (auto [edit, value] : {std::pair{edBr_, s.Latitude}, std::pair{edLaeng_, s.Longitude},
                             std::pair{edAbw_, s.DiagramPlaneDeclination}, std::pair{edInk_, s.DiagramPlaneInclination}})
    if (!edit->hasFocus()) edit->setText(EditNumber(value));
  filling_ = false;
}

void TablesWindow::RefreshSonnzeit() {
  // The sunlit times are apparent times, at the zone meridian under the zone-time
  // option; the label names them so.
  const std::string scale = Phrase(Settings().DiagramZoneTime ? 17 : 16);
  lSonnzeit_->setText(ToQ(CatalogueText(913) + "(" + scale + "  ) " + ShownProfile().name));
}

void TablesWindow::Redraw() {
  if (ShowsDiagram()) ShowDiagram();
}

QImage TablesWindow::DiagramImage() const { return imageGraph_->pixmap().toImage(); }

void TablesWindow::ShowDiagram() {
  UpdateVisibility();
  FillDiagramControls();
  RefreshSonnzeit();
  const DiagramKind kind = CurrentDiagram();
  const int caption = kind == DiagramKind::EquationOfTime ? 901 : kind == DiagramKind::Polar ? 69 : 41;
  lbZeitglGraph_->setText(ToQ(CatalogueText(caption)));
  setWindowTitle(ToQ(CaptionToTitle(CatalogueText(kind == DiagramKind::EquationOfTime ? 70 : caption))).trimmed());
  // The image fills the room below the caption label.
  const int w = std::max(320, imageGraph_->width());
  const int h = std::max(240, imageGraph_->height());
  QPixmap image(w, h);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PainterSurface surface(painter, w, h);
    DrawDiagram(kind, surface, w, h, true, Settings(), ShownProfile());
  }
  imageGraph_->setPixmap(image);
}

bool TablesWindow::EdBrClick(QLineEdit* edit) {
  if (filling_) return true;
  DialSettings& s = Settings();
  struct Limits {
    QLineEdit* edit;
    int label;
    double* target;
    double min, max;
  };
  const Limits limits[] = {{edBr_, 301, &s.Latitude, -90, 90},
                           {edLaeng_, 302, &s.Longitude, -180, 180},
                           {edAbw_, 911, &s.DiagramPlaneDeclination, -180, 180},
                           {edInk_, 912, &s.DiagramPlaneInclination, 0, 180}};
  for (const Limits& l : limits) {
    if (l.edit != edit) continue;
    LineEditField field(edit);
    bool fault = false;
    const double before = *l.target;
    if (!CheckRealRange(field, EntryName(CatalogueText(l.label)), *l.target, l.max, l.min, fault)) return false;
    if (*l.target != before) Redraw();
    else RefreshSonnzeit();
    return true;
  }
  return false;
}

// --- the diagram files -------------------------------------------------------------

void TablesWindow::BtnHPGgraphClick(PlotFormat format) {
  if (!ShowsDiagram()) return;
  fileFormat_ = format;
  const bool dxf = format == PlotFormat::Dxf;
  pEoTFile_->setTitle(ToQ(CatalogueText(dxf ? 716 : 711)));
  fileName_->setText(ToQ(SuggestedDiagramFileName(CurrentDiagram(), dxf)));
  bxLaenge_->setChecked(Settings().DiagramZoneTime);
  bxSpiegeln_->setEnabled(CurrentDiagram() == DiagramKind::EquationOfTime);
  edFaktor_->setEnabled(CurrentDiagram() == DiagramKind::EquationOfTime);
  pEoTFile_->adjustSize();
  pEoTFile_->move((width() - pEoTFile_->width()) / 2, 60);
  pEoTFile_->show();
  pEoTFile_->raise();
}

bool TablesWindow::btnOKClick() {
  const bool zoneTime = bxLaenge_->isChecked();
  LineEditField field(edFaktor_);
  bool fault = false;
  if (!CheckRealRange(field, EntryName(CatalogueText(904)), yFactor_, 20, 0.05, fault)) return false;
  edFaktor_->setText(QString::asprintf("%4.2f", yFactor_));
  pEoTFile_->hide();
  const bool mirror = bxSpiegeln_->isEnabled() && bxSpiegeln_->isChecked();
  return SaveDiagramFile(fileFormat_, mirror, zoneTime, yFactor_);
}

bool TablesWindow::SaveDiagramFile(PlotFormat format, bool mirror, bool zoneTime, double yFactor) {
  const DiagramKind kind = CurrentDiagram();
  // The dialog starts with the suggested name; the chosen name is kept for the
  // drawing window's next save, as every plot file's is.
  const std::string before = CurrentPlotFileName();
  SetCurrentPlotFileName(SuggestedDiagramFileName(kind, format == PlotFormat::Dxf));
  const auto name = ChoosePlotFileName(format);
  if (!name) {
    SetCurrentPlotFileName(before);
    return false;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  DialSettings s = Settings();
  s.DiagramZoneTime = zoneTime;
  const EotPlotOptions plot{zoneTime, mirror, yFactor};
  const DiagramProfile profile = ShownProfile();
  const PlotSaveResult result =
      SavePlotFile(DiagramPlotConstruction(kind, s, plot, profile), format, *name, DiagramPlotSaveOptions(s));
  QApplication::restoreOverrideCursor();
  return result.saved;
}

void TablesWindow::ShowAnnualTable(int kind) {
  SunWindowState& st = SunState();
  AnnualKind k = AnnualKind::EquationOfTime;
  if (!AnnualKindFromIndex(kind, k)) kind = 0;
  st.Mode = 8;
  st.AnnualTable = kind;
  rgTabelle_->SetItemIndex(kind);
  UpdateVisibility();
  table_ = AnnualDocument(Settings().ReferenceYear, kind, SiteOfSettings(), Lang());
  setWindowTitle(ToQ(AnnualTableCaption(k, Lang())).trimmed());
  RenderTable();
}

void TablesWindow::ShowRiseSetTable() {
  SunWindowState& st = SunState();
  st.Mode = 1;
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
  if (!tabImage_ || table_.lines.empty()) return;
  const bool riseSet = table_.content == TableContent::RiseSetMonth || table_.content == TableContent::RiseSetHalfYear;
  const TableRenderSpec spec = riseSet ? RiseSetRenderSpec(table_.lines, table_.content == TableContent::RiseSetHalfYear)
                                       : AnnualRenderSpec(table_.lines);
  const double clientWidth = std::max(50, panelTabelle_->width());
  const double clientHeight = std::max(50, panelTabelle_->height());
  const double scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  QImage measureImage(1, 1, QImage::Format_RGB32);
  QPainter measurePainter(&measureImage);
  PainterSurface measure(measurePainter, 1, 1);
  const TableFit fit = FitTable(measure, table_.lines, spec, clientWidth, clientHeight, scrollBar);
  measurePainter.end();
  points_ = fit.points;

  // The image is the table's own size, centred in the panel.
  TableFit at = fit;
  at.left = 0;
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
  if (printer_) return *printer_;
  if (frame_) return frame_->Printer();
  if (!ownPrinter_) ownPrinter_ = std::make_unique<QPrinter>();
  return *ownPrinter_;
}

bool TablesWindow::DruckListe() {
  const bool diagram = ShowsDiagram();
  if (!diagram && table_.lines.empty()) return false;
  QPrinter& printer = Printer();
  const bool landscape = !diagram && (table_.content == TableContent::AnnualTransit ||
                                      table_.content == TableContent::RiseSetHalfYear);
  printer.setPageOrientation(diagram ? kDiagramPageOrientation
                                    : landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (!PdfWhenNoPrinter(printer)) return false;
  if (setup_) {
    if (!setup_(printer)) return false;
  } else if (printer.outputFormat() != QPrinter::PdfFormat) {
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  if (diagram) return PrintDocument(printer, DiagramPageDrawing(CurrentDiagram(), Settings(), ShownProfile()));
  const TableDocument table = table_;
  return PrintDocument(printer, [&table](QPainter& painter, const PrintPage& page, QPagedPaintDevice&) {
    PainterSurface surface(painter, page.width, page.height);
    switch (table.content) {
      case TableContent::Annual:
      case TableContent::AnnualTransit: {
        // The page shows the table as built, with its notes.
        int kind = SunState().AnnualTable;
        AnnualKind k = AnnualKind::EquationOfTime;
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
  pairsYear_ = Settings().ReferenceYear;
  edJahr_->setText(QString::number(pairsYear_));
  chBSymm_->setChecked(true);
  psymm_->adjustSize();
  psymm_->move((width() - psymm_->width()) / 2, 60);
  psymm_->show();
  psymm_->raise();
  edJahr_->setFocus();
}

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
  const int i = std::clamp(cbZeilen_->currentIndex(), 0, static_cast<int>(std::size(kPairsValueCounts)) - 1);
  return kPairsValueCounts[i];
}

bool TablesWindow::BitBtn3Click() {
  if (!EdJahrExit()) return false;
  const int n = PairsValueCount();
  std::vector<EotPairRecord> records;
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
    DrawPairsRecordPages(surface, n, records, [&] {
      device.newPage();
      PrintPageTransform(painter, page.leftMm, page.topMm);
    });
  });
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
  if (!name) {
    Ui().ShowMessage(Caption(CaptionKind::Information), Message(1), MessageIcon::Information);
    return;
  }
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
  if (!file) return false;
  const ProfileLoadResult result = LoadHorizonProfile(*file, CurrentHorizonProfile(), Settings());
  if (result.LocationChanged) pProfil_->RefreshLocation();
  // A loaded profile is shown at once; EdBr and EdLaeng show the site it brought.
  if (result.Status == ProfileLoad::Loaded) Settings().DiagramShowProfile = CurrentHorizonProfile().Shown;
  Redraw();
  return result.Status == ProfileLoad::Loaded;
}

bool TablesWindow::ShowProfile(bool show) {
  HorizonProfile& profile = CurrentHorizonProfile();
  if (show && !profile.Loaded && !(AskToLoadHorizonProfile() && LoadProfile())) show = false;
  profile.Shown = show;
  Settings().DiagramShowProfile = show;
  Redraw();
  return show;
}

bool TablesWindow::CanClose() {
  pProfil_->CancelAndWait();
  return true;
}

void TablesWindow::RecaptionOwn() {
  // The diagram boxes' items in the new language.
  SetComboItems(chbSunpos_, CatalogueItems(591, 3));
  SetComboItems(cDatlin_, CatalogueItems(46, 3));
  SetComboItems(combobox1_, CatalogueItems(86, 2));
  if (pEoTFile_->isVisible()) pEoTFile_->setTitle(ToQ(CatalogueText(fileFormat_ == PlotFormat::Dxf ? 716 : 711)));
  // The two save buttons bear the same word; their hints say which file each makes.
  bitBtnHPG_->setToolTip(ToQ(TextWithoutAccelerator(15)));
  bitBtndxf_->setToolTip(ToQ(TextWithoutAccelerator(16)));
  // The table or diagram in the new language.
  FormShow();
}

}  // namespace skiagraf::gui

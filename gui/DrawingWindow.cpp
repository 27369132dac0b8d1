/*
 * Implements the drawing window: a canvas that shows a QImage, a side panel of commands, a popup
 * menu, and two panels laid over the canvas for style information and hour-line angles. Most
 * commands change view_ or the record that Settings() returns and then call Konstruiere.
 * Konstruiere resizes the canvas, repaints the image through ConstructDial (or writes a
 * no-construction note) and tells the shadow panel. The first drawing happens in showEvent;
 * activated_ and drawn_ keep resizes and option toggles from drawing before then. Saving and
 * printing go through the DrawingHooks table that InstallDrawingPlotHooks fills, and the commands
 * are enabled only when a hook and the type's routine exist.
 */
#include "DrawingWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "MainWindow.h"
#include "PainterSurface.h"
#include "PalettePanel.h"
#include "ShadowPanel.h"
#include "base/NumberFormat.h"
#include "dials/DialDispatch.h"
#include "dials/DialPlotFile.h"
#include "dials/common/DialText.h"
#include "dials/ham/HamDial.h"
#include "dials/quadrant/QuadrantDial.h"
#include "model/DialSettings.h"
#include "text/Texts.h"

namespace skiagraf::gui {

namespace {

constexpr int kHelpContext = 700;

// Text colours of the hint panel and the canvas message.
const QColor kNavy(0, 0, 128);
const QColor kOlive(128, 128, 0);
const QColor kPurple(128, 0, 128);
const QColor kInfoTip(255, 255, 225);
const QColor kSilver(192, 192, 192);

// Picks the German or English text through Bilingual and decodes it as UTF-8, since these literals
// contain umlauts.
QString L(const char* german, const char* english) { return QString::fromUtf8(Bilingual(german, english)); }

// Button whose caption is the catalogue text of its tag; the tag is also stored with SetTag.
QPushButton* Button(QWidget* parent, const char* name, int tag) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  SetTag(b, tag);
  b->setText(ToQ(CatalogueText(tag)));
  return b;
}

QAction* MenuAction(QMenu* menu, const char* name, int tag) {
  // Tag 0 gives an empty caption; the four actions made with tag 0 get their texts in
  // RecaptionOwn.
  QAction* a = menu->addAction(tag ? ToQ(CatalogueText(tag)) : QString());
  a->setObjectName(name);
  SetTag(a, tag);
  return a;
}

QLabel* TaggedLabel(QWidget* parent, const char* name, int tag) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  SetTag(l, tag);
  // Tag 0 leaves the label empty for a value that is filled in later.
  if (tag) l->setText(ToQ(CatalogueText(tag)));
  return l;
}

// A read-only memo of fixed-pitch lines.
QPlainTextEdit* Memo(QWidget* parent, const char* name) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setReadOnly(true);
  // Fixed pitch and no wrapping keep the columns of the memo lines aligned.
  memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  return memo;
}

// The foot row of a panel over the canvas: a print button on the left and a close
// button on the right that hides the panel.
QPushButton* PanelFoot(QWidget* panel, QVBoxLayout* layout, const char* printName, int printTag,
                       const char* closeName) {
  auto* row = new QHBoxLayout;
  QPushButton* print = Button(panel, printName, printTag);
  QPushButton* close = Button(panel, closeName, 7);
  row->addWidget(print);
  row->addStretch(1);
  row->addWidget(close);
  layout->addLayout(row);
  // The close button only hides the panel, so its contents are still there when it is shown again.
  QObject::connect(close, &QPushButton::clicked, panel, &QWidget::hide);
  return print;
}

// The canvas of a dial type without a construction: its name, that it has no
// construction yet, and that there is nothing to print or save.
void DrawNoConstructionNote(QPainter& painter, const QSize& canvas, const DialSettings& s) {
  QString text = ToQ(NotConstructedYetText(s)) + "\n\n" + ToQ(NoConstructionMessage());
  text.replace("\n\r", "\n");
  QFont font = painter.font();
  font.setPointSizeF(14);
  painter.setFont(font);
  painter.setPen(kNavy);
  // The text box covers the middle 80% of the width and the middle half of the height: on an 800
  // by 600 canvas it starts at (80, 150) and is 640 by 300.
  const QRect box(canvas.width() / 10, canvas.height() / 4, canvas.width() * 8 / 10, canvas.height() / 2);
  painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

bool MovableFoot(const DialSettings& s) { return TraitsOf(s).movableFoot; }

// Types whose hint panel tells how to place the gnomon and the text with the mouse;
// the others (the altitude dials among them) have nothing to place and no hint.
bool PlacementHints(const DialSettings& s) { return TraitsOf(s).placementHints; }

}  // namespace

// ---------------------------------------------------------------------------

DrawingCanvas::DrawingCanvas(QWidget* parent) : QWidget(parent) {
  // Mouse tracking sends every move to the window's event filter, which updates the hint panel.
  // Opaque painting is allowed because paintEvent fills the whole rect first.
  setObjectName("Image1");
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawingCanvas::SetTextBox(const std::optional<QRect>& box) {
  // Repaints so the box appears or disappears at once, without a new construction.
  textBox_ = box;
  update();
}

void DrawingCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // The image is drawn unscaled at the origin; FormResize keeps it at the canvas size.
  if (!image_.isNull()) p.drawImage(0, 0, image_);
  // The overlay (the shadow panel) is painted over the image on every paint and is never written
  // into the image.
  if (overlay_) overlay_(p);
  if (textBox_) {
    // The inverting blue box of the text anchor.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(QPen(QColor(0, 0, 255), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(*textBox_);
  }
}

// ---------------------------------------------------------------------------

DrawingWindowHooks& DrawingHooks() {
  // One hook table for the whole program, made on first use; a hook that was never set tests
  // false, and the commands check this.
  static DrawingWindowHooks hooks;
  return hooks;
}

void RegisterDrawingWindow() {
  // The factory is registered under "Form5", the same name this window gives to TaskWindow.
  MainWindow::RegisterTaskWindow("Form5", [](MainWindow& frame) { return new DrawingWindow(&frame); });
}

DrawingWindow::DrawingWindow(MainWindow* frame, QWidget* parent)
    : TaskWindow("Form5", kHelpContext, parent), frame_(frame) {
  // Widgets and popup must exist before BildGroesse sets their visibility and enabled states.
  BuildWidgets();
  BuildPopup();
  BildGroesse();
  if (frame_) {
    // The screen format is mirrored in the main menu, which keeps the choice while no
    // drawing window is open.
    if (QAction* a3 = frame_->Action("DINA3")) view_.a3 = a3->isChecked();
    // The main menu's A4 and A3 actions call the same handlers as the popup entries.
    if (QAction* a4 = frame_->Action("DINA4")) connect(a4, &QAction::triggered, this, &DrawingWindow::A4Click);
    if (QAction* a3 = frame_->Action("DINA3")) connect(a3, &QAction::triggered, this, &DrawingWindow::A3Click);
  }
  RecaptionWindow(this);
}

DrawingWindow::~DrawingWindow() = default;

void DrawingWindow::BuildWidgets() {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);

  auto* left = new QWidget(this);
  left->setObjectName("CanvasArea");
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->setSpacing(0);
  Image1_ = new DrawingCanvas(left);
  // Presses, releases, moves and wheel turns on the canvas are handled in eventFilter.
  Image1_->installEventFilter(this);
  // The Ignored policy lets the layout give the canvas any size; FormResize sets its actual size.
  Image1_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  leftLayout->addWidget(Image1_, 1);

  PExpert_ = new QGroupBox(left);
  PExpert_->setObjectName("PExpert");
  SetTag(PExpert_, 749);
  {
    auto* l = new QHBoxLayout(PExpert_);
    l->setContentsMargins(6, 2, 6, 2);
    ChBMap_ = new QCheckBox(PExpert_);
    ChBMap_->setObjectName("ChBMap");
    SetTag(ChBMap_, 708);
    ChBfrontier_ = new QCheckBox(PExpert_);
    ChBfrontier_->setObjectName("ChBfrontier");
    SetTag(ChBfrontier_, 709);
    l->addWidget(ChBMap_);
    l->addWidget(ChBfrontier_);
    l->addStretch(1);
    // Each toggle writes the record only when the value differs, so the setChecked calls in
    // BildGroesse do not cause a redraw. A redraw happens only once something has been drawn.
    connect(ChBMap_, &QCheckBox::toggled, this, [this](bool on) {
      if (Settings().DrawCoastline == on) return;
      Settings().DrawCoastline = on;
      if (drawn_) Konstruiere();
    });
    connect(ChBfrontier_, &QCheckBox::toggled, this, [this](bool on) {
      if (Settings().DrawBorders == on) return;
      Settings().DrawBorders = on;
      if (drawn_) Konstruiere();
    });
  }
  // The gap above the expert panel is there only while the panel is.
  expertGap_ = new QSpacerItem(0, 15, QSizePolicy::Minimum, QSizePolicy::Fixed);
  leftLayout->addSpacerItem(expertGap_);
  leftLayout->addWidget(PExpert_, 0, Qt::AlignLeft);
  layout->addWidget(left, 1);

  // The side panel with the commands.
  Panel2_ = new QWidget(this);
  Panel2_->setObjectName("Panel2");
  // The fixed 190-pixel width is part of FormResize's canvas width calculation.
  Panel2_->setFixedWidth(190);
  auto* side = new QVBoxLayout(Panel2_);
  side->setContentsMargins(4, 4, 4, 4);
  bitBtnZeichne_ = Button(Panel2_, "bitBtnZeichne", 701);
  BitBtnNetz_ = Button(Panel2_, "BitBtnNetz", 702);
  BBtnZoomIn_ = Button(Panel2_, "BBtnZoomIn", 703);
  BitBtnOut_ = Button(Panel2_, "BitBtnOut", 704);
  BitBtnStabInfo_ = Button(Panel2_, "BitBtnStabInfo", 705);
  BitBtnWinkel_ = Button(Panel2_, "BitBtnWinkel", 706);
  BitBtnCol_ = Button(Panel2_, "BitBtnCol", 707);
  BitBtnHpgl_ = Button(Panel2_, "BitBtnHPGL", 15);
  BitBtnDxf_ = Button(Panel2_, "dxf", 16);
  BitBtnDrucken_ = Button(Panel2_, "BitBtnDrucken", 744);
  // The zoom buttons carry arrows, as their captions differ only by a blank.
  BBtnZoomIn_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  BitBtnOut_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  // With the filter on these buttons, entering one changes the hint panel (QEvent::Enter in
  // eventFilter).
  for (QPushButton* b : {bitBtnZeichne_, BitBtnNetz_, BBtnZoomIn_, BitBtnOut_, BitBtnStabInfo_, BitBtnWinkel_,
                         BitBtnCol_}) {
    side->addWidget(b);
    b->installEventFilter(this);
  }
  side->addSpacing(12);
  for (QPushButton* b : {BitBtnHpgl_, BitBtnDxf_, BitBtnDrucken_}) {
    side->addWidget(b);
    b->installEventFilter(this);
  }
  side->addSpacing(12);
  LTrack_ = TaggedLabel(Panel2_, "LTrack", 0);
  TrackBar1_ = new QSlider(Qt::Horizontal, Panel2_);
  TrackBar1_->setObjectName("TrackBar1");
  // The range is logarithmic: mapScale_ = round(exp(position / 10)), so position 23 gives a scale
  // of 10 and position 100 gives 22026.
  TrackBar1_->setRange(0, 100);
  side->addWidget(LTrack_);
  side->addWidget(TrackBar1_);
  pWarnung_ = new QLabel(Panel2_);
  pWarnung_->setObjectName("pWarnung");
  pWarnung_->setWordWrap(true);
  pWarnung_->setAutoFillBackground(true);
  pWarnung_->setMinimumHeight(90);
  pWarnung_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  pWarnung_->setFrameShape(QFrame::Panel);
  pWarnung_->setFrameShadow(QFrame::Sunken);
  side->addWidget(pWarnung_);
  pQuadrant_ = new QLabel(Panel2_);
  pQuadrant_->setObjectName("pQuadrant");
  pQuadrant_->setWordWrap(true);
  pQuadrant_->setAutoFillBackground(true);
  pQuadrant_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  pQuadrant_->setFrameShape(QFrame::Panel);
  pQuadrant_->setVisible(false);
  side->addWidget(pQuadrant_);
  PSchatten_ = new ShadowPanel(Panel2_);
  side->addWidget(PSchatten_);
  // The shadow panel paints through the canvas overlay and asks for a plain repaint when its
  // shadow changes, without a new construction.
  Image1_->SetOverlay([this](QPainter& p) { PSchatten_->Paint(p); });
  connect(PSchatten_, &ShadowPanel::ShadowChanged, Image1_, qOverload<>(&QWidget::update));
  side->addStretch(1);
  layout->addWidget(Panel2_, 0);

  // Drawing afresh resets zoom and grid; the grid button keeps the zoom and turns the grid on.
  connect(bitBtnZeichne_, &QPushButton::clicked, this, [this] { Konstruiere(DrawMode::Fresh); });
  connect(BitBtnNetz_, &QPushButton::clicked, this, [this] { Konstruiere(DrawMode::WithGrid); });
  connect(BBtnZoomIn_, &QPushButton::clicked, this, &DrawingWindow::ZoomOutClick);
  connect(BitBtnOut_, &QPushButton::clicked, this, &DrawingWindow::BtnZoomInClick);
  connect(BitBtnStabInfo_, &QPushButton::clicked, this, &DrawingWindow::sInfo);
  // The button fills the memo of the angles panel; recaptioning passes false when the memo was
  // empty.
  connect(BitBtnWinkel_, &QPushButton::clicked, this, [this] { BitBtnWinkelClick(true); });
  connect(BitBtnCol_, &QPushButton::clicked, this, &DrawingWindow::BitBtnColClick);
  connect(BitBtnHpgl_, &QPushButton::clicked, this, [this] { dxfClick(false); });
  connect(BitBtnDxf_, &QPushButton::clicked, this, [this] { dxfClick(true); });
  connect(BitBtnDrucken_, &QPushButton::clicked, this, &DrawingWindow::BildDrucken);
  connect(TrackBar1_, &QSlider::valueChanged, this, &DrawingWindow::TrackBar1Change);

  // The style-information panel over the canvas.
  auto* stab = new QGroupBox(Image1_);
  pStabInfo_ = stab;
  stab->setObjectName("pStabInfo");
  SetTag(stab, 742);
  stab->setAutoFillBackground(true);
  {
    auto* l = new QVBoxLayout(stab);
    StabMemo_ = Memo(stab, "StabMemo");
    l->addWidget(StabMemo_);
    BtnInfoDrucken_ = PanelFoot(stab, l, "BtnInfoDrucken", 722, "BtnStabInfoClose");
    connect(BtnInfoDrucken_, &QPushButton::clicked, this, &DrawingWindow::ausgeben);
  }
  stab->hide();

  // The hour-line angles panel over the canvas.
  auto* angles = new QGroupBox(Image1_);
  PWinkel_ = angles;
  angles->setObjectName("PWinkel");
  SetTag(angles, 732);
  angles->setAutoFillBackground(true);
  {
    auto* l = new QVBoxLayout(angles);
    LUhrtyp_ = TaggedLabel(angles, "LUhrtyp", 0);
    QFont bold = LUhrtyp_->font();
    bold.setBold(true);
    LUhrtyp_->setFont(bold);
    l->addWidget(LUhrtyp_);
    auto* top = new QHBoxLayout;
    auto* site = new QGridLayout;
    // Each entry gives the value label to create, its object name and the tag of its caption. The
    // caption label takes the name with "Text" added, for example "LBrText".
    const std::pair<QLabel**, std::pair<const char*, int>> rows[] = {
        {&LBr_, {"LBr", 735}}, {&LLae_, {"LLae", 736}}, {&LZon_, {"LZon", 737}},
        {&LWan_, {"LWan", 738}}, {&Link_, {"Link", 739}}};
    int r = 0;
    for (const auto& [label, spec] : rows) {
      site->addWidget(TaggedLabel(angles, (QString(spec.first) + "Text").toLatin1().constData(), spec.second), r, 0);
      *label = TaggedLabel(angles, spec.first, 0);
      (*label)->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
      site->addWidget(*label, r, 1);
      ++r;
    }
    LbesonntText_ = TaggedLabel(angles, "LbesonntText", 741);
    LBesonnt_ = TaggedLabel(angles, "LBesonnt", 0);
    site->addWidget(LbesonntText_, r, 0);
    site->addWidget(LBesonnt_, r, 1);
    top->addLayout(site);
    auto* correction = new QVBoxLayout;
    ChBLKorr_ = new QCheckBox(angles);
    ChBLKorr_->setObjectName("ChBLKorr");
    SetTag(ChBLKorr_, 730);
    PLaen_ = new QWidget(angles);
    PLaen_->setObjectName("PLaen");
    auto* pl = new QHBoxLayout(PLaen_);
    pl->setContentsMargins(20, 0, 0, 0);
    pl->addWidget(TaggedLabel(PLaen_, "LKorrektur", 731));
    correction->addWidget(ChBLKorr_);
    correction->addWidget(PLaen_);
    correction->addStretch(1);
    top->addLayout(correction);
    top->addStretch(1);
    l->addLayout(top);
    // Starts with one row; BitBtnWinkelClick sets the row count from the table's grid.
    StrGrWinkel_ = new QTableWidget(1, HourLineAngleTable::kColumns, angles);
    StrGrWinkel_->setObjectName("StrGrWinkel");
    StrGrWinkel_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGrWinkel_->horizontalHeader()->hide();
    StrGrWinkel_->verticalHeader()->hide();
    StrGrWinkel_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    StrGrWinkel_->verticalHeader()->setDefaultSectionSize(20);
    l->addWidget(StrGrWinkel_, 1);
    Memo1_ = Memo(angles, "Memo1");
    Memo1_->setMaximumHeight(150);
    l->addWidget(Memo1_);
    BtnDruckListe_ = PanelFoot(angles, l, "BtnDruckListe", 3, "BtnWinkelClose");
    connect(ChBLKorr_, &QCheckBox::clicked, this, &DrawingWindow::ChBLKorrClick);
    connect(BtnDruckListe_, &QPushButton::clicked, this, &DrawingWindow::DruckListe);
  }
  angles->hide();
}

void DrawingWindow::BuildPopup() {
  PopupZeichnen_ = new QMenu(this);
  PopupZeichnen_->setObjectName("PopupZeichnen");
  Neu1_ = MenuAction(PopupZeichnen_, "Neu1", 712);
  MitNetz1_ = MenuAction(PopupZeichnen_, "ZeichnungmitNetz1", 713);
  ZoomIn1_ = MenuAction(PopupZeichnen_, "ZoomIn1", 714);
  ZoomOut1_ = MenuAction(PopupZeichnen_, "ZoomOut1", 715);
  PopupZeichnen_->addSeparator();
  A4_ = MenuAction(PopupZeichnen_, "A4", 717);
  A3_ = MenuAction(PopupZeichnen_, "A3", 718);
  A4_->setCheckable(true);
  A3_->setCheckable(true);
  PopupZeichnen_->addSeparator();
  StundenlinienbiszumFupunkt1_ = MenuAction(PopupZeichnen_, "StundenlinienbiszumFupunkt1", 0);
  StundenlinienbiszumFupunkt1_->setCheckable(true);
  ZeichnePolDr1_ = MenuAction(PopupZeichnen_, "ZeichnePolDr1", 111);
  ZeichnePolDr1_->setCheckable(true);
  AlleStunden1_ = MenuAction(PopupZeichnen_, "AlleStundenBeschriften1", 0);
  AlleStunden1_->setCheckable(true);
  Polstabinfo1_ = MenuAction(PopupZeichnen_, "PolstabInformationen1", 0);
  Farbenndern1_ = MenuAction(PopupZeichnen_, "Farbenndern1", 0);
  PopupZeichnen_->addSeparator();
  SpeichernHpgl1_ = MenuAction(PopupZeichnen_, "SpeichernalsHPGL1", 15);
  SpeichernDxf1_ = MenuAction(PopupZeichnen_, "Speichernalsdxf1", 16);
  Koordinaten1_ = MenuAction(PopupZeichnen_, "Koordinaten1", 745);
  Drucken1_ = MenuAction(PopupZeichnen_, "Drucken1", 744);

  // Checks and enabled states of the menu are renewed from the record each time just before it
  // opens (einstellen).
  connect(PopupZeichnen_, &QMenu::aboutToShow, this, &DrawingWindow::einstellen);
  connect(Neu1_, &QAction::triggered, this, &DrawingWindow::Neu1Click);
  connect(MitNetz1_, &QAction::triggered, this, [this] { Konstruiere(DrawMode::WithGrid); });
  connect(ZoomIn1_, &QAction::triggered, this, &DrawingWindow::ZoomOutClick);
  connect(ZoomOut1_, &QAction::triggered, this, &DrawingWindow::BtnZoomInClick);
  connect(A4_, &QAction::triggered, this, &DrawingWindow::A4Click);
  connect(A3_, &QAction::triggered, this, &DrawingWindow::A3Click);
  connect(StundenlinienbiszumFupunkt1_, &QAction::triggered, this, &DrawingWindow::StundenlinienbiszumFupunkt1Click);
  connect(ZeichnePolDr1_, &QAction::triggered, this, &DrawingWindow::ZeichnePolDr1Click);
  connect(AlleStunden1_, &QAction::triggered, this, &DrawingWindow::AlleStundenBeschriftenClick);
  connect(Polstabinfo1_, &QAction::triggered, this, &DrawingWindow::sInfo);
  connect(Farbenndern1_, &QAction::triggered, this, &DrawingWindow::Farbenndern1Click);
  connect(SpeichernHpgl1_, &QAction::triggered, this, [this] { dxfClick(false); });
  connect(SpeichernDxf1_, &QAction::triggered, this, [this] { dxfClick(true); });
  connect(Koordinaten1_, &QAction::triggered, this, [this] { dxfClick(true, true); });
  connect(Drucken1_, &QAction::triggered, this, &DrawingWindow::BildDrucken);
  // Called here because the four actions without a tag get their texts only in RecaptionOwn.
  // drawn_ is still false, so it does not draw.
  RecaptionOwn();
}

void DrawingWindow::RecaptionOwn() {
  const DialSettings& s = Settings();
  // The title follows the record's construction caption, so it changes with the dial type.
  setWindowTitle(ToQ(ConstructionCaption(s)));
  StundenlinienbiszumFupunkt1_->setText(L("Stundenlinien bis zum Fußpunkt", "Hour lines up to the foot point S"));
  Polstabinfo1_->setText(L("Polstab Informationen", "Polar style information"));
  Farbenndern1_->setText(L("Farben ändern", "Change colours"));
  AlleStunden1_->setText(L("alle Stunden beschriften", "number every hour"));
  LTrack_->setText(ToQ(CatalogueText(748)) + ToQ(FormatReal(mapScale_, 6, 0)));
  // The tooltip depends on whether a left click moves the foot.
  const QString hint = MovableFoot(s)
                           ? L("Zeiger mit linkem Mausklick positionieren", "Left mouseclick fixes gnomon position")
                           : L("Rechter Mausklick für das Kontextmenü // <F1> für Hilfe !",
                               "Right mouseclick for popUp menu // <F1> for help !");
  Image1_->setToolTip(hint);
  PSchatten_->Recaption();
  // Open panels are refilled with the new texts; the angles memo is refilled only if it had lines.
  // A construction already drawn is drawn again.
  if (pStabInfo_->isVisible()) sInfo();
  if (PWinkel_->isVisible()) BitBtnWinkelClick(!Memo1_->toPlainText().isEmpty());
  if (drawn_) Konstruiere();
}

bool DrawingWindow::IsPlanar() const { return TraitsOf(Settings()).planarFace; }

// Gnomon height at the current zoom, rounded to two decimals: 12.345 at zoom 1.5 gives 18.5175,
// shown as 18.52.
double DrawingWindow::DisplayedGnomonHeight() const {
  return std::round(Settings().GnomonHeight * view_.zoom * 100.0) / 100.0;
}

// --- sizes ---------------------------------------------------------------------

QSize DrawingWindow::CanvasSize() const { return canvasSize_; }

const QImage& DrawingWindow::CanvasImage() const { return Image1_->Image(); }

// Brings panel visibility and command states into line with the record's dial type, then sizes the
// canvas.
void DrawingWindow::BildGroesse() {
  const DialSettings& s = Settings();
  const DialTypeTraits& traits = TraitsOf(s);
  // The expert panel needs both the type's trait and the record's flag.
  const bool expert = traits.expertPanel && s.ExpertPanel;
  PExpert_->setVisible(expert);
  // The spacer is 15 pixels only while the panel shows. Its size change needs the layout
  // invalidated to take effect.
  expertGap_->changeSize(0, expert ? 15 : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  if (QLayout* l = Image1_->parentWidget()->layout()) l->invalidate();
  ChBMap_->setChecked(s.DrawCoastline);
  ChBfrontier_->setChecked(s.DrawBorders);
  const bool mapDial = traits.mapScale;
  TrackBar1_->setVisible(mapDial);
  LTrack_->setVisible(mapDial);
  // Style information and the angles table exist only for polar-style types.
  const bool planarStyle = traits.polarStyle;
  BitBtnStabInfo_->setEnabled(planarStyle);
  BitBtnWinkel_->setEnabled(planarStyle);
  UpdateSaveAndPrintCommands();
  ShowQuadrantNotes();
  FormResize();
}

void DrawingWindow::ShowQuadrantNotes() {
  const DialSettings& s = Settings();
  const bool quadrant = TraitsOf(s).quadrantNotes;
  pQuadrant_->setVisible(quadrant);
  if (!quadrant) return;
  const auto [first, second] = QuadrantPanelNotes(s);
  pQuadrant_->setText(ToQ(first + "\n\n" + second));
}

void DrawingWindow::FormResize() {
  // The expert panel's height counts with its 15-pixel gap.
  const int expertHeight = PExpert_->isVisible() ? PExpert_->sizeHint().height() + 15 : 0;
  // The canvas fills the space of the window beside the side panel.
  QRect space = rect();
  // Inside an MDI subwindow the subwindow's contents rect is the space, not this widget's own
  // rect.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) space = sub->contentsRect();
  // The side panel counts 1.3 times, plus 3 pixels: with 1000 pixels of space and the 190-pixel
  // panel the canvas is 1000 - 247 - 3 = 750 wide.
  int width = static_cast<int>(std::lround(space.width() - 1.3 * Panel2_->width() - 3));
  int height = space.height() - expertHeight;
  // The canvas never gets smaller than 200 by 150, however small the window.
  width = std::max(width, 200);
  height = std::max(height, 150);
  canvasSize_ = QSize(width, height);
  // The canvas never holds the window larger than it is: it takes at most its size.
  Image1_->setMaximumSize(canvasSize_);
  Image1_->resize(canvasSize_);
  // A new white image is made only when the size changed, so a resize to the same size keeps the
  // drawing.
  if (Image1_->Image().size() != canvasSize_) {
    QImage image(canvasSize_, QImage::Format_RGB32);
    image.fill(Qt::white);
    Image1_->Image() = image;
  }
  // Signals are blocked so the slider set from mapScale_ does not come back through
  // TrackBar1Change and redraw. The position is 10·ln(scale), so scale 10 gives 23, and a scale
  // below 1 counts as 1.
  TrackBar1_->blockSignals(true);
  TrackBar1_->setValue(static_cast<int>(std::lround(10.0 * std::log(std::max(1.0, mapScale_)))));
  TrackBar1_->blockSignals(false);
  PlaceOverlays();
}

void DrawingWindow::PlaceOverlays() {
  const QSize c = Image1_->size();
  // The info panel is at most 640 by 440 inside a 10-pixel margin.
  pStabInfo_->setGeometry(10, 10, std::min(640, c.width() - 20), std::min(440, c.height() - 20));
  // The angles panel width is the larger of two thirds of the canvas and min(820, width − 20),
  // then capped at width − 20. For a 1500-pixel canvas that is max(1000, 820) = 1000.
  const int w = std::max(2 * c.width() / 3, std::min(820, c.width() - 20));
  PWinkel_->setGeometry(10, 10, std::min(w, c.width() - 20), c.height() - 20);
}

void DrawingWindow::resizeEvent(QResizeEvent* event) {
  TaskWindow::resizeEvent(event);
  // Resizes before the first show are ignored; showEvent makes the first FormResize.
  if (!activated_) return;
  FormResize();
  if (drawn_) Konstruiere();
}

// --- activation ----------------------------------------------------------------

void DrawingWindow::showEvent(QShowEvent* event) {
  TaskWindow::showEvent(event);
  // Only the first show sets up and draws; later shows change nothing.
  if (!activated_) {
    activated_ = true;
    if (frame_)
      if (auto* sub = parentWidget()) sub->showMaximized();
    FormResize();
    // Ursprung_zeigen resets the foot, the text anchor and the zoom before the first drawing.
    Ursprung_zeigen();
    // Every dial is drawn as the window opens, a planar one at its default foot, so
    // the window does not open on an empty canvas that waits for "Zeichnen". The hint
    // that a click moves the foot stays in the hint panel.
    Konstruiere(DrawMode::Fresh);
    // The hint must be set after Konstruiere, because every construction clears the hint panel.
    if (PlacementHints(Settings())) ShowPlacementHint();
  }
}

void DrawingWindow::ShowPlacementHint() {
  QPalette pal = pWarnung_->palette();
  pal.setColor(QPalette::Window, kInfoTip);
  pal.setColor(QPalette::WindowText, kOlive);
  pWarnung_->setPalette(pal);
  pWarnung_->setText(ToQ(CatalogueText(719)));
}

void DrawingWindow::Ursprung_zeigen() {
  const DialSettings& s = Settings();
  RecaptionOwn();
  const QSize c = CanvasSize();
  const double A = c.width(), B = c.height();
  // Foot and text count as not placed by the user again; the save panel reads these flags.
  footPlaced_ = false;
  textPlaced_ = false;
  Image1_->SetTextBox(std::nullopt);
  if (TraitsOf(s).footAtLowerCentre) {
    // For lower-centre types the foot goes to half the width and two thirds of the height at zoom
    // 1: on 750 by 600 that is (375, 400).
    view_.foot = {std::floor(A / 2), std::floor(2 * B / 3)};
    view_.zoom = 1.0;
  } else {
    // Other types get their foot and zoom in view_ from DefaultPlanarPlacement.
    DefaultPlanarPlacement(s, A, B, view_);
  }
  QImage& image = Image1_->Image();
  image.fill(Qt::white);
  if (MovableFoot(s)) {
    QPainter p(&image);
    DrawFootMarker(p);
    p.setPen(kNavy);
    // The message starts 130 pixels left of the foot and one text line below a 30-pixel gap.
    p.drawText(QPointF(view_.foot.x - 130, view_.foot.y + 30 + p.fontMetrics().ascent()), ToQ(Message(43)));
  }
  Image1_->update();
  QPalette pal = pWarnung_->palette();
  pal.setColor(QPalette::Window, kInfoTip);
  pal.setColor(QPalette::WindowText, kOlive);
  pWarnung_->setPalette(pal);
  pWarnung_->setText(PlacementHints(s) ? ToQ(CatalogueText(719)) : QString());
  UpdateSaveAndPrintCommands();
}

void DrawingWindow::DrawFootMarker(QPainter& p) {
  p.setPen(QPen(Qt::black, 1, Qt::DotLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(view_.foot.x - 4, view_.foot.y - 4, 8, 8));
}

// --- construction ----------------------------------------------------------------

void DrawingWindow::Konstruiere(DrawMode mode) {
  DialSettings& s = Settings();
  // Fresh resets zoom and grid, and WithGrid only turns the grid on; any other mode keeps both.
  if (mode == DrawMode::Fresh) {
    view_.zoom = 1.0;
    view_.grid = false;
  } else if (mode == DrawMode::WithGrid) {
    view_.grid = true;
  }
  // FormResize runs first so the canvas size used below is current.
  FormResize();
  const QSize c = CanvasSize();
  QImage& image = Image1_->Image();
  if (image.size() != c) image = QImage(c, QImage::Format_RGB32);
  image.fill(Qt::white);
  // The wait cursor is restored after drawing; ConstructDial has no early exit between the two
  // calls.
  QApplication::setOverrideCursor(Qt::WaitCursor);

  // The footer and the hour lines continued to S read the angles table; lines to S
  // need its limits even while the table is not shown.
  view_.angles = nullptr;
  // A displayed table takes precedence. Otherwise a private table at the current zoom, with its
  // footer title emptied, is used, but only when hour lines run to the foot for a polar-style
  // type.
  if (anglesShown_) {
    view_.angles = &angles_;
  } else if (s.HourLinesToStyleFoot && TraitsOf(s).polarStyle) {
    styleFootAngles_ = ComputeHourLineAngles(s, view_.zoom);
    styleFootAngles_.FooterTitle.clear();
    view_.angles = &styleFootAngles_;
  }
  const QScreen* screen = this->screen();
  // With no screen the window counts as wide; a large font needs a screen of 120 dpi or more.
  view_.wideScreen = !screen || screen->geometry().width() >= 1000;
  view_.largeFont = screen && screen->logicalDotsPerInch() >= 120;
  view_.gridOffset = {0, 0};
  DrawingMessages messages;
  {
    // The painter is scoped so that it ends before the image is shown and handed to the shadow
    // panel.
    QPainter painter(&image);
    PainterSurface surface(painter, c.width(), c.height());
    // Umbrella dials and the planar letters share one construction; every other
    // letter goes through the table, which draws nothing for letters without one.
    view_.messages = &messages;
    // The ham aid goes into the view only while it is on.
    view_.ham = SharedHamAid().on ? &SharedHamAid() : nullptr;
    if (!ConstructDial(surface, true, view_, s)) DrawNoConstructionNote(painter, c, s);
    view_.messages = nullptr;
  }
  drawn_ = true;
  // The shadow panel is told after drawing, with the new canvas size and view.
  PSchatten_->ConstructionChanged(s, c, view_);
  Image1_->update();
  QApplication::restoreOverrideCursor();
  // Shown once for what the user did: again only when asked to draw afresh or when
  // the messages change.
  if (mode == DrawMode::Fresh || messages != lastMessages_) ShowDrawingMessages(messages);
  lastMessages_ = std::move(messages);
  // After every construction the hint panel is cleared and given the window's background, which is
  // why showEvent sets the placement hint again afterwards.
  pWarnung_->clear();
  QPalette pal = pWarnung_->palette();
  pal.setColor(QPalette::Window, palette().color(QPalette::Window));
  pWarnung_->setPalette(pal);
}

void DrawingWindow::Neu1Click() {
  // Turns the grid off but keeps the zoom, since Redraw leaves it alone.
  view_.grid = false;
  Konstruiere(DrawMode::Redraw);
}

void DrawingWindow::BtnZoomInClick() {
  // Zoom and map scale change by the same factor, so the slider keeps in step after the next
  // FormResize.
  view_.zoom /= kZoomStep;
  mapScale_ /= kZoomStep;
  Konstruiere();
}

void DrawingWindow::ZoomOutClick() {
  view_.zoom *= kZoomStep;
  mapScale_ *= kZoomStep;
  Konstruiere();
}

void DrawingWindow::FormMouseWheel(int delta) {
  // A strong turn towards the user (below -299) would shrink the dial to nothing.
  if (delta < -299) return;
  // A notch of 120 scales the zoom by 1.06 and −120 by 0.94; the map scale is not changed here.
  view_.zoom *= 1.0 + delta / 2000.0;
  Konstruiere();
}

void DrawingWindow::wheelEvent(QWheelEvent* event) {
  FormMouseWheel(event->angleDelta().y());
  event->accept();
}

void DrawingWindow::TrackBar1Change(int position) {
  // Inverse of the position FormResize sets, rounded to a whole scale: position 23 gives exp(2.3)
  // ≈ 9.97, shown as 10.
  mapScale_ = std::round(std::exp(position / 10.0));
  LTrack_->setText(ToQ(CatalogueText(748)) + ToQ(FormatReal(mapScale_, 6, 0)));
  if (drawn_) Konstruiere();
}

void DrawingWindow::A4Click() {
  view_.a3 = false;
  // The matching main-menu action is checked as well.
  if (frame_ && frame_->Action("DINA4")) frame_->Action("DINA4")->setChecked(true);
  Konstruiere();
}

void DrawingWindow::A3Click() {
  view_.a3 = true;
  if (frame_ && frame_->Action("DINA3")) frame_->Action("DINA3")->setChecked(true);
  Konstruiere();
}

// Runs just before the popup opens: checks follow the record, and enabled states follow the type's
// traits.
void DrawingWindow::einstellen() {
  const DialSettings& s = Settings();
  const DialTypeTraits& traits = TraitsOf(s);
  const bool planarStyle = traits.polarStyle;
  StundenlinienbiszumFupunkt1_->setChecked(s.HourLinesToStyleFoot);
  ZeichnePolDr1_->setChecked(s.PolarTriangle);
  AlleStunden1_->setChecked(s.NumberEveryHour);
  // Numbering every hour is offered only for planar faces.
  AlleStunden1_->setEnabled(IsPlanar());
  A4_->setChecked(!view_.a3);
  A3_->setChecked(view_.a3);
  Polstabinfo1_->setEnabled(planarStyle);
  ZeichnePolDr1_->setEnabled(planarStyle);
  StundenlinienbiszumFupunkt1_->setEnabled(traits.linesToStyleFoot);
  UpdateSaveAndPrintCommands();
}

// Saving needs a plot-file routine of the dial type, printing its construction: for
// the other letters the commands would only give an empty file or a blank page.
bool DrawingWindow::CanSave() const { return DrawingHooks().save && HasPlotWriter(Settings()); }

bool DrawingWindow::CanPrintConstruction() const {
  return DrawingHooks().print && ConstructionFor(Settings()) != nullptr;
}

bool DrawingWindow::CanPrintTask() const {
  // With the angles panel open, printing prints the table, so only the list hook counts.
  if (PWinkel_->isVisible()) return static_cast<bool>(DrawingHooks().printList);
  return CanPrintConstruction();
}

void DrawingWindow::UpdateSaveAndPrintCommands() {
  const DrawingWindowHooks& h = DrawingHooks();
  const bool save = CanSave();
  // Buttons and actions are set through the "enabled" property, which QWidget and QAction both
  // have.
  for (QObject* o : {static_cast<QObject*>(BitBtnHpgl_), static_cast<QObject*>(BitBtnDxf_),
                     static_cast<QObject*>(SpeichernHpgl1_), static_cast<QObject*>(SpeichernDxf1_)})
    o->setProperty("enabled", save);
  // The coordinate list also needs the type to offer one.
  Koordinaten1_->setEnabled(save && OffersCoordinateList(Settings()));
  BitBtnDrucken_->setEnabled(CanPrintConstruction());
  Drucken1_->setEnabled(CanPrintConstruction());
  BtnInfoDrucken_->setEnabled(static_cast<bool>(h.printInfo));
  BtnDruckListe_->setEnabled(static_cast<bool>(h.printList));
}

void DrawingWindow::StundenlinienbiszumFupunkt1Click() {
  // Each toggle flips a record flag and redraws; einstellen shows the new state the next time the
  // menu opens.
  Settings().HourLinesToStyleFoot = !Settings().HourLinesToStyleFoot;
  Konstruiere();
}

void DrawingWindow::ZeichnePolDr1Click() {
  Settings().PolarTriangle = !Settings().PolarTriangle;
  Konstruiere();
}

void DrawingWindow::AlleStundenBeschriftenClick() {
  Settings().NumberEveryHour = !Settings().NumberEveryHour;
  Konstruiere();
}

// --- mouse ---------------------------------------------------------------------

int DrawingWindow::LabelUnitWidth() const {
  const double A = CanvasSize().width();
  // Text box width is the type's fraction of the canvas width: a fraction of 0.25 on an 800-pixel
  // canvas gives 200.
  return static_cast<int>(std::lround(A * TraitsOf(Settings()).textBoxWidth));
}

void DrawingWindow::Image1MouseDown(QMouseEvent* event) {
  const DialSettings& s = Settings();
  const QPointF at = event->position();
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (event->button() == Qt::RightButton) {
    // A right press only stores the point; the menu opens on release in Image1MouseUp.
    popupAt_ = at.toPoint();
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // While the ham aid is on, its modified clicks are handled first.
  if (HamClick(at, mods)) return;
  // Alt places the text anchor without a redraw. The box is one label unit wide and width/14 high
  // (60 pixels on an 840-pixel canvas), drawn by the canvas itself.
  if (mods & Qt::AltModifier) {
    if (!TraitsOf(s).movableText) return;
    view_.textAnchor = {at.x(), at.y()};
    textPlaced_ = true;
    const int height = static_cast<int>(std::lround(CanvasSize().width() / 14.0));
    Image1_->SetTextBox(QRect(at.toPoint(), QSize(LabelUnitWidth(), height)));
    return;
  }
  if (mods & (Qt::ControlModifier | Qt::ShiftModifier)) return;  // hour points of the ham dial
  if (!MovableFoot(s)) return;
  // A plain left click moves the foot and redraws. The marker is painted after Konstruiere,
  // because the construction fills the image white.
  view_.foot = {at.x(), at.y()};
  footPlaced_ = true;
  Konstruiere();
  QPainter p(&Image1_->Image());
  DrawFootMarker(p);
  Image1_->update();
}

bool DrawingWindow::HamClick(QPointF at, Qt::KeyboardModifiers mods) {
  HamAid& ham = SharedHamAid();
  // Ctrl is tested first, so Ctrl with Alt or Shift records a point. Alt and Shift redraw, while
  // Ctrl only marks the point with a red circle of radius 5, or shows a message when no more
  // points fit. An unmodified click returns false so the foot logic runs.
  if (!ham.on) return false;
  if (mods & Qt::ControlModifier) {
    if (!RecordHamPoint(ham, {at.x(), at.y()})) {
      Ui().ShowMessage(Caption(CaptionKind::Information), HamPointsFullMessage(), MessageIcon::Information);
      return true;
    }
    QPainter p(&Image1_->Image());
    p.setPen(QPen(Qt::red));
    p.drawEllipse(at, 5, 5);
    Image1_->update();
    return true;
  }
  if (mods & Qt::AltModifier) {
    ClearHamPoints(ham);
    Konstruiere();
    return true;
  }
  if (mods & Qt::ShiftModifier) {
    ShowHamPoints(ham);
    Konstruiere();
    return true;
  }
  return false;
}

void DrawingWindow::Image1MouseUp(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // The menu opens at the release point, mapped to screen coordinates.
    PopupZeichnen_->popup(Image1_->mapToGlobal(event->position().toPoint()));
  }
}

bool DrawingWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1_) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        Image1MouseDown(static_cast<QMouseEvent*>(event));
        // Presses and releases on the canvas are consumed here and never reach the canvas.
        return true;
      case QEvent::MouseButtonRelease:
        Image1MouseUp(static_cast<QMouseEvent*>(event));
        return true;
      case QEvent::MouseMove:
        // Moves update the hint panel and are then passed on.
        zeigWarnung(Image1_);
        break;
      case QEvent::Wheel: {
        // A turn that a panel over the canvas (angles table, memo) could not use
        // itself, at the end of its scroll range, does not zoom the drawing below it.
        auto* wheel = static_cast<QWheelEvent*>(event);
        // childAt finds a panel under the pointer; only a turn over bare canvas zooms, and the
        // event is consumed in both cases.
        if (!Image1_->childAt(wheel->position().toPoint())) wheelEvent(wheel);
        return true;
      }
      default:
        break;
    }
  } else if (event->type() == QEvent::Enter) {
    // Entering a side button updates the hint for that button.
    zeigWarnung(watched);
  }
  return TaskWindow::eventFilter(watched, event);
}

void DrawingWindow::zeigWarnung(QObject* over) {
  QPalette pal = pWarnung_->palette();
  // Types without placement hints keep the panel empty.
  if (!PlacementHints(Settings())) {
    pWarnung_->clear();
    return;
  }
  if (over == Image1_) {
    // Over the canvas the placement hint stays; any other text gives way to the hint
    // on the text position. The panel turns silver.
    if (pWarnung_->text() != ToQ(CatalogueText(719))) pWarnung_->setText(ToQ(CatalogueText(720)));
    pal.setColor(QPalette::Window, kSilver);
  } else if (over == BitBtnNetz_ || over == bitBtnZeichne_ || over == BitBtnCol_) {
    pWarnung_->setText(ToQ(CatalogueText(719)));
    pal.setColor(QPalette::Window, kInfoTip);
    pal.setColor(QPalette::WindowText, kPurple);
  } else {
    pWarnung_->setText(ToQ(CatalogueText(720)));
    pal.setColor(QPalette::Window, QColor(255, 255, 0));
    pal.setColor(QPalette::WindowText, kNavy);
  }
  pWarnung_->setPalette(pal);
}

// --- panels --------------------------------------------------------------------

void DrawingWindow::sInfo() {
  const DialSettings& s = Settings();
  // Only polar-style types have style information; info_ is filled with the gnomon height at the
  // current zoom.
  if (!TraitsOf(s).polarStyle) return;
  PlanarDialInfoOfRecord(s, DisplayedGnomonHeight(), false, info_);
  QStringList lines;
  for (const std::string& l : info_.lines) lines << ToQ(l);
  StabMemo_->setPlainText(lines.join('\n'));
  // The two canvas panels exclude each other: showing one hides the other.
  PWinkel_->hide();
  pStabInfo_->show();
  pStabInfo_->raise();
}

// The memo's current lines, which after a save can be the log that ShowInformation put there
// instead of the dial data.
QStringList DrawingWindow::InformationLines() const { return StabMemo_->toPlainText().split('\n'); }

void DrawingWindow::ShowInformation(const QStringList& lines) {
  StabMemo_->setPlainText(lines.join('\n'));
  PWinkel_->hide();
  pStabInfo_->show();
  pStabInfo_->raise();
}

void DrawingWindow::BitBtnWinkelClick(bool fillMemo) {
  const DialSettings& s = Settings();
  const DialTypeTraits& traits = TraitsOf(s);
  if (!traits.polarStyle) return;
  // The tick shows the time of the straight hour lines that the record holds.
  ChBLKorr_->setChecked(!s.BifilarLocalTime);
  // The tick means zone time, and the table is computed for that choice.
  const bool zone = ChBLKorr_->isChecked();
  angles_ = ComputeHourLineAngles(s, zone, DisplayedGnomonHeight());
  // From now on Konstruiere passes this table to the view for the footer.
  anglesShown_ = true;
  pStabInfo_->hide();

  const QString deg = ToQ(DialDataLabel(DialLabel::Degrees));
  LBr_->setText(ToQ(FormatReal(s.Latitude, 7, 3)) + deg);
  LLae_->setText(ToQ(FormatReal(s.Longitude, 7, 3)) + deg);
  LZon_->setText(ToQ(FormatReal(s.ZoneMeridian, 7, 3)) + deg);
  // Traits decide whether the wall values apply; when they do not, dashes are shown.
  LWan_->setText(!traits.wallDeclination ? " - - - -" : ToQ(FormatReal(s.WallDeclination, 7, 3)) + " Grad");
  Link_->setText(traits.wallInclination ? ToQ(FormatReal(s.WallInclination, 7, 3)) + " Grad" : " - - - -");
  LUhrtyp_->setText(ToQ(angles_.DialKindLabel + ",  " + angles_.TimeKindLabel));
  LBesonnt_->setText(ToQ(angles_.SunlitLabel));
  // The correction note shows only for zone time and a filled memo.
  PLaen_->setVisible(zone && fillMemo);

  StrGrWinkel_->clearContents();
  StrGrWinkel_->setRowCount(static_cast<int>(angles_.Grid.size()));
  for (size_t r = 0; r < angles_.Grid.size(); ++r)
    for (int col = 0; col < HourLineAngleTable::kColumns; ++col) {
      const std::string& cell = angles_.Grid[r][static_cast<size_t>(col)];
      // Empty cells get no item and stay blank.
      if (cell.empty()) continue;
      auto* item = new QTableWidgetItem(ToQ(cell));
      // The first row is the header and is set in bold.
      if (r == 0) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
      }
      StrGrWinkel_->setItem(static_cast<int>(r), col, item);
    }
  StrGrWinkel_->resizeColumnsToContents();
  QStringList memo;
  if (fillMemo)
    for (const std::string& l : angles_.MemoLines) memo << ToQ(l);
  Memo1_->setPlainText(memo.join('\n'));
  PWinkel_->show();
  PWinkel_->raise();
  // The footer of the drawing shows the sunlit period from now on.
  if (drawn_) Konstruiere();
}

void DrawingWindow::ChBLKorrClick() {
  // A tick stores false in BifilarLocalTime, then the panel is rebuilt with its memo.
  Settings().BifilarLocalTime = !ChBLKorr_->isChecked();
  BitBtnWinkelClick(true);
}

void DrawingWindow::Farbenndern1Click() {
  // Does nothing without a main window or its palette panel.
  if (frame_ && frame_->Palette()) frame_->Palette()->ShowPanel();
}

// --- save and print ------------------------------------------------------------

void DrawingWindow::dxfClick(bool dxf, bool coordinates) {
  // Stops unless a save hook and the type's plot routine both exist. The angles panel and the
  // palette are hidden before the save panel appears.
  if (!CanSave()) return;
  PWinkel_->hide();
  if (frame_ && frame_->Palette()) frame_->Palette()->hide();
  DrawingHooks().save(*this, dxf, coordinates);
}

void DrawingWindow::BildDrucken() {
  // A window that is not visible prints nothing.
  if (!isVisible()) return;
  // With the angles table on display the table is printed instead of the drawing.
  if (PWinkel_->isVisible()) {
    DruckListe();
    return;
  }
  // Without a print hook or a construction for the type, nothing is printed.
  if (CanPrintConstruction()) DrawingHooks().print(*this);
}

void DrawingWindow::ausgeben() {
  // If the hook is unset, nothing happens; the button is then disabled by
  // UpdateSaveAndPrintCommands.
  if (DrawingHooks().printInfo) DrawingHooks().printInfo(*this);
}

void DrawingWindow::DruckListe() {
  // If the hook is unset, nothing happens; BildDrucken also comes here while the angles panel
  // shows.
  if (DrawingHooks().printList) DrawingHooks().printList(*this);
}

}  // namespace skiagraf::gui

/*
 * Lets the user save the drawing window's construction as an HPGL or DXF file. The panel is built
 * hidden and is shown only by Open(), which checks the dial type, sets the format, the line width
 * and the coordinate choice, and fills in the file name. "Weiter" completes the name, warns about
 * an existing list file, and hands over to makeHPGClick(). That method asks for the final file
 * name, builds a DialPlotRequest from the current drawing and saves it. Every handler asks source_
 * for a fresh Drawing, so no settings pointer is kept between calls.
 */
#include "PlotSavePanel.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "ConstructionPrinter.h"
#include "RadioGroup.h"
#include "Recaption.h"
#include "base/UserInterface.h"
#include "dials/DialDispatch.h"
#include "text/Texts.h"

namespace skiagraf::gui {

namespace {

// Catalogue texts of the panel.
constexpr int kSaveHpgl = 711;
constexpr int kSaveDxf = 16;
constexpr int kCoordinates = 723;
constexpr int kNoList = 724;
constexpr int kListOnPrinter = 725;
constexpr int kListInFile = 726;
constexpr int kLineWidth = 727;
constexpr int kFileName = 728;
constexpr int kContinue = 729;
constexpr int kCancel = 546;
// Phrases of the line widths.
constexpr int kThin = 39;

// Removes every trailing full stop, e.g. "Speichern..." becomes "Speichern"; a text made only of
// dots becomes empty.
std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

PlotSavePanel::PlotSavePanel(DrawingSource source, QWidget* parent) : QWidget(parent), source_(std::move(source)) {
  setObjectName("HPGpanel");
  auto* layout = new QGridLayout(this);
  tag_ = new QLabel(this);
  tag_->setObjectName("HPGtag");
  nameLabel_ = new QLabel(this);
  name_ = new QLineEdit("skiag.plt", this);
  name_->setObjectName("namehpg");
  coordinates_ = new RadioGroup("RGKoordinaten", this);
  listName_ = new QLabel(this);
  listName_->setObjectName("lKoord");
  widthLabel_ = new QLabel(this);
  width_ = new QComboBox(this);
  width_->setObjectName("dxfCombobox");
  next_ = new QPushButton(this);
  next_->setObjectName("BtnWeiter");
  cancel_ = new QPushButton(this);
  cancel_->setObjectName("BtnAbbruch");

  layout->addWidget(tag_, 0, 0, 1, 2);
  layout->addWidget(nameLabel_, 1, 0);
  layout->addWidget(name_, 1, 1);
  layout->addWidget(coordinates_, 2, 0, 1, 2);
  layout->addWidget(listName_, 3, 0, 1, 2);
  layout->addWidget(widthLabel_, 4, 0);
  layout->addWidget(width_, 4, 1);
  layout->addWidget(next_, 5, 0);
  layout->addWidget(cancel_, 5, 1);

  // textEdited fires only on the user's typing, not on setText, so the list name follows the
  // keystrokes; editingFinished completes the name when the entry is left.
  connect(name_, &QLineEdit::textEdited, this, &PlotSavePanel::namehpgChange);
  connect(name_, &QLineEdit::editingFinished, this, &PlotSavePanel::dateinamenErgaenzen);
  connect(coordinates_, &RadioGroup::itemClicked, this, &PlotSavePanel::CoordinateChoiceChanged);
  connect(width_, &QComboBox::activated, this, &PlotSavePanel::dxfComboboxClick);
  connect(next_, &QPushButton::clicked, this, &PlotSavePanel::BtnWeiterClick);
  connect(cancel_, &QPushButton::clicked, this, &PlotSavePanel::abbruch);
  // The texts are filled in before the first Open(); the panel stays hidden until Open() shows it.
  Recaption();
  hide();
}

void PlotSavePanel::Recaption() {
  // The title depends on format_, which is why Open() calls Recaption() again after setting the
  // format.
  tag_->setText(ToQ(Trimmed(CaptionToTitle(CatalogueText(format_ == PlotFormat::Dxf ? kSaveDxf : kSaveHpgl)))));
  nameLabel_->setText(ToQ(CatalogueText(kFileName)));
  coordinates_->setTitle(ToQ(CatalogueText(kCoordinates)));
  coordinates_->SetItems({ToQ(CatalogueText(kNoList)), ToQ(CatalogueText(kListOnPrinter)),
                          ToQ(CatalogueText(kListInFile))});
  widthLabel_->setText(ToQ(CatalogueText(kLineWidth)));
  // clear() drops the selection, so the index is saved and restored to keep the chosen width
  // across a language switch; on the first call the box is empty and the index stays -1.
  const int index = width_->currentIndex();
  width_->clear();
  // Three consecutive phrases, 39 to 41, one per line weight 1 to 3.
  for (int i = 0; i < 3; ++i) width_->addItem(ToQ(Phrase(kThin + i)));
  width_->setCurrentIndex(index);
  next_->setText(ToQ(CatalogueText(kContinue)));
  cancel_->setText(ToQ(CatalogueText(kCancel)));
}

bool PlotSavePanel::Open(PlotFormat format, bool fromCoordinates, bool fromButton) {
  const Drawing d = source_();
  // Without a record the panel is left exactly as it was.
  if (!d.settings) return false;
  const DialSettings& s = *d.settings;
  // A dial type without a plot-file routine would give an empty file.
  if (!HasPlotWriter(s)) {
    Ui().ShowMessage(Caption(CaptionKind::Problem), NoConstructionMessage(), MessageIcon::Error);
    hide();
    return false;
  }
  // Index 2 is the list in a text file and 0 is no list; the choice is set again on every opening.
  coordinates_->SetItemIndex(fromCoordinates ? 2 : 0);
  RemoveStaleTemporaryFile();
  // The foot question comes only for a save button, only when the dial's rules ask for it and only
  // when the foot lies outside the canvas; a true answer from AskCancelForFootOutside closes the
  // panel.
  if (PrintRulesOf(s).askFootOutsideOnSave && fromButton &&
      !FootInsideDrawing(d.view.foot.x, d.view.foot.y, d.canvasWidth, d.canvasHeight) && AskCancelForFootOutside()) {
    hide();
    return false;
  }
  format_ = format;
  Recaption();
  // The stored weight is clamped only for display, e.g. 5 shows index 2 and 0 shows index 0; the
  // record keeps its value until the user picks a width.
  width_->setCurrentIndex(std::clamp(s.PlotLineWeight, 1, 3) - 1);
  dateinamenErgaenzen();
  const bool planar = OffersCoordinateList(s);
  coordinates_->setEnabled(planar);
  // Dials without a coordinate list get the group disabled and forced to "no list".
  if (!planar) coordinates_->SetItemIndex(0);
  // Refreshes the list file label for the choice just set.
  CoordinateChoiceChanged(coordinates_->ItemIndex());
  show();
  raise();
  return true;
}

void PlotSavePanel::namehpgChange() {
  // The label shows a list file name only while "list in file" (index 2) is chosen.
  listName_->setText(coordinates_->ItemIndex() == 2
                         ? ToQ(CoordinateListFileName(name_->text().toStdString()))
                         : QString());
}

void PlotSavePanel::dateinamenErgaenzen() {
  name_->setText(ToQ(CompletePlotFileName(name_->text().toStdString(), format_)));
  namehpgChange();
}

void PlotSavePanel::CoordinateChoiceChanged(int) { namehpgChange(); }

void PlotSavePanel::dxfComboboxClick(int index) {
  const Drawing d = source_();
  // Index 0 to 2 is written straight into the record as weight 1 to 3.
  if (d.settings) d.settings->PlotLineWeight = index + 1;
}

// The panel hides afterwards whether or not the save took place.
void PlotSavePanel::BtnWeiterClick() {
  dateinamenErgaenzen();
  if (coordinates_->ItemIndex() == 2) WarnIfCoordinateListExists(listName_->text().toStdString());
  SetCurrentPlotFileName(name_->text().toStdString());
  makeHPGClick();
  hide();
}

void PlotSavePanel::makeHPGClick() {
  const Drawing d = source_();
  if (!d.settings) return;
  DialSettings& s = *d.settings;
  // Cancelling the file dialog ends here: nothing is written and no saved signal is sent.
  const auto chosen = ChoosePlotFileName(format_);
  if (!chosen) return;
  // The next save starts from the file chosen now, in its folder.
  name_->setText(ToQ(*chosen));
  // The wait cursor is set only after the last early return, so it is always restored below.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  DialPlotRequest r;
  r.format = format_;
  r.fileName = *chosen;
  r.lineWeight = s.PlotLineWeight;
  r.view = d.view;
  r.canvasWidth = d.canvasWidth;
  r.canvasHeight = d.canvasHeight;
  r.footPlaced = d.footPlaced;
  r.textPlaced = d.textPlaced;
  // The grid question comes before the file is written; the save never asks.
  r.grid.ask = false;
  if (PlotFileAsksForGrid(s, r.view.zoom)) r.grid.millimetres = AskGridSpacing();
  std::unique_ptr<PrinterCoordinateList> printerList;
  // A disabled group counts as "no list" whatever index it still holds.
  switch (coordinates_->isEnabled() ? coordinates_->ItemIndex() : 0) {
    case 1:
      // Without a printer source, or when it yields no printer, the request keeps its default
      // coordinate output and no list is printed.
      if (QPrinter* printer = d.printer ? d.printer() : nullptr) {
        printerList = std::make_unique<PrinterCoordinateList>(*printer);
        r.coordinates = CoordinateOutput::Printer;
        r.printerList = printerList.get();
      }
      break;
    case 2: {
      // The list goes beside the saved drawing; a folder chosen in the dialog is kept.
      r.coordinates = CoordinateOutput::TextFile;
      r.coordinateFileName = CoordinateListFileName(*chosen);
      // A second warning comes only when the dialog changed the name away from the one already
      // warned about in BtnWeiterClick.
      if (r.coordinateFileName != listName_->text().toStdString())
        WarnIfCoordinateListExists(r.coordinateFileName);
      break;
    }
    default:
      break;
  }
  last_ = SaveDialPlotFile(s, r);
  // The list object must outlive the save, because r.printerList points to it.
  printerList.reset();  // the list channel is closed when the drawing is written
  QApplication::restoreOverrideCursor();
  QStringList log;
  for (const std::string& line : last_.conversionLog) log << ToQ(line);
  // The converter log is sent after every completed save call, successful or not.
  emit saved(log);
}

// Closing the panel saves nothing and leaves the record as it is.
void PlotSavePanel::abbruch() { hide(); }

}  // namespace skiagraf::gui

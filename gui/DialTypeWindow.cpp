/*
 * Runs the dial-type input window, which has the list of dial types on the left and, on the right,
 * the sub-kind radio groups, the edits for a type's defining quantities, a picture button and a
 * note for types without a construction. Each radio click writes into the record that Settings()
 * returns and, for most groups, refills form_ with FillDialTypeFields; it then calls ShowSettings.
 * ShowSettings works out from the record which entry is checked, which groups and rows show, the
 * captions and the picture. An edit that loses focus is handed by name to DialTypeFieldExit, and
 * Validate checks the whole form when the focus leaves the window or CheckAll runs. The ham dial
 * has no letter of its own, so hamChosen_ carries its choice from RG1Click to ShowSettings.
 */
#include "DialTypeWindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "GalleryPanel.h"
#include "MainWindow.h"
#include "Pictures.h"
#include "InputWidgets.h"
#include "RadioGroup.h"
#include "dials/DialDispatch.h"
#include "dials/common/DialText.h"
#include "dials/ham/HamDial.h"
#include "model/InputRules.h"
#include "text/Texts.h"

#include <QAbstractButton>

namespace skiagraf::gui {

namespace {

// Tag the constructor sets on the window itself with SetTag.
constexpr int kWindowTag = 399;

// Converts to QString and turns each "\n\r" pair into a single "\n", so "a\n\rb" becomes "a\nb"
// and a QLabel shows one break per line; RecaptionOwn uses it for the expert-mode line.
QString Lines(const std::string& text) {
  QString q = ToQ(text);
  q.replace("\n\r", "\n");
  return q;
}

}  // namespace

// Picture number of the record's dial-type entry. It is 0 when FindDialType finds no entry, and
// ShowSettings treats 0 as no picture and disables the button.
int DialTypePicture(const DialSettings& s) {
  const DialTypeEntry* e = FindDialType(s);
  return e ? e->picture : 0;
}

// Size of that picture on the button. Without an entry it falls back to 82 by 82, the same icon
// size BuildWidgets starts with.
QSize DialTypePictureSize(const DialSettings& s) {
  const DialTypeEntry* e = FindDialType(s);
  return e ? QSize(e->pictureWidth, e->pictureHeight) : QSize(82, 82);
}

// The help topic is taken from the record's item before anything is built; std::max turns a
// negative result of DialTypeItemOf into topic 0.
DialTypeWindow::DialTypeWindow(MainWindow* frame, QWidget* parent)
    : InputTaskWindow("F4", DialTypeHelpTopic(std::max(0, DialTypeItemOf(Settings()))), 2, frame, parent),
      form_(this) {
  SetTag(this, kWindowTag);
  DialSettings& s = Settings();
  // A type that only expert mode offers gives way to the horizontal dial.
  LeaveExpertOnlyType(s);
  // The shown list depends on expert mode, and items_ maps each shown index to its full-list item.
  // RG1Click uses that map one way and ShowSettings the other.
  items_ = DialTypeListItems(s.ExpertMode);
  // The widgets must exist before FillDialTypeFields writes the record into form_ and before
  // ShowSettings sets selections and visibility.
  BuildWidgets();
  FillDialTypeFields(form_, s);
  ShowSettings();
  RecaptionWindow(this);
  // Focus changes are watched application-wide so that FocusChanged can validate when the focus
  // moves out of this window.
  connect(qApp, &QApplication::focusChanged, this, &DialTypeWindow::FocusChanged);
}

void DialTypeWindow::BuildWidgets() {
  rg1_ = new RadioGroup("RG1", this);
  std::vector<int> tags;
  // Captions are looked up by each item's text number in the order of items_, so radio i stands
  // for items_[i], which RG1Click and MarkTypesWithoutConstruction rely on.
  for (int item : items_) tags.push_back(DialTypeItemTextNumber(item));
  SetRadioCatalogueItems(rg1_, tags, 401);
  connect(rg1_, &RadioGroup::itemClicked, this, &DialTypeWindow::RG1Click);

  rgSchirm_ = new RadioGroup("rgSchirm", this);
  SetRadioTexts(rgSchirm_, TextSource::Catalogue, 409, 3, 412);
  connect(rgSchirm_, &RadioGroup::itemClicked, this, [this](int item) {
    // An item without a letter (0) changes nothing. Otherwise the letter becomes both the
    // dial-type code and the umbrella orientation, so the record's type itself changes and the
    // fields are refilled for it.
    const char letter = UmbrellaLetterOfItem(item);
    if (!letter) return;
    Settings().DialTypeCode = letter;
    Settings().UmbrellaOrientation = letter;
    FillDialTypeFields(form_, Settings());
    ShowSettings();
  });
  rgAltitude_ = new RadioGroup("rgAltitude", this);
  SetRadioTexts(rgAltitude_, TextSource::Catalogue, 350, 3, 353);
  connect(rgAltitude_, &RadioGroup::itemClicked, this, [this](int item) {
    // Unlike the other sub-kind groups, this one does not refill form_: only UpdateHabermelGnomon
    // runs on the record before ShowSettings.
    Settings().AltitudeDialKind = item;
    UpdateHabermelGnomon(Settings());
    ShowSettings();
  });
  rgZyl_ = new RadioGroup("rgZyl", this);
  SetRadioTexts(rgZyl_, TextSource::Catalogue, 340, 3, 339);
  connect(rgZyl_, &RadioGroup::itemClicked, this, [this](int item) {
    Settings().CylinderKind = item;
    FillDialTypeFields(form_, Settings());
    ShowSettings();
  });
  rgAzMain_ = new RadioGroup("rgAzMain", this);
  SetRadioTexts(rgAzMain_, TextSource::Catalogue, 357, 2, 359);
  connect(rgAzMain_, &RadioGroup::itemClicked, this, [this](int item) {
    // The click is ignored unless the record's type is the azimuth-circles sub-kind. Item 0 stores
    // 0 and every other item stores 1, which is the same mapping ShowSettings uses to check the
    // radio.
    const DialTypeEntry* e = FindDialType(Settings());
    if (!e || e->subKind != DialSubKind::AzimuthCircles) return;
    Settings().AzimuthCircleKind = item == 0 ? 0 : 1;
    ShowSettings();
  });

  // Flat 90 by 90 button that carries the type picture; ShowSettings stores the picture number on
  // it and PictureClick reads it back.
  picture_ = new QPushButton(this);
  picture_->setObjectName("btPicture");
  picture_->setFlat(true);
  picture_->setFixedSize(90, 90);
  picture_->setIconSize(QSize(82, 82));
  connect(picture_, &QPushButton::clicked, this, &DialTypeWindow::PictureClick);
  QLabel* pictureNote = MakeLabel(this, "Label11", 413);
  pictureNote->setWordWrap(true);

  auto* fields = new QWidget(this);
  fields->setObjectName("PanelFelder");
  auto* grid = new QGridLayout(fields);
  // Puts a label and its edit into row r, columns 0 and 1. The edit is made first because
  // MakeLabel is given it, and both pointers are written back through the reference parameters.
  auto row = [&](int r, QLabel*& label, const char* labelName, int tag, QLineEdit*& edit, const char* name) {
    edit = MakeEdit(fields, name, 80);
    label = MakeLabel(fields, labelName, tag, edit);
    grid->addWidget(label, r, 0);
    grid->addWidget(edit, r, 1);
  };
  row(0, label1_, "Label1", 402, edit1_, "Edit1");
  // The degree labels and the note take columns 2 and 3 of the first two rows; ShowSettings shows
  // and hides them together with their row.
  degrees1_ = MakeLabel(fields, "Label14", 414);
  grid->addWidget(degrees1_, 0, 2);
  labelNote1_ = MakeLabel(fields, "Label12", 403);
  grid->addWidget(labelNote1_, 0, 3);
  row(1, label2_, "Label2", 404, edit2_, "Edit2");
  degrees2_ = MakeLabel(fields, "Label15", 414);
  grid->addWidget(degrees2_, 1, 2);
  row(2, label3_, "Label3", 405, edit3_, "Edit3");
  row(3, labelZylang_, "Label4", 571, edZylang_, "EdZylang");
  row(4, labelZylRad_, "Label5", 345, edZylRad_, "EdZylRad");
  row(5, labelDurch_, "Label6", 406, rDurch_, "rDurchEdit");
  row(6, labelHaber_, "Label7", 406, edHaber_, "edHaber");
  // Column 4 takes all spare width, so the fields stay packed to the left.
  grid->setColumnStretch(4, 1);

  // Shown while the chosen type has no construction yet.
  noConstruction_ = new QLabel(this);
  noConstruction_->setObjectName("LabelKeineKonstruktion");
  noConstruction_->setWordWrap(true);
  noConstruction_->setStyleSheet("color: #800000");

  label9_ = MakeLabel(this, "Label9", 407);
  QLabel* label10 = MakeLabel(this, "Label10", 408);
  label13_ = new QLabel(this);
  label13_->setObjectName("Label13");

  // close_ and cancel_ are inherited members, and they are connected and laid out only after
  // MakeStepButtons.
  MakeStepButtons("Button1", 7);
  // The close button goes through Button1Click, which may only hide the gallery instead of
  // closing.
  connect(close_, &QPushButton::clicked, this, &DialTypeWindow::Button1Click);

  auto* right = new QVBoxLayout;
  auto* top = new QHBoxLayout;
  top->addWidget(picture_, 0, Qt::AlignTop);
  top->addWidget(pictureNote, 1, Qt::AlignVCenter);
  right->addLayout(top);
  // All four sub-kind groups are always laid out; ShowSettings decides which are visible.
  for (RadioGroup* g : {rgSchirm_, rgAltitude_, rgZyl_, rgAzMain_}) right->addWidget(g);
  right->addWidget(fields);
  right->addWidget(label9_);
  right->addWidget(noConstruction_);
  right->addStretch();

  auto* columns = new QHBoxLayout;
  columns->addWidget(rg1_, 0, Qt::AlignTop);
  columns->addLayout(right, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(label10);
  buttons->addStretch();
  buttons->addWidget(cancel_);
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addWidget(label13_);
  layout->addLayout(buttons);

  // The filter on every edit handles focus-out (reading the field back) and Enter (moving on), as
  // eventFilter shows.
  for (QLineEdit* e : {edit1_, edit2_, edit3_, edZylang_, edZylRad_, rDurch_, edHaber_}) e->installEventFilter(this);
}

void DialTypeWindow::ShowSettings() {
  const DialSettings& s = Settings();
  // The ham dial keeps the dial-type letter of the record (it is made in the drawing
  // window), so its item is checked by what was clicked, not by the letter.
  const int item = hamChosen_ ? kHamDialItem : DialTypeItemOf(s);
  // If the item is not in the current list, for instance because expert mode changed the list,
  // SetItemIndex gets -1 and no radio is checked.
  const auto at = std::find(items_.begin(), items_.end(), item);
  rg1_->SetItemIndex(at == items_.end() ? -1 : static_cast<int>(at - items_.begin()));
  // The grey marks are renewed on each call, so they follow any change of the list.
  MarkTypesWithoutConstruction();
  // For the ham dial, whether a construction exists comes from its item; for any other type it
  // depends on whether ConstructionFor finds one for the record.
  const bool constructed = hamChosen_ ? DialTypeItemConstructed(kHamDialItem) : ConstructionFor(s) != nullptr;
  if (hamChosen_)
    noConstruction_->setText(
        ToQ(DialTypeItemName(kHamDialItem) + Bilingual(" – noch keine Konstruktion", " – no construction yet")));
  else
    noConstruction_->setText(ToQ(NotConstructedYetText(s)));
  // The note shows only when no construction exists; its text is set in both cases.
  noConstruction_->setVisible(!constructed);
  const DialTypeView v = DialTypeViewOf(s);
  rgSchirm_->setVisible(v.Umbrella);
  // An orientation letter with no umbrella item gives a negative index, which falls back to the
  // first radio.
  rgSchirm_->SetItemIndex(std::max(0, UmbrellaItemOf(s.DialTypeCode)));
  rgAltitude_->setVisible(v.Altitude);
  rgAltitude_->SetItemIndex(s.AltitudeDialKind);
  rgZyl_->setVisible(v.Cylinder);
  rgZyl_->SetItemIndex(s.CylinderKind);
  rgAzMain_->setVisible(v.Azimuth);
  // Any non-zero stored azimuth kind is shown as the second radio.
  rgAzMain_->SetItemIndex(s.AzimuthCircleKind == 0 ? 0 : 1);

  // Each view flag shows or hides a whole row at once: label and edit, plus the degree label (and
  // note) on the first two rows.
  const std::pair<bool, std::vector<QWidget*>> shown[] = {
      {v.WallDeclination, {label1_, edit1_, degrees1_, labelNote1_}}, {v.Inclination, {label2_, edit2_, degrees2_}},
      {v.Gnomon, {label3_, edit3_}},         {v.CylinderLength, {labelZylang_, edZylang_}},
      {v.CylinderRadius, {labelZylRad_, edZylRad_}}, {v.RingDiameter, {labelDurch_, rDurch_}},
      {v.HabermelDiameter, {labelHaber_, edHaber_}}};
  for (const auto& [visible, widgets] : shown)
    for (QWidget* w : widgets) w->setVisible(visible);
  // Tag and text are both set again on every call, so these two captions follow the type.
  SetTag(label1_, v.DeclinationCaption);
  label1_->setText(ToQ(CatalogueText(v.DeclinationCaption)));
  SetTag(labelZylang_, v.CylinderLengthCaption);
  labelZylang_->setText(ToQ(CatalogueText(v.CylinderLengthCaption)));
  label9_->setVisible(v.EmptyFieldNote);

  // The picture is scaled to the entry's size, ignoring aspect ratio, and the icon size is then
  // set to match, so types with differently sized pictures use the whole size.
  const int picture = DialTypePicture(s);
  const QSize size = DialTypePictureSize(s);
  if (picture != 0) {
    picture_->setIcon(QIcon(QPixmap::fromImage(
        PictureImage(picture).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))));
    picture_->setIconSize(size);
    picture_->setToolTip(PictureCaption(picture));
  } else {
    picture_->setIcon(QIcon());
    picture_->setToolTip(QString());
  }
  // The number kept on the button is what PictureClick opens; with 0 the button is disabled, so a
  // click cannot reach the gallery.
  picture_->setProperty("picture", picture);
  picture_->setEnabled(picture != 0);
  // Other fields, captions and sub-kinds need another width: the window grows with
  // them instead of cutting them.
  if (layout()) layout()->activate();
  FitTaskFrame(this);
}

void DialTypeWindow::MarkTypesWithoutConstruction() {
  const QString tip = QString::fromUtf8(Bilingual("Für diesen Sonnenuhrtyp gibt es noch keine Konstruktion: er lässt sich auswählen und "
                        "einstellen, aber noch nicht zeichnen, drucken oder speichern.",
                        "There is no construction for this type of sundial yet: it can be chosen and set up, but "
                        "not yet drawn, printed or saved."));
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    // Buttons are found by the name "<group name>_<index>", so index i matches items_[i]. A button
    // that is not found is skipped.
    auto* button = rg1_->findChild<QAbstractButton*>(rg1_->objectName() + "_" + QString::number(i));
    if (!button) continue;
    const bool constructed = DialTypeItemConstructed(items_[static_cast<size_t>(i)]);
    // Besides the grey style and the tooltip, the state is recorded in the "constructed" property
    // of the button.
    button->setProperty("constructed", constructed);
    button->setStyleSheet(constructed ? QString() : QString("color: gray"));
    button->setToolTip(constructed ? QString() : tip);
  }
}

void DialTypeWindow::RG1Click(int listIndex) {
  // Out-of-range indices, -1 among them, are ignored.
  if (listIndex < 0 || listIndex >= static_cast<int>(items_.size())) return;
  const int item = items_[static_cast<size_t>(listIndex)];
  DialSettings& s = Settings();
  // hamChosen_ must be set before ShowSettings, which checks the ham entry by this flag and not by
  // the record's letter.
  hamChosen_ = item == kHamDialItem;
  // The ham dial is the drawing window's ham mode: its aid goes over the record's dial.
  SharedHamAid().on = hamChosen_;
  SelectDialTypeItem(s, item);
  // Choosing the ham dial leaves the previous help context in place.
  if (item != kHamDialItem) SetHelpContext(DialTypeHelpTopic(item));
  FillDialTypeFields(form_, s);
  ShowSettings();
}

// The window cannot be left with entries that fail its validation: when the focus
// goes to another window, the validation runs and, if it fails, the focus comes back
// with a beep. Message boxes and menus are no other window.
void DialTypeWindow::FocusChanged(QWidget* old, QWidget* now) {
  // The check runs only when the focus moves from a widget inside this visible window to one
  // outside it, and not while Leaving() holds. focusCheck_ blocks re-entry, because the setFocus
  // below raises focusChanged again.
  if (focusCheck_ || Leaving() || !old || !now || !isVisible() || !isAncestorOf(old) || isAncestorOf(now)) return;
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
  focusCheck_ = true;
  // On failure the focus returns to the widget that had just lost it.
  if (!Validate()) old->setFocus(Qt::OtherFocusReason);
  focusCheck_ = false;
}

void DialTypeWindow::PictureClick() {
  // A picture number of 0, or no main window, does nothing.
  const int picture = picture_->property("picture").toInt();
  if (picture == 0 || !frame_) return;
  frame_->Gallery()->ShowCentred();
  frame_->Gallery()->ShowPicture(picture);
}

bool DialTypeWindow::Validate() {
  // Used by both CheckAll and FocusChanged; a refusal is signalled with a beep.
  const bool ok = ValidateDialType(form_, Settings());
  if (!ok) QApplication::beep();
  return ok;
}

void DialTypeWindow::Button1Click() {
  if (frame_ && frame_->Gallery()->isVisible()) {
    frame_->Gallery()->StopAndHide();  // the close button first hides the large picture
    return;
  }
  CloseOrNext();
}

bool DialTypeWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  // A focus loss to another window or to a popup does not count as leaving a field, and neither
  // does one from a hidden edit. leaving_ keeps a nested focus-out during DialTypeFieldExit from
  // running it a second time.
  if (edit && event->type() == QEvent::FocusOut && !leaving_) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && edit->isVisible()) {
      leaving_ = true;
      DialTypeFieldExit(form_, edit->objectName().toStdString(), Settings());
      leaving_ = false;
    }
  }
  if (edit && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Return and Enter move to the next field and are consumed, so the edit never receives them.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  // Every other event goes to TaskWindow's filter.
  return TaskWindow::eventFilter(watched, event);
}

// Sets all texts again: input captions, then ShowSettings for the type-dependent captions, the
// expert-mode line and the step buttons.
void DialTypeWindow::RecaptionOwn() {
  RecaptionInputTexts(this);
  ShowSettings();
  label13_->setText(Lines(ExpertModeLine(Settings().ExpertMode)));
  RecaptionStep();
}

}  // namespace skiagraf::gui

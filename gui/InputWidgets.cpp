/*
 * Builds the line edits, labels, check boxes, radio groups and choosers of the input windows, and
 * re-applies their catalogue texts. SetRadioTexts, SetRadioCatalogueItems and MakeChooser store in
 * dynamic properties where a widget's texts come from. RecaptionInputTexts reads those properties
 * back to refill items and titles, so a language change needs only that one call over a window.
 * WidgetEntryForm wraps line edits, found by object name, as LineEditField for the entry checks
 * and caches each wrapper. KeyFilter sits on a single edit and drops typed characters its kind
 * does not allow.
 */
#include "InputWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>

#include "RadioGroup.h"
#include "Recaption.h"
#include "model/DialSettings.h"
#include "model/InputRules.h"
#include "text/Texts.h"

namespace skiagraf::gui {

// A cached field is returned first, so repeated lookups of one name give the same EntryField.
// Otherwise a QLineEdit anywhere below root_ with that object name is wrapped and cached. A name
// with no such edit returns nullptr and is not cached, so a later lookup can still find an edit
// added afterwards.
EntryField* WidgetEntryForm::Find(std::string_view name) {
  auto it = fields_.find(name);
  if (it != fields_.end()) return it->second.get();
  // The size is passed explicitly because a string_view need not end in a null character.
  auto* edit = root_->findChild<QLineEdit*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  if (!edit) return nullptr;
  auto field = std::make_unique<LineEditField>(edit);
  EntryField* result = field.get();
  fields_.emplace(std::string(name), std::move(field));
  return result;
}

namespace {

class KeyFilter : public QObject {
 public:
  KeyFilter(KeyFilterKind kind, QObject* parent) : QObject(parent), kind_(kind) {}

 protected:
  // Returning true consumes the key press so the edit never sees it; false lets it through
  // unchanged.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Editing and navigation keys (and every short-cut) pass; only typed
    // characters are filtered.
    if (text.isEmpty() || !text[0].isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      return false;
    const QChar c = text[0];
    if (c.isDigit()) return false;
    if (kind_ == KeyFilterKind::Decimal) {
      if (c == '-' || c == '.') return false;
      // The comma is swallowed and '.' is inserted at the cursor instead. The insert is not a key
      // event, so it does not come back through this filter. Typing "3,5" leaves "3.5".
      if (c == ',') {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) edit->insert(".");
        return true;
      }
    }
    return true;  // dropped
  }

 private:
  KeyFilterKind kind_;
};

}  // namespace

// The filter is created as a child of the edit, so it is deleted together with the edit.
void InstallKeyFilter(QLineEdit* edit, KeyFilterKind kind) { edit->installEventFilter(new KeyFilter(kind, edit)); }

QLineEdit* MakeEdit(QWidget* parent, const char* name, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setFixedWidth(width);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

QLabel* MakeLabel(QWidget* parent, const char* name, int tag, QWidget* buddy) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  SetTag(label, tag);
  label->setText(ToQ(CatalogueText(tag)));
  if (buddy) label->setBuddy(buddy);
  return label;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, int tag) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(name);
  SetTag(box, tag);
  box->setText(ToQ(CatalogueText(tag)));
  return box;
}

void SetRadioTexts(RadioGroup* group, TextSource source, int first, int count, int captionTag, int extraEmpty) {
  // "p" and "c" are the markers RecaptionRadio compares against to choose the phrase store or the
  // catalogue.
  group->setProperty("itemSource", source == TextSource::Phrase ? "p" : "c");
  group->setProperty("itemFirst", first);
  group->setProperty("itemCount", count);
  group->setProperty("itemExtra", extraEmpty);
  group->setProperty("itemCaption", captionTag);
  RecaptionInputTexts(group);
}

void SetRadioCatalogueItems(RadioGroup* group, const std::vector<int>& tags, int captionTag) {
  QVariantList list;
  for (int t : tags) list << t;
  group->setProperty("itemTags", list);
  group->setProperty("itemCaption", captionTag);
  RecaptionInputTexts(group);
}

QComboBox* MakeChooser(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setProperty("chooser", QString(name));
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  RecaptionInputTexts(combo);
  return combo;
}

namespace {

// itemTags takes precedence over itemSource, and a group with neither is left untouched.
// PhraseList gets an inclusive first and last, while CatalogueList gets first and count: first 0
// and count 2 give phrases 0 to 1.
void RecaptionRadio(RadioGroup* group) {
  QStringList items;
  const QVariant tags = group->property("itemTags");
  if (tags.isValid()) {
    for (const QVariant& t : tags.toList()) items << ToQ(CatalogueText(t.toInt()));
  } else if (group->property("itemSource").isValid()) {
    const int first = group->property("itemFirst").toInt();
    const int count = group->property("itemCount").toInt();
    items = group->property("itemSource").toString() == "p" ? ToQ(PhraseList(first, first + count - 1))
                                                            : ToQ(CatalogueList(first, count));
    for (int i = 0; i < group->property("itemExtra").toInt(); ++i) items << QString();
  } else {
    return;
  }
  group->SetItems(items);
  const int caption = group->property("itemCaption").toInt();
  // A caption borrowed from a check box keeps no accelerator of its own.
  const bool plain = group->property("captionPlain").toBool();
  // A caption tag of zero or below clears the title.
  if (caption <= 0) group->setTitle(QString());
  else if (plain) group->setTitle(ToQ(TextWithoutAccelerator(caption)).trimmed());
  else group->setTitle(ToQ(CatalogueText(caption)));
}

// Signals are blocked while the list is cleared and refilled, so listeners see no spurious change.
// The previous index is capped at the new last item: index 5 with three items becomes 2, and an
// empty list gives -1, which is no selection.
void RecaptionChooser(QComboBox* combo) {
  const ChooserInfo* info = FindChooser(combo->property("chooser").toString().toStdString());
  if (!info) return;
  const QStringList items = ToQ(ChooserItems(info->List, Settings()));
  const bool blocked = combo->blockSignals(true);
  const int index = combo->currentIndex();
  combo->clear();
  combo->addItems(items);
  combo->setCurrentIndex(std::min<int>(index, static_cast<int>(items.size()) - 1));
  combo->blockSignals(blocked);
}

void RecaptionOne(QWidget* w) {
  if (auto* group = qobject_cast<RadioGroup*>(w)) RecaptionRadio(group);
  else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->property("chooser").isValid())
    RecaptionChooser(combo);
}

}  // namespace

// Only a widget whose parent is a QMdiSubWindow is handled. The frame is resized only when it is
// smaller than its bounded size hint or larger than the viewport. Its position is then clamped so
// the frame stays inside the area: at x 700 with width 300 in an 800-wide area, it moves to x 500.
void FitTaskFrame(QWidget* task) {
  auto* frame = qobject_cast<QMdiSubWindow*>(task->parentWidget());
  if (!frame) return;
  if (!Settings().NormalWindows) {
    frame->showMaximized();
    return;
  }
  QMdiArea* area = frame->mdiArea();
  if (!area) return;
  const QSize room = area->viewport()->size();
  const QSize wanted = frame->sizeHint().boundedTo(room);
  if (frame->width() < wanted.width() || frame->height() < wanted.height() || frame->width() > room.width() ||
      frame->height() > room.height())
    frame->resize(wanted);
  QPoint at = frame->pos();
  at.setX(std::clamp(at.x(), 0, std::max(0, room.width() - frame->width())));
  at.setY(std::clamp(at.y(), 0, std::max(0, room.height() - frame->height())));
  frame->move(at);
}

// The window itself is handled first, then every descendant.
void RecaptionInputTexts(QWidget* window) {
  RecaptionOne(window);
  for (QWidget* w : window->findChildren<QWidget*>()) RecaptionOne(w);
}

}  // namespace skiagraf::gui

/*
 * Implements UserInterface with modal Qt dialogs parented to parent_. Message and prompt texts
 * pass through DisplayText, and file filters pass through QtFileFilter. Dismissed dialogs map to
 * the cautious answer or to an empty optional. The save chooser hands back the caller's own bytes
 * when the proposed name is kept, and otherwise the chosen name in the local file name encoding.
 */
#include "QtUserInterface.h"

#include <QAbstractButton>
#include <utility>

#include "text/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>

namespace skiagraf::gui {

QString DisplayText(const std::string& text) {
  QString s = QString::fromStdString(text);
  // "\n\r" is replaced first: replacing lone '\r' before it would turn "a\n\rb" into "a\n\nb"
  // instead of "a\nb".
  s.replace("\n\r", "\n");
  s.replace("\r\n", "\n");
  s.replace('\r', '\n');
  return s;
}

QString QtFileFilter(const std::string& filter) {
  // The stored form alternates description and pattern: "Text (*.a)|*.a|All (*.*)|*.*".
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  // Pairs are taken two at a time; a trailing odd part is dropped. E.g. "Text|*.a;*.b|All|*.*"
  // gives "Text (*.a *.b);;All (*.*)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    pattern.replace(';', ' ');
    out << parts[i].trimmed() + " (" + pattern + ")";
  }
  // A string without any '|' pair becomes a single filter as it stands; an empty string gives no
  // filter.
  if (out.isEmpty() && !filter.empty()) out << QString::fromStdString(filter);
  return out.join(";;");
}

static QMessageBox::Icon ToQtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    // None, and any value not listed, gives no icon.
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

void QtUserInterface::ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) {
  QMessageBox box(ToQtIcon(icon), QString::fromStdString(title), DisplayText(text), QMessageBox::Ok,
                  parent_);
  box.setObjectName("MessageBox");
  // The box only has Ok, so the result of exec() is not needed.
  box.exec();
}

Answer QtUserInterface::Ask(const std::string& title, const std::string& text, QuestionButtons buttons,
                            MessageIcon icon) {
  // An unlisted button set leaves the box with no standard buttons.
  QMessageBox::StandardButtons qtButtons;
  switch (buttons) {
    case QuestionButtons::YesNo: qtButtons = QMessageBox::Yes | QMessageBox::No; break;
    case QuestionButtons::YesNoCancel:
      qtButtons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
    case QuestionButtons::OkCancel: qtButtons = QMessageBox::Ok | QMessageBox::Cancel; break;
  }
  QMessageBox box(ToQtIcon(icon), QString::fromStdString(title), DisplayText(text), qtButtons, parent_);
  box.setObjectName("QuestionBox");
  // The buttons speak the program's language, not the desktop's.
  const std::pair<QMessageBox::StandardButton, ShellText> captions[] = {
      {QMessageBox::Yes, ShellText::DialogYes}, {QMessageBox::No, ShellText::DialogNo},
      {QMessageBox::Cancel, ShellText::DialogCancel}};
  // Only buttons present in the box are renamed; box.button() returns null for the others.
  for (const auto& [button, text] : captions)
    if (QAbstractButton* b = box.button(button)) b->setText(QString::fromStdString(ShellCaption(text)));
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    default: break;
  }
  // Closing the box with Escape or the window button is the cautious answer.
  return buttons == QuestionButtons::YesNo ? Answer::No : Answer::Cancel;
}

std::optional<std::string> QtUserInterface::InputText(const std::string& title, const std::string& prompt,
                                                      const std::string& initial) {
  bool ok = false;
  const QString text = QInputDialog::getText(parent_, QString::fromStdString(title), DisplayText(prompt),
                                             QLineEdit::Normal, QString::fromStdString(initial), &ok);
  // Cancel gives no value, while an accepted empty entry gives an empty string.
  if (!ok) return std::nullopt;
  return text.toStdString();
}

std::optional<std::string> QtUserInterface::ChooseOpenFile(const FileChoice& choice) {
  const QString name = QFileDialog::getOpenFileName(parent_, QString::fromStdString(choice.title),
                                                    QString::fromStdString(choice.initialName),
                                                    QtFileFilter(choice.filter));
  // An empty name means the dialog was cancelled.
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

std::optional<std::string> QtUserInterface::ChooseSaveFile(const FileChoice& choice) {
  // The filter index is chosen but not passed on.
  int filter = 0;
  return ChooseSaveFileAndFilter(choice, filter);
}

std::optional<std::string> QtUserInterface::ChooseSaveFileAndFilter(const FileChoice& choice, int& filterIndex) {
  const QString filters = QtFileFilter(choice.filter);
  // The proposed name may be a file's own name in bytes that are not UTF-8: it is shown
  // decoded, and handed back in its own bytes when the user keeps it.
  const QString initial = QFile::decodeName(QByteArray::fromStdString(choice.initialName));
  QFileDialog dialog(parent_, QString::fromStdString(choice.title), initial, filters);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  if (!choice.defaultExtension.empty()) {
    QString ext = QString::fromStdString(choice.defaultExtension);
    // A leading dot is stripped, e.g. ".plt" becomes "plt", since Qt wants the suffix without it.
    if (ext.startsWith('.')) ext.remove(0, 1);
    dialog.setDefaultSuffix(ext);
  }
  const QStringList names = filters.split(";;");
  if (choice.extensionFollowsFilter) {
    // Picking another filter gives the typed name that filter's extension.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
      // E.g. for "DXF (*.dxf)" the text between "*." and ")" gives "dxf"; a filter without "*." or
      // one with "*.*" leaves the name alone.
      const int open = filter.indexOf("*."), close = filter.indexOf(')', open);
      if (open < 0) return;
      const QString ext = filter.mid(open + 2, close - open - 2).toLower();
      if (ext == "*") return;
      dialog.setDefaultSuffix(ext);
      auto* edit = dialog.findChild<QLineEdit*>();
      if (!edit || edit->text().isEmpty()) return;
      QString name = edit->text();
      // Only an extension after the first character is cut, so "plan.plt" becomes "plan.dxf" while
      // ".plt" becomes ".plt.dxf".
      const int dot = name.lastIndexOf('.');
      if (dot > 0) name.truncate(dot);
      edit->setText(name + "." + ext);
    });
  }
  // QFileDialog asks before overwriting an existing file in save mode.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // A filter name not found in the list (indexOf gives -1) counts as the first filter.
  filterIndex = std::max(0, static_cast<int>(names.indexOf(dialog.selectedNameFilter())));
  const QString chosen = dialog.selectedFiles().first();
  const auto absolute = [](const QString& name) { return QDir::cleanPath(QFileInfo(name).absoluteFilePath()); };
  // Both names are compared as cleaned absolute paths; if they match, the caller's original bytes
  // are returned instead of the decoded name.
  if (!choice.initialName.empty() && absolute(chosen) == absolute(initial)) return choice.initialName;
  // Any other choice is returned in the local file name encoding.
  return QFile::encodeName(chosen).toStdString();
}

}  // namespace skiagraf::gui

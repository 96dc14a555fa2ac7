/*
 * Backs the window's message and file-dialog services with Qt widgets. show maps the request's
 * icon and button set onto a QMessageBox, gives each set an Esc button, runs it modally and maps
 * the result back to an Answer, falling back to the Esc answer. Open and save dialogs both start
 * in the one folder kept in QSettings under a single key and store the folder of every accepted
 * name, so either dialog starts where the other last left off. Cancelled dialogs return nullopt
 * and leave the remembered folder unchanged.
 */
#include "ui/qtservices.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>

#include "ui/filenames.h"

namespace veq::ui {

namespace {

// Icon::None, and any value the switch does not list, falls through to NoIcon.
QMessageBox::Icon toQt(Icon icon) {
  switch (icon) {
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::Critical:
      return QMessageBox::Critical;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// Answer::Ok, and any unlisted value, falls through to Ok.
QMessageBox::StandardButton toQt(Answer a) {
  switch (a) {
    case Answer::Yes:
      return QMessageBox::Yes;
    case Answer::No:
      return QMessageBox::No;
    case Answer::Cancel:
      return QMessageBox::Cancel;
    case Answer::Ok:
      break;
  }
  return QMessageBox::Ok;
}

}  // namespace

QString messageTitle(const MessageRequest& request) {
  return request.title.isEmpty() ? QStringLiteral("Windows VEQ") : request.title;
}

Answer QtMessageService::show(QWidget* parent, const MessageRequest& request) {
  QMessageBox box(toQt(request.icon), messageTitle(request), request.text, QMessageBox::NoButton, parent);
  // Plain text: message lines are shown as written, line breaks included.
  box.setTextFormat(Qt::PlainText);
  switch (request.buttons) {
    case Buttons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      box.setEscapeButton(QMessageBox::Ok);
      break;
    case Buttons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setEscapeButton(QMessageBox::No);
      break;
    case Buttons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
  }
  // The default is set only when that button is in the box, since QMessageBox::button returns null
  // otherwise; asking for Cancel with YesNo leaves Qt's own default.
  if (box.button(toQt(request.defaultButton))) box.setDefaultButton(toQt(request.defaultButton));
  const int result = box.exec();
  switch (result) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Ok:
      return Answer::Ok;
    default:
      break;
  }
  // Closed some other way: what Esc would have answered.
  switch (request.buttons) {
    case Buttons::YesNoCancel:
      return Answer::Cancel;
    case Buttons::YesNo:
      return Answer::No;
    case Buttons::Ok:
      break;
  }
  return Answer::Ok;
}

namespace {

// One folder for every file dialog: where the last file was opened or saved.
const QString kFolderKey = QStringLiteral("files/lastFolder");

QString rememberedFolder() {
  // The default-constructed QSettings uses the application's own settings store; the value is
  // empty before any file was chosen.
  const QString folder = QSettings().value(kFolderKey).toString();
  // A folder that has gone since is no place to start.
  return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

void rememberFolder(const QString& chosen) { QSettings().setValue(kFolderKey, folderToRemember(chosen)); }

}  // namespace

std::optional<QString> QtFileDialogService::saveFileName(QWidget* parent, const QString& title,
                                                         const QString& suggestedName, const QString& filter) {
  // An empty remembered folder still gives startPath the suggested name to combine with.
  QFileDialog dialog(parent, title, startPath(rememberedFolder(), suggestedName), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The dialog adds the chosen filter's extension to a name typed without
  // one, before it asks about replacing a file of that name.
  const auto followFilter = [&dialog](const QString& chosenFilter) {
    dialog.setDefaultSuffix(filterExtension(chosenFilter));
  };
  // Called once here so the suffix matches the filter selected when the dialog opens, before any
  // filterSelected signal; the connection then keeps it in step with later choices.
  followFilter(dialog.selectedNameFilter());
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // The accepted name is checked again against the filter chosen at acceptance, and an empty
  // result from that check counts as no choice, so nothing is remembered.
  const QString name = withFilterExtension(dialog.selectedFiles().constFirst(), dialog.selectedNameFilter());
  if (name.isEmpty()) return std::nullopt;
  rememberFolder(name);
  return name;
}

std::optional<QString> QtFileDialogService::openFileName(QWidget* parent, const QString& title, const QString& filter) {
  // getOpenFileName returns an empty string when the user cancels, which becomes nullopt here.
  const QString name = QFileDialog::getOpenFileName(parent, title, rememberedFolder(), filter);
  if (name.isEmpty()) return std::nullopt;
  rememberFolder(name);
  return name;
}

}  // namespace veq::ui

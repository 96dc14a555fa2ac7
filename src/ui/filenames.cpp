/*
 * Builds file-dialog names and paths from plain strings, with no dialog and no shared state.
 * withFilterExtension relies on filterExtension; the other helpers stand alone.
 */
#include "ui/filenames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace veq::ui {

QString filterExtension(const QString& filter) {
  // Of a list of filters, the first one is the one a dialog selects.
  const QString first = filter.section(QStringLiteral(";;"), 0, 0);
  const qsizetype open = first.lastIndexOf(QLatin1Char('('));
  const qsizetype close = first.lastIndexOf(QLatin1Char(')'));
  // With no parenthesised list, the whole first filter is read as patterns; "PDF files (*.pdf
  // *.PDF)" yields "*.pdf".
  const QString patterns = open >= 0 && close > open ? first.mid(open + 1, close - open - 1) : first;
  const QString pattern = patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
  // Only "*." followed by characters without wildcards, brackets or dots matches, so "*" and
  // "*.tar.gz" both give an empty extension.
  static const QRegularExpression kPlainExtension(QStringLiteral("^\\*\\.([^*?\\[\\].]+)$"));
  const QRegularExpressionMatch match = kPlainExtension.match(pattern);
  return match.hasMatch() ? match.captured(1) : QString();
}

QString withFilterExtension(const QString& name, const QString& filter) {
  const QString extension = filterExtension(filter);
  const QString fileName = QFileInfo(name).fileName();
  if (extension.isEmpty() || fileName.isEmpty()) return name;
  // A leading dot names a hidden file, not an extension.
  if (fileName.lastIndexOf(QLatin1Char('.')) > 0 && !fileName.endsWith(QLatin1Char('.'))) return name;
  // A name ending in a dot gets no second one: "plan." becomes "plan.pdf".
  return name + (fileName.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + extension;
}

QString folderToRemember(const QString& chosenPath) {
  if (chosenPath.isEmpty()) return QString();
  return QDir::cleanPath(QFileInfo(chosenPath).absolutePath());
}

QString startPath(const QString& rememberedFolder, const QString& suggestedName) {
  // An empty folder or an absolute suggestion returns the suggestion unchanged.
  if (rememberedFolder.isEmpty() || QFileInfo(suggestedName).isAbsolute()) return suggestedName;
  // Only the suggestion's file name: the remembered folder replaces any other.
  const QString fileName = QFileInfo(suggestedName).fileName();
  return fileName.isEmpty() ? QDir::cleanPath(rememberedFolder)
                            : QDir::cleanPath(rememberedFolder + QLatin1Char('/') + fileName);
}

QString nameFromWords(const QStringList& words, const QString& extension) {
  QString name;
  bool gap = false;
  for (const QChar ch : words.join(QLatin1Char(' ')).toLower()) {
    // Non-ASCII letters count as separators, so they are dropped.
    if (ch.isLetterOrNumber() && ch.unicode() < 0x80) {
      // A hyphen goes in only between kept characters, so leading, trailing and repeated
      // separators give none or one.
      if (gap && !name.isEmpty()) name += QLatin1Char('-');
      name += ch;
      gap = false;
    } else {
      gap = true;
    }
  }
  // Words with nothing kept give just ".png".
  return name + QLatin1Char('.') + extension;
}

}  // namespace veq::ui

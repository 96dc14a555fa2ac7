#pragma once
// The parts of a file dialog that need no dialog: the extension a filter
// stands for, a typed name completed with it, the folder to open next time
// and where a dialog starts.

#include <QString>
#include <QStringList>

namespace veq::ui {

// The extension of a filter's first pattern without its dot: "pdf" for
// "PDF files (*.pdf)"; empty for "All files (*)" or a filter with no pattern.
QString filterExtension(const QString& filter);

// The name with the filter's extension added when its file name has none:
// "plan" and "PDF files (*.pdf)" give "plan.pdf"; "plan.txt" stays as typed.
QString withFilterExtension(const QString& name, const QString& filter);

// The folder a chosen file lies in, as an absolute path: where the next
// dialog opens.
QString folderToRemember(const QString& chosenPath);

// Where a dialog starts: the suggested name in the remembered folder. An
// absolute suggestion (the file already open) stays as it is; with no folder
// remembered the suggestion is used as before.
QString startPath(const QString& rememberedFolder, const QString& suggestedName);

// A file name a dialog proposes, made from what the file holds: the words
// in lower case joined by hyphens, anything but letters and digits dropped,
// then the extension ("SWP w Zoning", "Orders per hour", "by Pickers" and
// "png" give "swp-w-zoning-orders-per-hour-by-pickers.png").
QString nameFromWords(const QStringList& words, const QString& extension);

}  // namespace veq::ui

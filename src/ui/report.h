#pragma once
// Print Results to File...: the report written as a one-page PDF (vector
// text and lines) or as plain text, completely or not at all.

#include <QLine>
#include <QRect>
#include <QString>
#include <QVector>
#include "history/report.h"
#include "platform/files.h"

class QPainter;

namespace veq::ui {

enum class ReportForm { Pdf, Text };

// A name ending in ".txt" gets the text form; any other the PDF.
ReportForm reportFormOf(const QString& path);

// Draws the report onto a painter whose unit is the twip, within `page`.
// `floorPlanLines` are the sketch's separators, in twips from its inner top
// left corner.
void drawReport(QPainter& painter, const QRect& page, const history::Report& report,
                const QVector<QLine>& floorPlanLines);

// Writes the report in the form the name asks for. The file is replaced only
// when the whole report is written; on failure returns the path and the reason.
platform::WriteResult writeReport(const QString& path, const history::Report& report,
                                  const QVector<QLine>& floorPlanLines);

}  // namespace veq::ui

#include "ui/report.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "format/numberforms.h"
#include "ui/floorplan.h"
#include "ui/look.h"
#include "ui/resultpane.h"

namespace veq::ui {

namespace {

// One unit of the page is one twip, as in the window.
constexpr int kTwipsPerInch = 1440;
constexpr int kGap = 360;
constexpr int kCaptionHeight = 260;

// The panes' sizes in the window (width, heights of input, intermediate, final).
constexpr int kPaneWidth = 4455;
constexpr std::array<int, 3> kPaneHeights{3015, 1575, 1645};

// The grid as the window lays it out when shown: label column and run columns.
constexpr int kGridLabelWidth = 2760;
constexpr int kGridRunWidth = 600;
constexpr int kGridRowHeight = 225;
constexpr int kGridCellPadding = 120;  // blank room beside a cell's text

constexpr int kGraphHeight = 3000;

const QColor kRule(160, 160, 160);
const QColor kHeading(224, 224, 224);
const QColor kBar(0, 0, 128);
const QColor kWarning(176, 0, 0);

QString q(const std::string& s) { return QString::fromStdString(s); }

// The text's baseline for a line box of `height` starting at `top`.
int baseline(const QFontMetrics& fm, int top, int height) { return top + (height + fm.ascent() - fm.descent()) / 2; }

// Rounds the largest bar up to 1, 2 or 5 times a power of ten.
double axisTop(const std::array<double, 5>& values) {
  double top = 0;
  for (double v : values)
    if (std::isfinite(v)) top = std::max(top, v);
  if (top <= 0) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(top)));
  for (double step : {1.0, 2.0, 5.0, 10.0})
    if (step * power >= top) return step * power;
  return 10 * power;
}

int drawPanes(QPainter& p, int x, int y, const history::Report& report) {
  const QFont font = windowFont(true);
  p.setFont(font);
  const QFontMetrics fm(font, p.device());
  for (std::size_t i = 0; i < report.panes.size(); ++i) {
    const history::ReportPane& pane = report.panes[i];
    p.setPen(Qt::black);
    p.drawText(QPoint(x, baseline(fm, y, kCaptionHeight)), q(pane.caption));
    y += kCaptionHeight;
    const QRect box(x, y, kPaneWidth, kPaneHeights[i]);
    p.setPen(kRule);
    p.drawRect(box);
    p.setPen(Qt::black);
    // As the pane prints: label, "=" and value at fixed positions; a line
    // below the pane's bottom edge is not shown.
    p.save();
    p.setClipRect(box);
    int top = y + 15;
    for (const model::PaneLine& line : pane.lines) {
      const int base = top + fm.ascent();
      p.drawText(QPoint(x + ResultPane::kLabelX, base), q(line.label));
      p.drawText(QPoint(x + ResultPane::kEqualsX, base), QStringLiteral("="));
      if (line.value) p.drawText(QPoint(x + ResultPane::kValueX, base), q(*line.value));
      top += fm.lineSpacing();
    }
    p.restore();
    y += kPaneHeights[i] + 120;
  }
  if (!report.warning.empty()) {
    // Under the panes, as the window shows it, wrapped to the panes' width.
    const QString text = qs(history::kReportWarningLead) + q(report.warning);
    const QRect room(x, y, kPaneWidth, 4 * kCaptionHeight);
    const QRect used = p.boundingRect(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    p.setPen(kWarning);
    p.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    y += used.height() + 120;
  }
  return y;
}

// The widest run cell's text in the grid's font.
int widestRunCell(QPainter& p, const history::Report& report) {
  const QFontMetrics fm(windowFont(false), p.device());
  int width = 0;
  for (const auto& row : report.grid)
    for (std::size_t j = 1; j < row.size(); ++j) width = std::max(width, fm.horizontalAdvance(q(row[j])));
  return width;
}

void drawGrid(QPainter& p, int x, int y, const history::Report& report, int runWidth) {
  const QFont font = windowFont(false);
  const QFontMetrics fm(font, p.device());
  // Values written in full can be wider than the room the page leaves a run
  // column: their font is made smaller, never their text shorter.
  QFont cellFont = font;
  const int widest = widestRunCell(p, report);
  if (widest + kGridCellPadding > runWidth)
    cellFont.setPointSizeF(font.pointSizeF() * (runWidth - kGridCellPadding) / widest);
  const int width = kGridLabelWidth + 5 * runWidth;
  for (std::size_t r = 0; r < report.grid.size(); ++r) {
    const int top = y + static_cast<int>(r) * kGridRowHeight;
    if (r == 0) p.fillRect(QRect(x, top, width, kGridRowHeight), kHeading);
    p.fillRect(QRect(x, top, kGridLabelWidth, kGridRowHeight), kHeading);
    p.setPen(Qt::black);
    const auto& row = report.grid[r];
    p.setFont(font);
    p.drawText(QPoint(x + 60, baseline(fm, top, kGridRowHeight)), q(row[0]));
    p.setFont(r == 0 ? font : cellFont);
    for (int j = 1; j <= 5; ++j) {
      const QRect cell(x + kGridLabelWidth + (j - 1) * runWidth, top, runWidth, kGridRowHeight);
      p.drawText(cell, Qt::AlignCenter, q(row[static_cast<std::size_t>(j)]));
    }
  }
  const int height = static_cast<int>(report.grid.size()) * kGridRowHeight;
  p.setPen(kRule);
  for (std::size_t r = 0; r <= report.grid.size(); ++r) {
    const int lineY = y + static_cast<int>(r) * kGridRowHeight;
    p.drawLine(x, lineY, x + width, lineY);
  }
  p.drawLine(x, y, x, y + height);
  for (int j = 0; j <= 5; ++j) {
    const int lineX = x + kGridLabelWidth + j * runWidth;
    p.drawLine(lineX, y, lineX, y + height);
  }
}

int drawFloorPlan(QPainter& p, int x, int y, const history::Report& report, const QVector<QLine>& lines) {
  const QFont font = windowFont(true);
  p.setFont(font);
  const QFontMetrics fm(font, p.device());
  p.setPen(Qt::black);
  p.drawText(QPoint(x, baseline(fm, y, kCaptionHeight)), q(report.floorPlanText));
  y += kCaptionHeight;
  const QRect box(x, y, FloorPlan::kWidthTwips, FloorPlan::kHeightTwips);
  p.setPen(kRule);
  p.drawRect(box);
  const int border = FloorPlan::kBorderPx * 15;
  p.setPen(QPen(Qt::black, 15));
  for (const QLine& line : lines) p.drawLine(line.translated(x + border, y + border));
  p.setPen(Qt::blue);
  const int mainAisleTop = y + border + FloorPlan::kLineBottomTwips + 60;
  p.drawText(QRect(x, mainAisleTop, FloorPlan::kWidthTwips, kCaptionHeight), Qt::AlignCenter,
             QStringLiteral("Main Aisle"));
  return y + FloorPlan::kHeightTwips + kGap;
}

void drawGraph(QPainter& p, const QRect& area, const history::Report& report) {
  QFont font = windowFont(false);
  QFont bold = windowFont(true);
  const QFontMetrics fm(font, p.device());
  p.setPen(kRule);
  p.drawRect(area);
  p.setPen(Qt::black);
  p.setFont(bold);
  p.drawText(QRect(area.left(), area.top() + 60, area.width(), kCaptionHeight), Qt::AlignCenter,
             qs(history::kGraphTitle));
  p.setFont(font);
  const double top = axisTop(report.graphValues);
  const QString topText = QString::fromStdString(format::generalNumber(top));
  const int valueLabelWidth = fm.horizontalAdvance(topText) + 90;
  const QRect plot(area.left() + kCaptionHeight + valueLabelWidth, area.top() + 2 * kCaptionHeight,
                   area.width() - kCaptionHeight - valueLabelWidth - 180, area.height() - 4 * kCaptionHeight);
  p.setPen(Qt::black);
  p.drawLine(plot.bottomLeft(), plot.bottomRight());
  p.drawLine(plot.bottomLeft(), plot.topLeft());
  p.drawText(
      QRect(plot.left() - valueLabelWidth, plot.top() - kCaptionHeight / 2, valueLabelWidth - 45, kCaptionHeight),
      Qt::AlignRight | Qt::AlignVCenter, topText);
  p.drawText(
      QRect(plot.left() - valueLabelWidth, plot.bottom() - kCaptionHeight / 2, valueLabelWidth - 45, kCaptionHeight),
      Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
  const int slot = plot.width() / 5;
  // Only the runs recorded get a bar and a label.
  for (int i = 0; i < report.graphRuns; ++i) {
    const double v = report.graphValues[static_cast<std::size_t>(i)];
    const double share = std::isfinite(v) ? std::clamp(v / top, 0.0, 1.0) : 0.0;
    const int barHeight = static_cast<int>(std::lround(share * plot.height()));
    const int barWidth = slot * 6 / 10;
    const int left = plot.left() + i * slot + (slot - barWidth) / 2;
    p.fillRect(QRect(left, plot.bottom() - barHeight, barWidth, barHeight), kBar);
    p.drawText(QRect(plot.left() + i * slot, plot.bottom() + 30, slot, kCaptionHeight), Qt::AlignCenter,
               q(report.graphRunLabels[static_cast<std::size_t>(i)]));
  }
  p.drawText(QRect(plot.left(), plot.bottom() + kCaptionHeight, plot.width(), kCaptionHeight), Qt::AlignCenter,
             qs(history::kGraphRunAxisTitle));
  p.save();
  p.translate(area.left() + 60, plot.center().y());
  p.rotate(-90);
  p.drawText(QRect(-plot.height() / 2, 0, plot.height(), kCaptionHeight), Qt::AlignCenter, q(report.graphValueTitle));
  p.restore();
}

}  // namespace

ReportForm reportFormOf(const QString& path) {
  return path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) ? ReportForm::Text : ReportForm::Pdf;
}

void drawReport(QPainter& painter, const QRect& page, const history::Report& report,
                const QVector<QLine>& floorPlanLines) {
  QFont title = windowFont(true);
  title.setPointSizeF(12);
  painter.setFont(title);
  const QFontMetrics tm(title, painter.device());
  painter.setPen(Qt::black);
  const int headerBase = page.top() + tm.ascent();
  painter.drawText(QPoint(page.left(), headerBase), q(report.caption));
  QFont dateFont = windowFont(false);
  dateFont.setPointSizeF(10);
  painter.setFont(dateFont);
  const QFontMetrics dm(dateFont, painter.device());
  painter.drawText(QPoint(page.right() - dm.horizontalAdvance(q(report.date)), headerBase), q(report.date));

  const int top = page.top() + tm.height() + kGap;
  const int panesX = page.left();
  const int gridX = panesX + kPaneWidth + kGap;
  // A run column as wide as its widest value, within what the floor plan
  // and the graph leave of the page's width.
  const int roomPerRun = (page.right() - FloorPlan::kWidthTwips - kGap - gridX - kGridLabelWidth) / 5;
  const int runWidth = std::max(kGridRunWidth, std::min(widestRunCell(painter, report) + kGridCellPadding, roomPerRun));
  const int sideX = gridX + kGridLabelWidth + 5 * runWidth + kGap;
  drawPanes(painter, panesX, top, report);
  drawGrid(painter, gridX, top + kCaptionHeight, report, runWidth);
  int sideY = top;
  if (!report.floorPlanText.empty()) sideY = drawFloorPlan(painter, sideX, sideY, report, floorPlanLines);
  drawGraph(painter, QRect(sideX, sideY + kCaptionHeight, FloorPlan::kWidthTwips, kGraphHeight), report);
}

// The whole report is made in memory first and then written by the one
// all-or-nothing writer: a save file's commit can miss a failed flush on a
// full disk and report success.
platform::WriteResult writeReport(const QString& path, const history::Report& report,
                                  const QVector<QLine>& floorPlanLines) {
  if (reportFormOf(path) == ReportForm::Text)
    return platform::writeWholeFile(path, QByteArray::fromStdString(history::reportText(report)));
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kTwipsPerInch);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                  QPageLayout::Millimeter));
    pdf.setTitle(q(report.caption));
    pdf.setCreator(QStringLiteral("Windows VEQ"));
    QPainter painter;
    if (!painter.begin(&pdf)) return platform::WriteFailure{path, QStringLiteral("the PDF could not be started")};
    // The painter's origin is the top left corner inside the margins.
    const QRect page(QPoint(0, 0), pdf.pageLayout().paintRectPixels(kTwipsPerInch).size());
    drawReport(painter, page, report, floorPlanLines);
    if (!painter.end()) return platform::WriteFailure{path, QStringLiteral("the PDF could not be finished")};
  }
  return platform::writeWholeFile(path, bytes);
}

}  // namespace veq::ui

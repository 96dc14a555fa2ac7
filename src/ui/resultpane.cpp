/*
 * Keeps each printed line as a label, an optional value and its top in twips. It paints each line
 * as up to three runs at fixed x positions, and exposes all the lines as one read-only accessible
 * text. printLine appends a Line at printY_ and moves printY_ down by one line spacing; clear
 * drops every line and resets printY_ to zero. paintEvent, text, lines, paneLines, runs and
 * characterRect are all derived from lines_ each time they are called, so no cached state needs
 * updating. A factory installed once per process wraps every ResultPane in ResultPaneAccessible.
 * While a screen reader is active, printLine and clear send insert and remove events.
 */
#include "ui/resultpane.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "ui/look.h"
#include "ui/twips.h"

namespace veq::ui {

namespace {

// What a screen reader reads: the pane's lines as one read-only, multi-line
// text, with the character positions of the painted runs.
class ResultPaneAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  // The pane is presented as static text; its contents come through the text interface below.
  explicit ResultPaneAccessible(ResultPane* pane) : QAccessibleWidget(pane, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    return s;
  }

  // The Value text is the whole pane text, with the lines joined by "\n".
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return pane()->text();
    return QAccessibleWidget::text(t);
  }

  // A pane has no caret and no selection.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void scrollToSubstring(int, int) override {}  // a pane never scrolls

  // Offsets are clamped into the text. For example, with "a =" (3 characters), text(-2, 10) gives
  // "a =", and an end before the start gives an empty string.
  QString text(int startOffset, int endOffset) const override {
    const QString all = pane()->text();
    startOffset = qBound(0, startOffset, int(all.size()));
    endOffset = qBound(startOffset, endOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(pane()->text().size()); }

  // An empty rectangle (a "\n" or an offset outside the text) is returned as it is, not mapped to
  // the screen.
  QRect characterRect(int offset) const override {
    const QRect local = pane()->characterRect(offset);
    if (local.isEmpty()) return local;
    return QRect(pane()->mapToGlobal(local.topLeft()), local.size());
  }

  // This is a linear scan over every character. A point on a gap between lines, or beyond the
  // text, gives -1.
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = pane()->mapFromGlobal(point);
    const int count = characterCount();
    for (int i = 0; i < count; ++i) {
      if (pane()->characterRect(i).contains(local)) return i;
    }
    return -1;
  }

  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }

 private:
  ResultPane* pane() const { return static_cast<ResultPane*>(widget()); }
};

// Returning null for any other object leaves it to Qt's other factories.
QAccessibleInterface* resultPaneAccessibleFactory(const QString&, QObject* object) {
  if (auto* pane = qobject_cast<ResultPane*>(object)) return new ResultPaneAccessible(pane);
  return nullptr;
}

// The initialiser of a function-local static runs only once, so the factory is installed a single
// time however many panes are built.
void installAccessibleFactoryOnce() {
  static const bool installed = [] {
    QAccessible::installFactory(resultPaneAccessibleFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace

ResultPane::ResultPane(QWidget* parent) : QWidget(parent) {
  installAccessibleFactoryOnce();
  // The system window colour behind the text, painted by Qt before paintEvent.
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

// This delegates to the plain constructor, so the factory and the background fill are set up here
// too.
ResultPane::ResultPane(int widthTwips, int heightTwips, QWidget* parent) : ResultPane(parent) {
  resize(twipsToPx(widthTwips), twipsToPx(heightTwips));
}

void ResultPane::printLine(const model::PaneLine& line) {
  Line printed{printY_, qs(line.label), std::nullopt};
  if (line.value) printed.value = qs(*line.value);
  // Whole pixels per line keep every line on the pixel grid.
  printY_ += pxToTwips(fontMetrics().lineSpacing());

  lines_.append(printed);
  // The leading "\n" makes the inserted text match what text() gains. For example, after "a = 1",
  // printing label "b" with no value adds "\nb =".
  announceInsert((lines_.size() > 1 ? QStringLiteral("\n") : QString()) + lineText(printed));
  update();
}

void ResultPane::clear() {
  const QString old = text();
  lines_.clear();
  printY_ = 0;
  // No remove event is sent for an already empty pane.
  if (!old.isEmpty()) announceRemove(old);
  update();
}

// A value is appended after exactly one blank, so a value " 5" gives "Qty =  5".
QString ResultPane::lineText(const Line& line) {
  QString s = line.label + QStringLiteral(" =");
  if (line.value) s += QLatin1Char(' ') + *line.value;
  return s;
}

QStringList ResultPane::lines() const {
  QStringList out;
  out.reserve(lines_.size());
  for (const Line& line : lines_) out.append(lineText(line));
  return out;
}

std::vector<model::PaneLine> ResultPane::paneLines() const {
  std::vector<model::PaneLine> out;
  out.reserve(static_cast<std::size_t>(lines_.size()));
  for (const Line& line : lines_) {
    out.push_back({line.label.toStdString(), std::nullopt});
    if (line.value) out.back().value = line.value->toStdString();
  }
  return out;
}

int ResultPane::lineCount() const { return int(lines_.size()); }

QVector<ResultPane::Run> ResultPane::runs() const {
  QVector<Run> out;
  for (const Line& line : lines_) {
    out.append({kLabelX, line.yTwips, line.label});
    out.append({kEqualsX, line.yTwips, QStringLiteral("=")});
    if (line.value) out.append({kValueX, line.yTwips, *line.value});
  }
  return out;
}

int ResultPane::printYTwips() const { return printY_; }

QString ResultPane::text() const { return lines().join(QLatin1Char('\n')); }

// Offsets are counted as in text(). For "ab = 1" (label length n = 2), columns 0 and 1 are label
// characters, 2 is the gap before "=", 3 is "=", 4 is the gap before the value, and 5 is value
// character 0. A line without a value is n + 2 long, so its columns never reach the value.
QRect ResultPane::characterRect(int offset) const {
  const QFontMetrics fm = fontMetrics();
  int start = 0;
  for (const Line& line : lines_) {
    const int length = int(lineText(line).size());
    // Only reached on the offset of a skipped "\n" (or a negative one): the next line's start has
    // already passed it.
    if (offset < start) break;
    if (offset >= start + length) {
      start += length + 1;  // the "\n" between lines has no rectangle
      continue;
    }
    // Column within "label = value": the blanks around "=" stand for the gaps
    // between the painted runs.
    const int column = offset - start;
    const int top = twipsToPx(line.yTwips);
    const int labelLeft = twipsToPx(kLabelX);
    const int labelEnd = labelLeft + fm.horizontalAdvance(line.label);
    const int equalsLeft = twipsToPx(kEqualsX);
    const int equalsEnd = equalsLeft + fm.horizontalAdvance(QLatin1Char('='));
    const int valueLeft = twipsToPx(kValueX);
    const int n = int(line.label.size());
    // The width is at least one pixel, so that a zero-width gap is never taken for the empty "no
    // character" rectangle.
    auto span = [&](int left, int right) { return QRect(left, top, qMax(1, right - left), fm.height()); };
    if (column < n) {
      const int left = labelLeft + fm.horizontalAdvance(line.label.left(column));
      return span(left, left + fm.horizontalAdvance(line.label.at(column)));
    }
    if (column == n) return span(labelEnd, equalsLeft);
    if (column == n + 1) return span(equalsLeft, equalsEnd);
    if (column == n + 2) return span(equalsEnd, valueLeft);
    const QString& value = *line.value;
    const int k = column - n - 3;
    const int left = valueLeft + fm.horizontalAdvance(value.left(k));
    return span(left, left + fm.horizontalAdvance(value.at(k)));
  }
  return {};
}

// Each run's baseline is its top plus the font's ascent, so yTwips marks the top of the text.
void ResultPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  const int ascent = fontMetrics().ascent();
  const int bottom = height();
  for (const Run& run : runs()) {
    const int top = twipsToPx(run.yTwips);
    // Runs come in print order with growing y, so every later run is lower still.
    if (top >= bottom) break;  // below the bottom edge: kept, not visible
    painter.drawText(QPoint(twipsToPx(run.xTwips), top + ascent), run.text);
  }
}

// The event is accepted so that it does not reach the parent.
void ResultPane::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  emit doubleClicked();
}

// Only a listening screen reader needs the change events; the text itself is
// always read live from the lines.
void ResultPane::announceInsert(const QString& inserted) {
  if (!QAccessible::isActive()) return;
  // The insert position is the old end of the text: the new length minus what was inserted.
  QAccessibleTextInsertEvent event(this, int(text().size() - inserted.size()), inserted);
  QAccessible::updateAccessibility(&event);
}

void ResultPane::announceRemove(const QString& oldText) {
  if (!QAccessible::isActive()) return;
  // The whole old text is reported as removed from offset 0.
  QAccessibleTextRemoveEvent event(this, 0, oldText);
  QAccessible::updateAccessibility(&event);
}

}  // namespace veq::ui

#pragma once
// A result pane: a print surface that keeps what was printed into it as text
// runs at twips positions and paints them again whenever it is uncovered.
// It never scrolls; a line printed below the bottom edge is kept (lines()
// still reports it) but is not visible.

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <optional>
#include <vector>

#include "model/state.h"

class QRect;

namespace veq::ui {

class ResultPane : public QWidget {
  Q_OBJECT

 public:
  // Horizontal print positions of one pane line, in twips from the left edge.
  static constexpr int kLabelX = 75;
  static constexpr int kEqualsX = 2900;
  static constexpr int kValueX = 3200;

  struct Run {
    int xTwips;
    int yTwips;  // top of the text line
    QString text;
    bool operator==(const Run&) const = default;
  };

  explicit ResultPane(QWidget* parent = nullptr);
  // A pane of the given size in twips, at the top left of its parent until
  // the parent moves it.
  ResultPane(int widthTwips, int heightTwips, QWidget* parent = nullptr);

  // Prints the label, the separator "=" and, when present, the value, then
  // ends the line: the next line starts one text line (the font's line
  // spacing) lower.
  void printLine(const model::PaneLine& line);
  // Erases the pane; the next line starts at the top.
  void clear();

  // Each printed line as "label = value", or "label =" when the value was not
  // printed. The value is kept verbatim, its own leading blanks included.
  QStringList lines() const;
  // The printed lines as label and value, as they were printed.
  std::vector<model::PaneLine> paneLines() const;
  int lineCount() const;
  // Label, "=" and value runs in print order.
  QVector<Run> runs() const;
  // Where the next line starts, in twips from the top.
  int printYTwips() const;

  // For the accessible text: the lines joined by "\n", and the rectangle (in
  // widget pixels) of one character of it; an empty rectangle for an offset
  // outside the text, or for a "\n".
  QString text() const;
  QRect characterRect(int offset) const;

 signals:
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  struct Line {
    int yTwips;
    QString label;
    std::optional<QString> value;
  };
  static QString lineText(const Line& line);
  void announceInsert(const QString& inserted);  // at the end of the text
  void announceRemove(const QString& oldText);

  QVector<Line> lines_;
  int printY_ = 0;
};

}  // namespace veq::ui

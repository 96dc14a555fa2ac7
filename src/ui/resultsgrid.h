#pragma once
// A results grid (grdS, grdP): the run history of one family turned on its
// side, row 0 holding the run headings and column 0 the row labels. Those two
// are the table's real headers, so they stay in place while the data cells
// scroll, look like heading cells and are never selected; the top-left heading
// is painted into the corner. cellText() addresses the grid as the full
// rows x 6 cells, headings included.

#include <QString>
#include <QTableWidget>

#include "history/history.h"

class QAbstractButton;
class QAction;

namespace veq::ui {

class ResultsGrid : public QTableWidget {
  Q_OBJECT

 public:
  // Rows 27 (SOP/SWP) or 26 (PAS), 6 columns; every text empty.
  explicit ResultsGrid(history::Family family, QWidget* parent = nullptr);

  history::Family family() const { return family_; }
  int gridRowCount() const { return rows_; }

  // Every cell of the grid from a fill, headings and labels included, and the
  // whole values behind the data cells (history::fullTexts). A cell that shows
  // text gets its whole value as tooltip; Copy takes the whole values. A run
  // the model cannot stand behind (a sentence in `doubts`, per run column)
  // has the sentence in the tooltip of its heading and of every data cell.
  void setTexts(const history::GridTexts& texts, const history::GridTexts& fullTexts = {},
                const std::array<std::string_view, 5>& doubts = {});
  // Blanks the data cells (rows 1.., columns 1..5); headings and labels stay.
  void eraseData();
  // Text of a cell, row 0..rows-1, column 0..5; empty outside the grid.
  QString cellText(int row, int column) const;
  // The tooltip of a data cell or of a run heading (row 0).
  QString cellToolTip(int row, int column) const;
  // The grid as tab-separated lines, one per row, each ended by "\n": headings,
  // labels and the whole value behind each data cell, so that a spreadsheet
  // receives the values themselves.
  QString tabSeparatedText() const;

  // The layout of a shown grid: label column 2760 twips, run columns 600
  // twips and centred.
  void applyShownLayout();

  QAction* exportAction() const { return exportAction_; }
  QAction* copyAction() const { return copyAction_; }

 signals:
  // A double click anywhere on the grid: cells, headings or corner.
  void gridDoubleClicked();
  // "Export to Text File..." from the context menu.
  void exportRequested();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTableWidgetItem* dataItem(int row, int column) const;
  QFont runCellFont() const;
  void layoutRows();
  void paintCorner();
  void copyToClipboard() const;

  history::Family family_;
  int rows_;
  QString cornerText_;
  QAbstractButton* corner_ = nullptr;
  QAction* exportAction_ = nullptr;
  QAction* copyAction_ = nullptr;
};

}  // namespace veq::ui

#include "ui/resultsgrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>

#include "ui/look.h"
#include "ui/twips.h"

namespace veq::ui {

namespace {

constexpr int kLabelColumnTwips = 2760;
constexpr int kRunColumnTwips = 600;
constexpr int kRowTwips = 225;
constexpr int kRunColumns = history::kGridColumns - 1;
constexpr double kSmallestRunCellPoints = 6;
// Where a data cell keeps the whole value behind its short text.
constexpr int kFullTextRole = Qt::UserRole;

// What tells the two grids apart besides their rows.
struct GridName {
  const char* objectName;
  const char* accessibleName;
  bool rowsFit;  // every row that can hold text fits the grid's height
};
constexpr std::array<GridName, model::kFamilyCount> kGridNames{
    {{"grdS", "SOP/SWP results grid", false}, {"grdP", "PAS results grid", true}}};

// Paints a run cell: selection, its short text centred, the focus frame. The
// laid-out texts are kept, as a grid repainted after every run shows mostly
// the same few texts and laying out text is most of the cost of a repaint.
class RunCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    if (selected) painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
      const QVariant fontData = index.data(Qt::FontRole);
      const QFont font = fontData.isValid() ? qvariant_cast<QFont>(fontData) : option.font;
      const QStaticText& laidOut = staticText(text, font);
      const QSizeF size = laidOut.size();
      const QPointF at(option.rect.x() + (option.rect.width() - size.width()) / 2,
                       option.rect.y() + (option.rect.height() - size.height()) / 2);
      painter->save();
      if (size.width() > option.rect.width()) painter->setClipRect(option.rect);
      painter->setFont(font);
      painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
      painter->drawStaticText(at, laidOut);
      painter->restore();
    }
    if (option.state & QStyle::State_HasFocus) {
      QStyleOptionFocusRect focus;
      focus.QStyleOption::operator=(option);
      focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
      const QWidget* widget = option.widget;
      QStyle* style = widget ? widget->style() : QApplication::style();
      style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
  }

 private:
  const QStaticText& staticText(const QString& text, const QFont& font) const {
    constexpr qsizetype kMaxKept = 2000;  // a bound, never reached in practice
    if (font != laidOutFont_ || laidOut_.size() >= kMaxKept) {
      laidOut_.clear();
      laidOutFont_ = font;
    }
    auto it = laidOut_.constFind(text);
    if (it != laidOut_.constEnd()) return *it;
    QStaticText st(text);
    st.setTextFormat(Qt::PlainText);
    st.prepare(QTransform(), font);
    return *laidOut_.insert(text, st);
  }

  mutable QFont laidOutFont_;
  mutable QHash<QString, QStaticText> laidOut_;
};

}  // namespace

ResultsGrid::ResultsGrid(history::Family family, QWidget* parent)
    : QTableWidget(history::gridRows(family) - 1, kRunColumns, parent),
      family_(family),
      rows_(history::gridRows(family)) {
  const GridName& name = kGridNames[static_cast<std::size_t>(family)];
  setObjectName(QString::fromLatin1(name.objectName));
  setAccessibleName(QString::fromLatin1(name.accessibleName));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setCornerButtonEnabled(false);

  setItemDelegate(new RunCellDelegate(this));

  // Headers without items would show section numbers; the grid starts empty.
  for (int c = 0; c < kRunColumns; ++c) setHorizontalHeaderItem(c, new QTableWidgetItem);
  for (int r = 0; r < rowCount(); ++r) setVerticalHeaderItem(r, new QTableWidgetItem);
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = 0; c < kRunColumns; ++c) {
      auto* item = new QTableWidgetItem;
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      item->setTextAlignment(Qt::AlignCenter);
      setItem(r, c, item);
    }
  }

  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    connect(header, &QHeaderView::sectionDoubleClicked, this, [this] { emit gridDoubleClicked(); });
  }
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  layoutRows();
  // Rows 0..20 fit the PAS grid's height; the rows below never hold text.
  if (name.rowsFit) setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // The corner button, disabled so that it cannot select all, carries the
  // top-left heading.
  corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
  if (corner_) corner_->installEventFilter(this);

  exportAction_ = new QAction(QStringLiteral("Export to Text File..."), this);
  exportAction_->setObjectName(QStringLiteral("actExportResultsGrid"));
  connect(exportAction_, &QAction::triggered, this, [this] { emit exportRequested(); });
  copyAction_ = new QAction(QStringLiteral("Copy"), this);
  copyAction_->setObjectName(QStringLiteral("actCopyResultsGrid"));
  connect(copyAction_, &QAction::triggered, this, [this] { copyToClipboard(); });
}

QTableWidgetItem* ResultsGrid::dataItem(int row, int column) const { return item(row - 1, column - 1); }

void ResultsGrid::setTexts(const history::GridTexts& texts, const history::GridTexts& fullTexts,
                           const std::array<std::string_view, 5>& doubts) {
  const QString corner = qs(texts[0][0]);
  if (corner != cornerText_) {
    cornerText_ = corner;
    if (corner_) {
      corner_->setAccessibleName(cornerText_);
      corner_->update();
    }
  }
  std::array<QString, kRunColumns> doubt;
  for (int c = 1; c <= kRunColumns; ++c) {
    const std::string_view sentence = doubts[static_cast<std::size_t>(c - 1)];
    doubt[static_cast<std::size_t>(c - 1)] =
        QString::fromUtf8(sentence.data(), static_cast<qsizetype>(sentence.size()));
    horizontalHeaderItem(c - 1)->setText(qs(texts[0][c]));
    horizontalHeaderItem(c - 1)->setToolTip(doubt[static_cast<std::size_t>(c - 1)]);
  }
  for (int r = 1; r < rows_; ++r) {
    verticalHeaderItem(r - 1)->setText(qs(texts[r][0]));
    for (int c = 1; c <= kRunColumns; ++c) {
      QTableWidgetItem* cell = dataItem(r, c);
      const QString full = qs(fullTexts[r][c]);
      cell->setText(qs(texts[r][c]));
      cell->setData(kFullTextRole, full);
      QString tip = texts[r][c].empty() ? QString() : full;
      const QString& sentence = doubt[static_cast<std::size_t>(c - 1)];
      if (!sentence.isEmpty()) tip = tip.isEmpty() ? sentence : tip + QLatin1Char('\n') + sentence;
      cell->setToolTip(tip);
    }
  }
}

void ResultsGrid::eraseData() {
  for (int c = 1; c <= kRunColumns; ++c) horizontalHeaderItem(c - 1)->setToolTip(QString());
  for (int r = 1; r < rows_; ++r) {
    for (int c = 1; c <= kRunColumns; ++c) {
      QTableWidgetItem* cell = dataItem(r, c);
      cell->setText(QString());
      cell->setData(kFullTextRole, QString());
      cell->setToolTip(QString());
    }
  }
}

QString ResultsGrid::cellText(int row, int column) const {
  if (row < 0 || row >= rows_ || column < 0 || column > kRunColumns) return {};
  if (row == 0 && column == 0) return cornerText_;
  if (row == 0) return horizontalHeaderItem(column - 1)->text();
  if (column == 0) return verticalHeaderItem(row - 1)->text();
  return dataItem(row, column)->text();
}

QString ResultsGrid::cellToolTip(int row, int column) const {
  if (row < 0 || row >= rows_ || column < 1 || column > kRunColumns) return {};
  if (row == 0) return horizontalHeaderItem(column - 1)->toolTip();
  return dataItem(row, column)->toolTip();
}

QString ResultsGrid::tabSeparatedText() const {
  QString out;
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c <= kRunColumns; ++c) {
      if (c > 0) out += QLatin1Char('\t');
      out += r > 0 && c > 0 ? dataItem(r, c)->data(kFullTextRole).toString() : cellText(r, c);
    }
    out += QLatin1Char('\n');
  }
  return out;
}

void ResultsGrid::copyToClipboard() const { QApplication::clipboard()->setText(tabSeparatedText()); }

QFont ResultsGrid::runCellFont() const {
  // A run column is narrow; a cell of six characters (" 18000", " 1E+15") or
  // "Small" must show whole, so a large window font is stepped down for the
  // data cells only.
  constexpr int kPadding = 3;  // the grid line and a pixel on each side
  const int room = twipsToPx(kRunColumnTwips) - kPadding;
  QFont f = font();
  auto widest = [](const QFont& candidate) {
    const QFontMetrics m(candidate);
    int w = 0;
    for (const char* sample : {" 00000", " 0E+00", "-.0000", "Small"})
      w = std::max(w, m.horizontalAdvance(QLatin1String(sample)));
    return w;
  };
  while (widest(f) > room && f.pointSizeF() > kSmallestRunCellPoints) f.setPointSizeF(f.pointSizeF() - 0.5);
  return f;
}

void ResultsGrid::layoutRows() {
  // 225 twips a row: the 27 rows of grdS fit its 6500 twips, so that neither
  // grid needs a scroll bar for the rows that hold text; a larger font gets
  // taller rows.
  const int rowHeight = std::max(twipsToPx(kRowTwips), fontMetrics().height() + 2);
  verticalHeader()->setMinimumSectionSize(rowHeight);
  verticalHeader()->setDefaultSectionSize(rowHeight);
  horizontalHeader()->setFixedHeight(rowHeight);
}

void ResultsGrid::applyShownLayout() {
  layoutRows();
  verticalHeader()->setFixedWidth(twipsToPx(kLabelColumnTwips));
  for (int c = 0; c < kRunColumns; ++c) setColumnWidth(c, twipsToPx(kRunColumnTwips));
  const QFont cellFont = runCellFont();
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = 0; c < kRunColumns; ++c) item(r, c)->setFont(cellFont);
  }
}

void ResultsGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableWidget::mouseDoubleClickEvent(event);
  emit gridDoubleClicked();
}

void ResultsGrid::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(exportAction_);
  menu.addAction(copyAction_);
  menu.exec(event->globalPos());
}

// A right click on the headings or the corner reaches the grid itself, not
// through its viewport, and a scroll area drops such a mouse context-menu
// event; the menu belongs to the whole grid.
bool ResultsGrid::event(QEvent* event) {
  if (event->type() == QEvent::ContextMenu) {
    contextMenuEvent(static_cast<QContextMenuEvent*>(event));
    return true;
  }
  return QTableWidget::event(event);
}

bool ResultsGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == corner_) {
    if (event->type() == QEvent::Paint) {
      paintCorner();
      return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
      emit gridDoubleClicked();
      return true;
    }
  }
  return QTableWidget::eventFilter(watched, event);
}

void ResultsGrid::paintCorner() {
  QStyleOptionHeader option;
  option.initFrom(corner_);
  option.palette = palette();  // the grid's colours, not the disabled button's
  option.state |= QStyle::State_Enabled | QStyle::State_Raised;
  option.rect = corner_->rect();
  option.position = QStyleOptionHeader::OnlyOneSection;
  option.orientation = Qt::Horizontal;
  option.text = cornerText_;
  option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  QPainter painter(corner_);
  corner_->style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
}

}  // namespace veq::ui

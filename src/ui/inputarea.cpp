#include "ui/inputarea.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <algorithm>

#include "ui/look.h"
#include "ui/menubar.h"
#include "ui/twips.h"

namespace veq::ui {

namespace {

using model::Box;
using model::Check;

const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);

// Input rows: the label at x = 120, the box at x = 2760, 360 twips apart. A
// box stands on the row of its place among a strategy's boxes, so boxes of
// different strategies share a row (pickers and orders per wave, row 12).
constexpr int kLabelLeft = 120, kLabelWidth = 2535, kLabelHeight = 255;
constexpr int kBoxLeft = 2760, kBoxWidth = 735, kBoxHeight = 285;
constexpr int rowOf(Box b) {
  int row = 0;
  for (const model::Strategy& s : model::kStrategies) {
    if (!s.boxes.has(b)) continue;
    int place = 0;
    for (const Box other : model::kAllBoxes)
      if (other < b && s.boxes.has(other)) ++place;
    row = place > row ? place : row;
  }
  return row;
}
constexpr int rowTop(Box b) { return 120 + 360 * rowOf(b); }
static_assert(rowOf(Box::Npick) == 11 && rowOf(Box::Nw) == 11, "pickers and orders per wave share row 12");

// The layout's four navy labels; the boxes of only some strategies black.
enum class LabelColour { Navy, WindowText, Black };
LabelColour labelColour(Box b) {
  if (b == Box::I || b == Box::S || b == Box::d || b == Box::a) return LabelColour::Navy;
  if (!model::kBoxesOfEveryStrategy.has(b)) return LabelColour::Black;
  return LabelColour::WindowText;
}

bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

struct FramePlace {
  const char* name;
  int top;
  int height;
};
constexpr std::array<FramePlace, 3> kFrames{{{"Shape1", 60, 1475}, {"Shape2", 1515, 2900}, {"Shape3", 4030, 375}}};

}  // namespace

std::string boxObjectName(Box box) { return "txt" + std::string(model::rule(box).name); }
std::string labelObjectName(Box box) { return "lbl" + std::string(model::rule(box).name); }

InputArea::InputArea(QWidget* client, model::AnalysisState& state, MenuBar& menus) : state_(state) {
  for (std::size_t i = 0; i < kFrames.size(); ++i) {
    auto* f = new QFrame(client);
    f->setObjectName(QString::fromLatin1(kFrames[i].name));
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    f->setLineWidth(1);
    setTextColour(f, kRed);
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    f->setGeometry(twipsRect(60, kFrames[i].top, 3495, kFrames[i].height));
    f->hide();
    frames_[i] = f;
  }

  for (const Box b : model::kAllBoxes) {
    const model::BoxRule& r = model::rule(b);
    auto* l = new QLabel(qs(r.caption), client);
    l->setObjectName(QString::fromStdString(labelObjectName(b)));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(twipsRect(kLabelLeft, rowTop(b), kLabelWidth, kLabelHeight));
    switch (labelColour(b)) {
      case LabelColour::Navy:
        setTextColour(l, kNavy);
        break;
      case LabelColour::Black:
        setTextColour(l, Qt::black);
        break;
      case LabelColour::WindowText:
        break;
    }
    l->hide();
    labels_[static_cast<std::size_t>(b)] = l;
  }
  for (const Box b : model::kAllBoxes) {
    const model::BoxRule& r = model::rule(b);
    auto* edit = new QLineEdit(client);
    edit->setObjectName(QString::fromStdString(boxObjectName(b)));
    edit->setAccessibleName(qs(r.caption));
    edit->setGeometry(twipsRect(kBoxLeft, rowTop(b), kBoxWidth, kBoxHeight));
    if (b == Box::I) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->hide();
    edit->installEventFilter(this);
    menus.guardShortcuts(edit);
    connect(edit, &QLineEdit::textChanged, this, [this, b](const QString& text) {
      if (undoing_) return;
      // An assistive tool sets a box's text without any event the filter
      // below sees; on a disabled box that change is undone, unruled.
      if (!box(b)->isEnabled() && !ownWrite_) {
        const QScopedValueRollback undo(undoing_, true);
        box(b)->setText(taken_[static_cast<std::size_t>(b)]);
        return;
      }
      taken_[static_cast<std::size_t>(b)] = text;
      applyRule(b, Check::Loose);
    });
    boxes_[static_cast<std::size_t>(b)] = edit;
  }
}

InputArea::~InputArea() {
  // The boxes outlive this area; no rule may run on the focus changes and
  // text changes of their destruction.
  for (QLineEdit* b : boxes_) {
    b->removeEventFilter(this);
    b->disconnect(this);
  }
}

void InputArea::setText(Box b, const QString& text) {
  const QScopedValueRollback own(ownWrite_, true);
  box(b)->setText(text);
}

QString InputArea::text(Box b) const { return box(b)->text(); }

void InputArea::typeAndLeave(Box b, const QString& text) {
  setText(b, text);
  applyRule(b, Check::Strict);
}

bool InputArea::typable(Box b) const { return !box(b)->isHidden() && box(b)->isEnabled(); }

void InputArea::fill(std::span<const model::BoxText> texts) {
  for (const model::BoxText& t : texts) setText(t.box, qs(t.text));
}

void InputArea::setBoxEnabled(Box b, bool enabled) {
  box(b)->setEnabled(enabled);
  // Read-only too, so that assistive tools report the box as such.
  box(b)->setReadOnly(!enabled);
}

void InputArea::showCommonFields() {
  for (const Box b : model::kAllBoxes)
    if (model::kBoxesOfEveryStrategy.has(b)) box(b)->show();
  for (const Box b : model::kAllBoxes)
    if (model::kBoxesOfEveryStrategy.has(b)) label(b)->show();
}

void InputArea::showStrategyFields(const model::Strategy& strategy) {
  for (const Box b : model::kAllBoxes) {
    if (model::kBoxesOfEveryStrategy.has(b)) continue;
    const bool shown = model::chosen(strategy) && strategy.boxes.has(b);
    box(b)->setVisible(shown);
    label(b)->setVisible(shown);
  }
}

void InputArea::hideFields() {
  for (QLineEdit* b : boxes_) b->hide();
  for (QLabel* l : labels_) l->hide();
}

void InputArea::showFrames() {
  for (QFrame* f : frames_) f->show();
}

void InputArea::hideFrames() {
  for (QFrame* f : frames_) f->hide();
}

// The change rule (Check::Loose) or the lost-focus rule (Check::Strict).
void InputArea::applyRule(Box b, Check check) {
  if (model::applyBoxText(state_, b, box(b)->text().toStdString(), check)) return;
  emit failed(b, check);
}

bool InputArea::eventFilter(QObject* watched, QEvent* event) {
  const auto* found = std::find(boxes_.begin(), boxes_.end(), watched);
  if (found == boxes_.end()) return false;
  // Filters see a disabled widget's input before Qt drops it; a greyed-out
  // box takes none, by mouse, key, paste or drop.
  if (!(*found)->isEnabled() && isUserInput(event->type())) return true;
  const auto b = static_cast<Box>(found - boxes_.begin());
  switch (event->type()) {
    case QEvent::FocusOut: {
      // Only a move to another control of this window is a lost focus; a
      // message box or an opened menu takes the focus only for a while.
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        break;
      QWidget* next = QApplication::focusWidget();
      if (next && next != watched && next->window() == (*found)->window()) applyRule(b, Check::Strict);
      break;
    }
    case QEvent::MouseButtonDblClick:
      setText(b, qs(model::rule(b).doubleClickText));
      break;
    default:
      break;
  }
  return false;
}

}  // namespace veq::ui

#pragma once
// The input area: the input boxes and their labels, built from the box
// table, and the three red frames around them. It applies the change,
// lost-focus and double-click rules of a box to the window's state and
// reports a failed check; what follows a failure is the window's.

#include <QObject>
#include <QString>
#include <array>
#include <span>
#include <string>

#include "model/boxes.h"
#include "model/state.h"
#include "model/strategy.h"

class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

namespace veq::ui {

class MenuBar;

// A box's widgets are named after its row: "txtNpick" and "lblNpick".
std::string boxObjectName(model::Box box);
std::string labelObjectName(model::Box box);

class InputArea : public QObject {
  Q_OBJECT

 public:
  // Builds the frames, labels and boxes, hidden, in the client area; the
  // rules write to `state`, which outlives this area.
  // `menus` guards the boxes' keys for its shortcuts.
  InputArea(QWidget* client, model::AnalysisState& state, MenuBar& menus);
  ~InputArea() override;

  InputArea(const InputArea&) = delete;
  InputArea& operator=(const InputArea&) = delete;

  // Sets a box's text from the program; its change rule runs as for typing.
  void setText(model::Box box, const QString& text);
  QString text(model::Box box) const;
  // Sets a box's text and leaves the box, as a planner typing it would: the
  // change rule, then the lost-focus rule.
  void typeAndLeave(model::Box box, const QString& text);
  // Whether the box is shown and takes typing.
  bool typable(model::Box box) const;
  // Sets the texts in order (the fill procedures).
  void fill(std::span<const model::BoxText> texts);
  // A disabled box is read-only as well: no key, mouse, paste, drop or
  // assistive tool changes it, only the program's setText.
  void setBoxEnabled(model::Box box, bool enabled);

  // The boxes every strategy uses, with their labels (inputs 1 to 11).
  void showCommonFields();
  // The strategy's other boxes and labels (its twelfth row); none before one is chosen.
  void showStrategyFields(const model::Strategy& strategy);
  void hideFields();
  void showFrames();
  void hideFrames();

 signals:
  // A box's check failed; its field holds the value that failed.
  void failed(model::Box box, model::Check check);

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void applyRule(model::Box box, model::Check check);
  QLineEdit* box(model::Box b) const { return boxes_[static_cast<std::size_t>(b)]; }
  QLabel* label(model::Box b) const { return labels_[static_cast<std::size_t>(b)]; }

  model::AnalysisState& state_;
  std::array<QLineEdit*, model::kBoxCount> boxes_{};
  std::array<QLabel*, model::kBoxCount> labels_{};
  std::array<QFrame*, 3> frames_{};
  // The text each box's change rule last took, to undo a change that reached
  // a disabled box by another way than setText.
  std::array<QString, model::kBoxCount> taken_{};
  bool ownWrite_ = false;
  bool undoing_ = false;
};

}  // namespace veq::ui

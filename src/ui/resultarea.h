#pragma once
// The result area: the three panes with their captions, Accept Input, and the
// floor-plan sketch with its four caption boxes.

#include <QLine>
#include <QObject>
#include <QVector>
#include <array>
#include <vector>

#include "model/state.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace veq::ui {

class FloorPlan;
class ResultPane;

class ResultArea : public QObject {
  Q_OBJECT

 public:
  enum class Pane { Input, Intermediate, Final };

  // Builds the captions, panes, Accept Input and the floor plan, hidden, in
  // the client area, in this order (so Accept Input lies over the input pane).
  explicit ResultArea(QWidget* client);

  // The captions, the panes and Accept Input.
  void show();
  void hide();
  // Erases every pane.
  void clear();
  void clear(Pane pane);
  void print(Pane pane, const model::PaneLine& line);
  void print(Pane pane, const std::vector<model::PaneLine>& lines);

  // The line under the panes that says why the model cannot stand behind the
  // run they show; an empty sentence takes it away. It goes with the run:
  // clearing the intermediate or final pane takes it away, hiding the panes
  // hides it and showing them again brings it back.
  void setWarning(const QString& sentence);
  QString warning() const { return warning_; }

  // Shows the sketch of `aisles` pick aisles with its captions.
  void drawFloorPlan(int aisles);
  // Clears the sketch and hides it with its four caption boxes.
  void hideFloorPlan();

  // What the report shows: a pane's caption and lines, the number of pick
  // aisles of the floor plan (0 while it is hidden) and its separators in
  // twips from its inner top left corner.
  QString caption(Pane p) const;
  std::vector<model::PaneLine> lines(Pane p) const;
  int floorPlanAisles() const;
  QVector<QLine> floorPlanLines() const;

  // Gives Accept Input the focus; false when it cannot take it (hidden or disabled).
  bool focusAccept();

 signals:
  void acceptClicked();

 private:
  ResultPane* pane(Pane p) const { return panes_[static_cast<std::size_t>(p)]; }
  void showWarning();

  std::array<QLabel*, 3> captions_{};
  std::array<ResultPane*, 3> panes_{};
  QPushButton* accept_ = nullptr;
  QLabel* warningIcon_ = nullptr;  // imgRunWarning
  QLabel* warningText_ = nullptr;  // lblRunWarning
  QString warning_;
  FloorPlan* floorPlan_ = nullptr;
  int floorPlanAisles_ = 0;          // of the sketch shown; 0 while hidden
  QLineEdit* mainAisle_ = nullptr;   // txtFloorPlan
  QLineEdit* firstAisle_ = nullptr;  // txtFloorPlan2
  QLineEdit* aisleCount_ = nullptr;  // txtFloorPlan3
  QLineEdit* pickAisles_ = nullptr;  // txtFloorPlan4
};

}  // namespace veq::ui

#include "ui/resultarea.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "format/numberforms.h"
#include "ui/floorplan.h"
#include "ui/look.h"
#include "ui/resultpane.h"
#include "ui/twips.h"

namespace veq::ui {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

struct PanePlace {
  const char* captionName;
  const char* caption;
  int captionWidth;
  const char* paneName;
  int top;
  int height;
};
// Indexed by ResultArea::Pane; each caption stands at the pane's level but the input pane's.
constexpr std::array<PanePlace, 3> kPanes{{
    {"lblInputValues", "Input:", 615, "pctInputValues", 120, 3015},
    {"lblIntValues", "Intermediate:", 1215, "pctIntValues", 3120, 1575},
    {"lblFinalValues", "Final Values:", 1215, "pctFinalValues", 4680, 1645},
}};
constexpr std::array<int, 3> kCaptionTops{2760, 3120, 4680};

}  // namespace

ResultArea::ResultArea(QWidget* client) {
  for (std::size_t i = 0; i < kPanes.size(); ++i) {
    auto* l = new QLabel(QString::fromLatin1(kPanes[i].caption), client);
    l->setObjectName(QString::fromLatin1(kPanes[i].captionName));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(l, Qt::black);
    l->setGeometry(twipsRect(3840, kCaptionTops[i], kPanes[i].captionWidth, 255));
    l->hide();
    captions_[i] = l;
  }
  for (std::size_t i = 0; i < kPanes.size(); ++i) {
    auto* p = new ResultPane(4455, kPanes[i].height, client);
    p->setObjectName(QString::fromLatin1(kPanes[i].paneName));
    p->setGeometry(twipsRect(5040, kPanes[i].top, 4455, kPanes[i].height));
    p->hide();
    // Double-clicking a pane clears that pane only.
    connect(p, &ResultPane::doubleClicked, p, &ResultPane::clear);
    panes_[i] = p;
  }

  // Created after the input pane, so it lies over the pane's lower right corner.
  accept_ = new QPushButton(QStringLiteral("Accept Input"), client);
  accept_->setObjectName(QStringLiteral("cmdInputValuesAccept"));
  accept_->setFocusPolicy(Qt::StrongFocus);
  accept_->setGeometry(twipsRect(8040, 2640, 1335, 375));
  accept_->hide();
  connect(accept_, &QPushButton::clicked, this, &ResultArea::acceptClicked);

  floorPlan_ = new FloorPlan(client);
  floorPlan_->setObjectName(QStringLiteral("pctFloorPlan"));
  floorPlan_->setGeometry(twipsRect(60, 4440, FloorPlan::kWidthTwips, FloorPlan::kHeightTwips));
  floorPlan_->hide();

  auto floorText = [client](const char* name, QRect where, bool bold, Qt::Alignment align, const QString& text) {
    auto* t = new QLineEdit(text, client);
    t->setObjectName(QString::fromLatin1(name));
    t->setFrame(false);
    t->setFont(windowFont(bold));
    t->setAlignment(align | Qt::AlignVCenter);
    t->setTextMargins(0, 0, 0, 0);
    t->setGeometry(where);
    t->hide();
    return t;
  };
  pickAisles_ = floorText("txtFloorPlan4", twipsRect(180, 4470, 3025, 195), false, Qt::AlignLeft,
                          QStringLiteral("  -------------------  Pick Aisles ----------------------->"));
  setTextColour(pickAisles_, kRed);
  aisleCount_ = floorText("txtFloorPlan3", twipsRect(3215, 4470, 335, 195), false, Qt::AlignRight, {});
  firstAisle_ = floorText("txtFloorPlan2", twipsRect(90, 4470, 135, 195), false, Qt::AlignLeft, QStringLiteral("1"));
  mainAisle_ = floorText("txtFloorPlan", twipsRect(180, 5940, 3255, 225), true, Qt::AlignHCenter,
                         QStringLiteral("<----------------  Main Aisle ----------------->"));
  setTextColour(mainAisle_, kBlue);
}

void ResultArea::show() {
  for (QLabel* l : captions_) l->show();
  for (ResultPane* p : panes_) p->show();
  accept_->show();
}

void ResultArea::hide() {
  for (QLabel* l : captions_) l->hide();
  for (ResultPane* p : panes_) p->hide();
  accept_->hide();
}

void ResultArea::clear() {
  for (ResultPane* p : panes_) p->clear();
}

void ResultArea::clear(Pane p) { pane(p)->clear(); }

void ResultArea::print(Pane p, const model::PaneLine& line) { pane(p)->printLine(line); }

void ResultArea::print(Pane p, const std::vector<model::PaneLine>& lines) {
  for (const model::PaneLine& line : lines) pane(p)->printLine(line);
}

void ResultArea::drawFloorPlan(int aisles) {
  floorPlanAisles_ = aisles;
  floorPlan_->show();
  floorPlan_->clearDrawing();
  mainAisle_->show();
  firstAisle_->show();
  aisleCount_->show();
  pickAisles_->show();
  // Further blanks in front of the number text line up one, two and three digits.
  const QString pad = aisles == 100 ? QString() : aisles < 10 ? QStringLiteral("   ") : QStringLiteral("  ");
  aisleCount_->setText(pad + QString::fromStdString(format::numberText(aisles)));
  floorPlan_->draw(aisles);
  pickAisles_->setText(aisles == 1 ? QStringLiteral(" ---------------------  Pick Aisle  ----------------------->")
                                   : QStringLiteral(" ---------------------  Pick Aisles ----------------------->"));
}

void ResultArea::hideFloorPlan() {
  floorPlanAisles_ = 0;
  floorPlan_->clearDrawing();
  floorPlan_->hide();
  mainAisle_->hide();
  firstAisle_->hide();
  aisleCount_->hide();
  pickAisles_->hide();
}

QString ResultArea::caption(Pane p) const { return captions_[static_cast<std::size_t>(p)]->text(); }

std::vector<model::PaneLine> ResultArea::lines(Pane p) const { return pane(p)->paneLines(); }

int ResultArea::floorPlanAisles() const { return floorPlanAisles_; }

QVector<QLine> ResultArea::floorPlanLines() const { return floorPlan_->lines(); }

bool ResultArea::focusAccept() {
  if (accept_->isHidden() || !accept_->isEnabled()) return false;
  accept_->setFocus(Qt::OtherFocusReason);
  return true;
}

}  // namespace veq::ui

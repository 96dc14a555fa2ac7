// The real message box behind the message service, answered by a timer.
#include <QMessageBox>
#include <QTimer>

#include "ui/qtservices.h"
#include "window_fixture.h"

namespace veq::ui::testing {
namespace {

// What the real box showed. `defaultButton` stays NoButton when the box has no default.
struct Seen {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Shows the request in a real box, records what the box showed, and closes
// it with the given button (or Esc when none).
Answer showAndClose(const MessageRequest& request, std::optional<QMessageBox::StandardButton> press, Seen& seen) {
  // The timer is queued before `show`, which blocks in the modal box, so it fires while the box is
  // open and finds it as the active modal widget. Because `show` returns only once the box is
  // closed, `seen` is filled by then.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
            box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton};
    if (press)
      box->button(*press)->click();
    else
      QTest::keyClick(box, Qt::Key_Escape);
  });
  QtMessageService service;
  return service.show(nullptr, request);
}

TEST(QtMessageServiceTest, UntitledBoxShowsTheApplicationName) {
  Seen seen;
  // The request gives text first and title second. An empty title makes the box show the
  // application's name.
  const Answer a =
      showAndClose({"Should be an integer from 1 to 100.", "", Buttons::Ok, Icon::Critical}, QMessageBox::Ok, seen);
  EXPECT_EQ(a, Answer::Ok);
  EXPECT_EQ(seen.title, "Windows VEQ");
  EXPECT_EQ(seen.text, "Should be an integer from 1 to 100.");
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, QMessageBox::Ok);
}

TEST(QtMessageServiceTest, RoundingQuestionAnswersAndEscapeCancels) {
  // The default answer Yes must become the box's default button.
  const MessageRequest question{"Click Yes = Round Up  or  No = Round Down.",
                                "(No. of Pickers)/(No. of Zones) is non-integer.", Buttons::YesNoCancel,
                                Icon::Information, Answer::Yes};
  Seen seen;
  EXPECT_EQ(showAndClose(question, QMessageBox::No, seen), Answer::No);
  EXPECT_EQ(seen.title, "(No. of Pickers)/(No. of Zones) is non-integer.");
  EXPECT_EQ(seen.icon, QMessageBox::Information);
  EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);
  // Escape on a Yes/No/Cancel box answers Cancel.
  EXPECT_EQ(showAndClose(question, std::nullopt, seen), Answer::Cancel);
}

TEST(QtMessageServiceTest, MultiLineTextKeepsItsLines) {
  Seen seen;
  showAndClose({"first line\nsecond line", "About...", Buttons::Ok, Icon::None}, QMessageBox::Ok, seen);
  EXPECT_EQ(seen.text, "first line\nsecond line");
}

}  // namespace
}  // namespace veq::ui::testing

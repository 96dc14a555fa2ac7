#pragma once
// The window for the command tests: scripted message boxes and dialogs, and
// a printer and a calculator that record what the window asks of them.

#include <QPointer>
#include <functional>

#include "platform/calculator.h"
#include "platform/printer.h"
#include "window_fixture.h"

namespace veq::ui::testing {

// Remembers what it was given to print and what the comment box held at that
// moment; prints through another printer when one is set, else answers
// `succeeds`.
class RecordingPrinter final : public platform::WorkspacePrinter {
 public:
  platform::PrintResult print(const QImage& image) override {
    ++calls;
    printed = image;
    if (commentBox) commentWhilePrinting = commentBox->text();
    if (through) return through->print(image);
    if (!succeeds) return platform::PrintFailure{QStringLiteral("no printer")};
    return platform::Printed{};
  }

  int calls = 0;
  QImage printed;
  QString commentWhilePrinting;
  QLineEdit* commentBox = nullptr;
  platform::WorkspacePrinter* through = nullptr;
  bool succeeds = true;
};

// Answers at once with `found`, or, with answerLater, keeps the request until
// answer() is called (a calculator that is still starting).
class ScriptedCalculator final : public platform::CalculatorService {
 public:
  void launch(QObject* context, std::function<void(bool)> done) override {
    ++launches;
    if (!answerLater) return done(found);
    pendingContext_ = context;
    pending_ = std::move(done);
  }
  void answer(bool f) {
    if (pending_ && pendingContext_) pending_(f);
    pending_ = nullptr;
  }

  bool found = true;
  bool answerLater = false;
  int launches = 0;

 private:
  QPointer<QObject> pendingContext_;
  std::function<void(bool)> pending_;
};

// A message box as the user sees it, comparable in one expectation.
struct BoxSeen {
  QString text;
  QString title;  // empty: the application's name
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  Answer defaultButton = Answer::Ok;
  bool operator==(const BoxSeen&) const = default;
};

inline BoxSeen seen(const MessageRequest& r) { return {r.text, r.title, r.buttons, r.icon, r.defaultButton}; }

inline void PrintTo(const BoxSeen& b, std::ostream* os) {
  *os << "{\"" << b.text.toStdString() << "\", \"" << b.title.toStdString() << "\", buttons "
      << static_cast<int>(b.buttons) << ", icon " << static_cast<int>(b.icon) << ", default "
      << static_cast<int>(b.defaultButton) << "}";
}

class CommandsTest : public WindowTest {
 protected:
  void SetUp() override {
    window = std::make_unique<MainWindow>(Services{&messages, &files, &printer, &calculator});
    printer.commentBox = box("txtComments");
  }

  // A new window, as at program start, with an empty message log.
  void restart() {
    window.reset();
    messages.clear();
    SetUp();
  }

  const model::AnalysisState& state() const { return window->state(); }
  bool shown(const char* name) const { return !widget(name)->isHidden(); }
  // The one box shown since the log was last cleared.
  BoxSeen onlyBox() const {
    EXPECT_EQ(messages.count(), 1u) << messages.texts().join(" | ").toStdString();
    return messages.count() ? seen(messages.last()) : BoxSeen{};
  }

  RecordingPrinter printer;
  ScriptedCalculator calculator;
};

}  // namespace veq::ui::testing

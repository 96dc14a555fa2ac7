#pragma once
// What the window asks of the outside world, behind small interfaces so that
// window tests can answer message boxes and dialogs by script and replace the
// printer and the calculator.

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace veq::platform {
class WorkspacePrinter;   // src/platform/printer.h
class CalculatorService;  // src/platform/calculator.h
}  // namespace veq::platform

namespace veq::ui {

enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Icon { None, Information, Question, Warning, Critical };
enum class Answer { Ok, Yes, No, Cancel };

struct MessageRequest {
  QString text;
  QString title;  // empty: the application's name "Windows VEQ"
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  Answer defaultButton = Answer::Ok;
};

class MessageService {
 public:
  virtual ~MessageService() = default;
  // Modal; returns the button pressed (Esc or closing the box: Cancel where
  // there is one, else No where there is one, else Ok).
  virtual Answer show(QWidget* parent, const MessageRequest& request) = 0;
};

class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  // A save dialog; empty when the user cancels.
  virtual std::optional<QString> saveFileName(QWidget* parent, const QString& title, const QString& suggestedName,
                                              const QString& filter) = 0;
  // An open dialog for an existing file; empty when the user cancels.
  virtual std::optional<QString> openFileName(QWidget* parent, const QString& title, const QString& filter) = 0;
};

// Non-owning; null members get the real implementation.
struct Services {
  MessageService* messages = nullptr;
  FileDialogService* files = nullptr;
  platform::WorkspacePrinter* printer = nullptr;
  platform::CalculatorService* calculator = nullptr;
  // The date and time a report carries; empty: the system clock.
  std::function<QDateTime()> clock = nullptr;
};

}  // namespace veq::ui

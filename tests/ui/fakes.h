#pragma once
// Scripted stand-ins for the window's services: message boxes answered from a
// queue, every request logged; save dialogs answered from a queue too.

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "ui/services.h"

namespace veq::ui::testing {

class FakeMessages : public MessageService {
 public:
  struct Shown {
    MessageRequest request;
    Answer answer;
  };

  Answer show(QWidget*, const MessageRequest& request) override {
    Answer answer = fallback(request.buttons);
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    }
    log_.push_back({request, answer});
    return answer;
  }

  // The next boxes are answered in this order; an unscripted box is closed
  // the way Esc closes it.
  void answer(Answer a) { answers_.push_back(a); }
  std::size_t pendingAnswers() const { return answers_.size(); }

  const std::vector<Shown>& log() const { return log_; }
  std::size_t count() const { return log_.size(); }
  const MessageRequest& last() const { return log_.back().request; }
  QStringList texts() const {
    QStringList out;
    for (const auto& s : log_) out << s.request.text;
    return out;
  }
  void clear() {
    log_.clear();
    answers_.clear();
  }

 private:
  static Answer fallback(Buttons b) {
    switch (b) {
      case Buttons::YesNoCancel:
        return Answer::Cancel;
      case Buttons::YesNo:
        return Answer::No;
      case Buttons::Ok:
        break;
    }
    return Answer::Ok;
  }

  std::deque<Answer> answers_;
  std::vector<Shown> log_;
};

class FakeFiles : public FileDialogService {
 public:
  struct Asked {
    QString title;
    QString suggestedName;
    QString filter;
  };

  std::optional<QString> saveFileName(QWidget*, const QString& title, const QString& suggestedName,
                                      const QString& filter) override {
    return next({title, suggestedName, filter});
  }
  std::optional<QString> openFileName(QWidget*, const QString& title, const QString& filter) override {
    return next({title, QString(), filter});
  }

  // The next dialogs return these names in order; nullopt is a cancel. An
  // unscripted dialog is cancelled.
  void answer(const std::optional<QString>& name) { answers_.append(name.value_or(QString())); }
  const std::vector<Asked>& log() const { return log_; }
  // Forgets the answers no dialog took.
  void dropAnswers() { answers_.clear(); }

 private:
  std::optional<QString> next(const Asked& asked) {
    log_.push_back(asked);
    if (answers_.empty()) return std::nullopt;
    const QString name = answers_.takeFirst();
    if (name.isNull()) return std::nullopt;
    return name;
  }

  QStringList answers_;  // a null string is a cancel
  std::vector<Asked> log_;
};

}  // namespace veq::ui::testing

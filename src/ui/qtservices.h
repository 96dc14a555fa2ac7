#pragma once
// The real message boxes and file dialogs behind the window's services.

#include "ui/services.h"

namespace veq::ui {

class QtMessageService : public MessageService {
 public:
  Answer show(QWidget* parent, const MessageRequest& request) override;
};

// Opens in the folder used last, kept in the settings between runs, with the
// caller's suggested name there; a save adds the chosen filter's extension to
// a name typed without one.
class QtFileDialogService : public FileDialogService {
 public:
  std::optional<QString> saveFileName(QWidget* parent, const QString& title, const QString& suggestedName,
                                      const QString& filter) override;
  std::optional<QString> openFileName(QWidget* parent, const QString& title, const QString& filter) override;
};

// The title a box shows: the request's, or the application's name when empty.
QString messageTitle(const MessageRequest& request);

}  // namespace veq::ui

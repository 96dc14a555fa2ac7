#include "ui/windowplace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace veq::ui {

namespace {

bool& remembered() {
  static bool on = false;
  return on;
}

// Keeps the window's place in the settings each time the program hides it
// (closing included), not when the window system minimises it.
class PlaceKeeper final : public QObject {
 public:
  PlaceKeeper(QWidget* window, QString key) : QObject(window), window_(window), key_(std::move(key)) {
    setObjectName(QStringLiteral("placeKeeper"));
    window->installEventFilter(this);
  }
  const QString& key() const { return key_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Hide && !event->spontaneous()) {
      QSettings settings;
      settings.setValue(placeGeometryKey(key_), window_->saveGeometry());
      settings.setValue(placeFrameKey(key_), window_->frameGeometry());
    }
    return false;
  }

 private:
  QWidget* window_;
  QString key_;
};

bool fitsSomeScreen(const QRect& frame) {
  for (const QScreen* screen : QGuiApplication::screens())
    if (placeFits(frame, screen->availableGeometry())) return true;
  return false;
}

}  // namespace

void setWindowPlacesRemembered(bool on) { remembered() = on; }
bool windowPlacesRemembered() { return remembered(); }

bool placeFits(const QRect& frame, const QRect& room) { return frame.isValid() && room.contains(frame); }

QString placeGeometryKey(const QString& key) { return QStringLiteral("windows/%1/geometry").arg(key); }
QString placeFrameKey(const QString& key) { return QStringLiteral("windows/%1/frame").arg(key); }

bool rememberWindowPlace(QWidget* window, const QString& key) {
  if (!remembered() || !window) return false;
  bool kept = false;
  for (const PlaceKeeper* keeper : window->findChildren<PlaceKeeper*>(Qt::FindDirectChildrenOnly))
    kept = kept || keeper->key() == key;
  if (!kept) new PlaceKeeper(window, key);
  const QSettings settings;
  const QByteArray geometry = settings.value(placeGeometryKey(key)).toByteArray();
  const QRect frame = settings.value(placeFrameKey(key)).toRect();
  // A place left on a screen that is gone or smaller now is forgotten: the
  // window opens at its designed size and place instead.
  if (geometry.isEmpty() || !fitsSomeScreen(frame)) return false;
  return window->restoreGeometry(geometry);
}

}  // namespace veq::ui

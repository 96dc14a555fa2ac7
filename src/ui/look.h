#pragma once
// Small helpers every part of the window shares: table texts as QStrings, the
// window's font and text colours.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QWidget>
#include <string_view>

namespace veq::ui {

// The one bridge from the Qt-free layers' texts (UTF-8) to QString.
inline QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

inline QFont windowFont(bool bold) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(8.25);
  f.setBold(bold);
  return f;
}

inline void setTextColour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  w->setPalette(p);
}

// Opens a dialog at the size it wants, but never larger than the screen's
// room (less a title bar's height and the side borders), so that its frame
// and buttons stay on a laptop's screen; its layout shrinks what can shrink.
inline void resizeWithinScreen(QWidget* w, QSize wanted) {
  constexpr int kTitleBar = 32;
  constexpr int kSideBorders = 8;
  if (const QScreen* screen = w->screen()) {
    const QRect room = screen->availableGeometry();
    wanted = wanted.boundedTo(QSize(room.width() - kSideBorders, room.height() - kTitleBar));
  }
  w->resize(wanted);
}

}  // namespace veq::ui

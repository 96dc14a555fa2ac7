#pragma once
// Top-level windows come back as large as, and where, they were left, from
// one run to the next. Only the program turns this on: tests and screenshots
// open every window at its designed size and place.

#include <QByteArray>
#include <QRect>
#include <QString>

class QWidget;

namespace veq::ui {

// Off until the program turns it on.
void setWindowPlacesRemembered(bool on);
bool windowPlacesRemembered();

// Whether a window's frame as it was left may be put back in a screen's
// room: whole, so that its buttons stay within reach.
bool placeFits(const QRect& frame, const QRect& room);

// The settings keys of the window called `key`.
QString placeGeometryKey(const QString& key);
QString placeFrameKey(const QString& key);

// When remembering is on: puts the window back where it was left, if that
// still fits a screen, and keeps its place whenever it is hidden from now
// on. True when a place was put back. Calling it again restores again.
bool rememberWindowPlace(QWidget* window, const QString& key);

}  // namespace veq::ui

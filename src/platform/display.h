#pragma once
// Whether a window can be shown: QApplication aborts when it cannot reach a
// display, so the program asks first.

namespace veq::platform {

// True when a platform is named (QT_QPA_PLATFORM, Wayland) or the X server in
// DISPLAY accepts a connection.
bool displayAvailable();

}  // namespace veq::platform

/*
 * Answers whether a display is reachable: a named Qt platform or Wayland counts at once, else an X
 * connection through DISPLAY is tried and, on success, held until close().
 */
#include "platform/display.h"

#include <xcb/xcb.h>

#include <QtGlobal>

namespace veq::platform {

DisplayProbe::DisplayProbe() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    available_ = true;
    return;
  }
  // With DISPLAY unset or empty, available_ keeps its false default and nothing is connected.
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
  connection_ = xcb_connect(nullptr, nullptr);
  available_ = xcb_connection_has_error(connection_) == 0;
  if (!available_) close();
}

DisplayProbe::~DisplayProbe() { close(); }

void DisplayProbe::close() {
  // xcb_disconnect also frees a connection that failed.
  if (connection_ != nullptr) xcb_disconnect(connection_);
  connection_ = nullptr;
}

}  // namespace veq::platform

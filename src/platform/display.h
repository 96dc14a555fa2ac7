#pragma once
// Whether a window can be shown: QApplication aborts when it cannot reach a
// display, so the program asks first.

struct xcb_connection_t;

namespace veq::platform {

// Asks on construction. When the answer came from a connection to the X server
// in DISPLAY, that connection stays open until close() or destruction: an X
// server with no other client resets when its last client leaves, and drops a
// client (the window's own connection) that arrives during the reset.
class DisplayProbe {
 public:
  DisplayProbe();
  ~DisplayProbe();
  DisplayProbe(const DisplayProbe&) = delete;
  DisplayProbe& operator=(const DisplayProbe&) = delete;

  // True when a platform is named (QT_QPA_PLATFORM, Wayland) or the X server
  // in DISPLAY accepts a connection.
  bool available() const { return available_; }
  // Once the window's own connection is open.
  void close();

 private:
  xcb_connection_t* connection_ = nullptr;
  bool available_ = false;
};

}  // namespace veq::platform

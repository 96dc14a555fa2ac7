// Small X11 client for the end-to-end test: reads one pixel of a window, its
// class and its icon, and asks a window to close the way a window manager's
// close button does (WM_DELETE_WINDOW). Under a bare X server there is no
// window manager and xdotool can only destroy a window or kill its client.
//
//   veq_x11_probe pixel <window> <x> <y>   prints the colour as RRGGBB
//   veq_x11_probe wmclass <window>         prints WM_CLASS: instance, a blank, class
//   veq_x11_probe icon <window>            prints each _NET_WM_ICON image as WxH and
//                                          the colour (RRGGBB) of its centre pixel
//   veq_x11_probe close <window>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> owned(T* reply) {
  return Reply<T>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  auto reply = owned(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

const xcb_visualtype_t* findVisual(xcb_connection_t* c, xcb_visualid_t id) {
  for (auto s = xcb_setup_roots_iterator(xcb_get_setup(c)); s.rem; xcb_screen_next(&s)) {
    for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
      for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
        if (v.data->visual_id == id) return v.data;
      }
    }
  }
  return nullptr;
}

int channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1u)) ++shift;
  const std::uint32_t max = mask >> shift;
  return int(((pixel & mask) >> shift) * 255u / max);
}

int pixel(xcb_connection_t* c, xcb_window_t window, int x, int y) {
  auto attributes = owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
  if (!attributes) {
    std::fprintf(stderr, "no such window\n");
    return 1;
  }
  const xcb_visualtype_t* visual = findVisual(c, attributes->visual);
  auto image = owned(xcb_get_image_reply(
      c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, std::int16_t(x), std::int16_t(y), 1, 1, ~0u), nullptr));
  if (!image || !visual || xcb_get_image_data_length(image.get()) < 4) {
    std::fprintf(stderr, "cannot read the pixel (depth other than 24/32 bits?)\n");
    return 1;
  }
  const std::uint8_t* b = xcb_get_image_data(image.get());
  const bool lsbFirst = xcb_get_setup(c)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
  const std::uint32_t p = lsbFirst ? std::uint32_t(b[0]) | b[1] << 8 | b[2] << 16 | std::uint32_t(b[3]) << 24
                                   : std::uint32_t(b[3]) | b[2] << 8 | b[1] << 16 | std::uint32_t(b[0]) << 24;
  std::printf("%02X%02X%02X\n", channel(p, visual->red_mask), channel(p, visual->green_mask),
              channel(p, visual->blue_mask));
  return 0;
}

int close(xcb_connection_t* c, xcb_window_t window) {
  xcb_client_message_event_t event;
  std::memset(&event, 0, sizeof event);
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atom(c, "WM_PROTOCOLS");
  event.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  // No event mask: delivered to the client that created the window.
  auto cookie = xcb_send_event_checked(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
    std::fprintf(stderr, "close failed: X error %d\n", error->error_code);
    std::free(error);
    return 1;
  }
  return 0;
}

// The whole of a window property as bytes; empty when the window has none.
std::string property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
  auto reply = owned(xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1u << 24), nullptr));
  if (!reply) return {};
  const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
  const int length = xcb_get_property_value_length(reply.get());
  return std::string(data, data + length);
}

int wmClass(xcb_connection_t* c, xcb_window_t window) {
  // Two strings, each ended by a NUL.
  const std::string value = property(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
  const std::size_t split = value.find('\0');
  if (split == std::string::npos) {
    std::fprintf(stderr, "no WM_CLASS\n");
    return 1;
  }
  const std::string instance = value.substr(0, split);
  std::string klass = value.substr(split + 1);
  if (!klass.empty() && klass.back() == '\0') klass.pop_back();
  std::printf("%s %s\n", instance.c_str(), klass.c_str());
  return 0;
}

int icon(xcb_connection_t* c, xcb_window_t window) {
  // Images one after another: width, height, then width * height ARGB pixels,
  // each a 32-bit value.
  const std::string value = property(c, window, atom(c, "_NET_WM_ICON"), XCB_ATOM_CARDINAL);
  const std::size_t words = value.size() / 4;
  const auto word = [&](std::size_t i) {
    std::uint32_t w;
    std::memcpy(&w, value.data() + 4 * i, 4);
    return w;
  };
  if (words < 2) {
    std::fprintf(stderr, "no _NET_WM_ICON\n");
    return 1;
  }
  for (std::size_t i = 0; i + 2 <= words;) {
    const std::uint32_t w = word(i), h = word(i + 1);
    if (w == 0 || h == 0 || i + 2 + std::size_t(w) * h > words) {
      std::fprintf(stderr, "malformed _NET_WM_ICON\n");
      return 1;
    }
    const std::uint32_t centre = word(i + 2 + std::size_t(h / 2) * w + w / 2);
    std::printf("%ux%u %06X\n", w, h, centre & 0xFFFFFFu);
    i += 2 + std::size_t(w) * h;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 2 ? argv[1] : "";
  const bool onWindow = command == "close" || command == "wmclass" || command == "icon";
  if (!((command == "pixel" && argc == 5) || (onWindow && argc == 3))) {
    std::fprintf(stderr, "usage: %s pixel <window> <x> <y> | wmclass <window> | icon <window> | close <window>\n",
                 argv[0]);
    return 2;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "cannot connect to the X server\n");
    return 1;
  }
  const auto window = xcb_window_t(std::strtoul(argv[2], nullptr, 0));
  const int status = command == "pixel"     ? pixel(c, window, std::atoi(argv[3]), std::atoi(argv[4]))
                     : command == "wmclass" ? wmClass(c, window)
                     : command == "icon"    ? icon(c, window)
                                            : close(c, window);
  xcb_disconnect(c);
  return status;
}

// The calculator's window-system access on X11 (and, without an X
// connection, process handling only: titles then cannot be read).
#include <xcb/xcb.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/calculator.h"

#ifdef Q_OS_UNIX
#include <signal.h>
#endif

namespace veq::platform {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* r) {
  return Reply<T>(r, &std::free);
}

// 32-bit property items, copied out of the reply bytes.
template <typename T>
T fromBytes(const QByteArray& bytes, qsizetype at) {
  T value;
  std::memcpy(&value, bytes.constData() + at, sizeof(T));
  return value;
}

class X11WindowSystem final : public WindowSystem {
 public:
  explicit X11WindowSystem(const QString& displayName) : displayName_(displayName) {
    const QByteArray name = displayName.toLocal8Bit();
    int screen = 0;
    conn_ = xcb_connect(name.isEmpty() ? nullptr : name.constData(), &screen);
    if (xcb_connection_has_error(conn_)) {
      xcb_disconnect(conn_);
      conn_ = nullptr;
      return;
    }
    auto it = xcb_setup_roots_iterator(xcb_get_setup(conn_));
    for (int i = 0; i < screen && it.rem; ++i) xcb_screen_next(&it);
    root_ = it.data->root;
  }

  ~X11WindowSystem() override {
    if (conn_) xcb_disconnect(conn_);
  }

  bool canListWindows() override { return conn_ && !xcb_connection_has_error(conn_); }

  std::vector<WindowInfo> windows() override {
    std::vector<WindowInfo> out;
    if (!canListWindows()) return out;
    if (windowManagerRuns()) {
      // The manager's own list holds exactly the managed client windows,
      // minimised ones included (activation restores them).
      const QByteArray list = property(root_, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
      if (!list.isEmpty()) {
        for (qsizetype at = 0; at + qsizetype(sizeof(xcb_window_t)) <= list.size(); at += sizeof(xcb_window_t))
          out.push_back(info(fromBytes<xcb_window_t>(list, at)));
        return out;
      }
    }
    // No manager list: the mapped top-level windows. Unmapped ones (such as
    // a toolkit's hidden leader window with the same title) are not a
    // window the user could see.
    for (xcb_window_t top : children(root_)) {
      if (!viewable(top)) continue;
      WindowInfo w = info(top);
      if (w.title.isEmpty()) {
        // A reparenting manager without the list: the client is a child of its frame.
        for (xcb_window_t child : children(top)) {
          WindowInfo c = info(child);
          if (!c.title.isEmpty()) {
            w = c;
            break;
          }
        }
      }
      if (!w.title.isEmpty()) out.push_back(w);
    }
    return out;
  }

  bool activate(quint64 id) override {
    if (!canListWindows()) return false;
    const auto win = static_cast<xcb_window_t>(id);
    if (windowManagerRuns()) {
      // Source 2 (a pager-like request made for the user): managers with
      // focus-stealing prevention honour it, unlike an application's own.
      xcb_client_message_event_t ev{};
      ev.response_type = XCB_CLIENT_MESSAGE;
      ev.format = 32;
      ev.window = win;
      ev.type = atom("_NET_ACTIVE_WINDOW");
      ev.data.data32[0] = 2;
      ev.data.data32[1] = XCB_CURRENT_TIME;
      ev.data.data32[2] = 0;
      auto cookie = xcb_send_event_checked(conn_, 0, root_,
                                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                           reinterpret_cast<const char*>(&ev));
      return succeeded(cookie);
    }
    // Nobody arbitrates: raise the window and give it the focus ourselves.
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    const bool raised =
        succeeded(xcb_configure_window_checked(conn_, topLevelOf(win), XCB_CONFIG_WINDOW_STACK_MODE, &above));
    const bool focused =
        succeeded(xcb_set_input_focus_checked(conn_, XCB_INPUT_FOCUS_POINTER_ROOT, win, XCB_CURRENT_TIME));
    return raised && focused;
  }

  QString findProgram(const QString& name) override {
    if (QFileInfo(name).isAbsolute()) {
      const QFileInfo f(name);
      return f.isFile() && f.isExecutable() ? name : QString();
    }
    return QStandardPaths::findExecutable(name);
  }

  std::optional<qint64> startProgram(const QString& path) override {
    QProcess process;
    process.setProgram(path);
    if (!displayName_.isEmpty()) {
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("DISPLAY"), displayName_);
      process.setProcessEnvironment(env);
    }
    // The calculator's chatter does not belong on our terminal.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid) || pid <= 0) return std::nullopt;
    return pid;
  }

  bool isRunning(qint64 pid) override {
    if (pid <= 0) return false;
#ifdef Q_OS_UNIX
    if (::kill(static_cast<pid_t>(pid), 0) != 0) return false;
    // A process that ended but was not yet reaped still answers kill().
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
      const QByteArray line = stat.readAll();
      const qsizetype close = line.lastIndexOf(')');
      if (close >= 0 && close + 2 < line.size()) {
        const char state = line.at(close + 2);
        if (state == 'Z' || state == 'X') return false;
      }
    }
    return true;
#else
    return false;
#endif
  }

 private:
  xcb_atom_t atom(const char* name) {
    const auto it = atoms_.constFind(name);
    if (it != atoms_.constEnd()) return *it;
    auto r = reply(
        xcb_intern_atom_reply(conn_, xcb_intern_atom(conn_, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr));
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    atoms_.insert(name, a);
    return a;
  }

  // The raw value of a property (any type when type is XCB_ATOM_ANY); the
  // type found goes to actualType.
  QByteArray property(xcb_window_t win, xcb_atom_t prop, xcb_atom_t type, xcb_atom_t* actualType = nullptr) {
    if (prop == XCB_ATOM_NONE) return {};
    auto r = reply(xcb_get_property_reply(conn_, xcb_get_property(conn_, 0, win, prop, type, 0, 65536), nullptr));
    if (!r || r->type == XCB_ATOM_NONE) return {};
    if (actualType) *actualType = r->type;
    return QByteArray(static_cast<const char*>(xcb_get_property_value(r.get())),
                      xcb_get_property_value_length(r.get()));
  }

  xcb_window_t windowProperty(xcb_window_t win, xcb_atom_t prop) {
    const QByteArray v = property(win, prop, XCB_ATOM_WINDOW);
    if (v.size() < qsizetype(sizeof(xcb_window_t))) return XCB_WINDOW_NONE;
    return fromBytes<xcb_window_t>(v, 0);
  }

  // An EWMH window manager leaves a child window that names itself.
  bool windowManagerRuns() {
    const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t child = windowProperty(root_, check);
    return child != XCB_WINDOW_NONE && windowProperty(child, check) == child;
  }

  WindowInfo info(xcb_window_t win) {
    WindowInfo w;
    w.id = win;
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    QByteArray name = property(win, atom("_NET_WM_NAME"), utf8);
    if (!name.isEmpty()) {
      w.title = QString::fromUtf8(name);
    } else {
      xcb_atom_t type = XCB_ATOM_NONE;
      name = property(win, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, &type);
      w.title = type == utf8 ? QString::fromUtf8(name) : QString::fromLatin1(name);
    }
    const QByteArray pid = property(win, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
    if (pid.size() >= 4) w.pid = fromBytes<uint32_t>(pid, 0);
    return w;
  }

  std::vector<xcb_window_t> children(xcb_window_t win) {
    auto r = reply(xcb_query_tree_reply(conn_, xcb_query_tree(conn_, win), nullptr));
    if (!r) return {};
    const xcb_window_t* c = xcb_query_tree_children(r.get());
    return std::vector<xcb_window_t>(c, c + xcb_query_tree_children_length(r.get()));
  }

  xcb_window_t topLevelOf(xcb_window_t win) {
    for (;;) {
      auto r = reply(xcb_query_tree_reply(conn_, xcb_query_tree(conn_, win), nullptr));
      if (!r || r->parent == root_ || r->parent == XCB_WINDOW_NONE) return win;
      win = r->parent;
    }
  }

  bool viewable(xcb_window_t win) {
    auto r = reply(xcb_get_window_attributes_reply(conn_, xcb_get_window_attributes(conn_, win), nullptr));
    return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
  }

  bool succeeded(xcb_void_cookie_t cookie) {
    auto error = reply(xcb_request_check(conn_, cookie));
    return !error;
  }

  QString displayName_;
  xcb_connection_t* conn_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  QHash<QByteArray, xcb_atom_t> atoms_;
};

}  // namespace

std::unique_ptr<WindowSystem> makeX11WindowSystem(const QString& displayName) {
  return std::make_unique<X11WindowSystem>(displayName);
}

}  // namespace veq::platform

// Measures a window program from the outside, on the X server in $DISPLAY:
// the time from just before it is started to the first drawing into one of
// its top-level windows, and its peak resident memory after that first paint.
// Works the same for any program, so two programs compare fairly.
//
//   veq_startup_probe [--settle-ms N] [--timeout-ms N] -- program [args...]
//
// prints one line: first_paint_ms=<ms> map_ms=<ms> peak_rss_kb=<kB>
//
// The first paint is the first DAMAGE notification (X DAMAGE extension) of
// any window created as a child of the root window; a window is watched from
// its CreateNotify on, before the program can map or draw it. The program is
// ended with SIGTERM after the settle time.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// The DAMAGE requests this probe needs, sent through libxcb's generic request
// path (the xcb-damage headers are not part of the base development package).
xcb_extension_t damageExtension = {"DAMAGE", 0};
constexpr std::uint8_t kDamageQueryVersion = 0;
constexpr std::uint8_t kDamageCreate = 1;
constexpr std::uint8_t kDamageReportNonEmpty = 3;

struct DamageQueryVersionRequest {
  std::uint8_t majorOpcode, minorOpcode;
  std::uint16_t length;
  std::uint32_t clientMajor, clientMinor;
};

struct DamageCreateRequest {
  std::uint8_t majorOpcode, minorOpcode;
  std::uint16_t length;
  std::uint32_t damage, drawable;
  std::uint8_t level, pad[3];
};

template <typename Request>
unsigned sendRequest(xcb_connection_t* c, std::uint8_t opcode, bool isVoid, Request& request) {
  xcb_protocol_request_t protocol = {2, &damageExtension, opcode, std::uint8_t(isVoid)};
  iovec parts[4];
  parts[2].iov_base = &request;
  parts[2].iov_len = sizeof request;
  parts[3].iov_base = nullptr;
  parts[3].iov_len = -sizeof request & 3;
  return xcb_send_request(c, 0, parts + 2, &protocol);
}

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

long statusKb(pid_t pid, const std::string& key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
  }
  return -1;
}

int usage(const char* self) {
  std::fprintf(stderr, "usage: %s [--settle-ms N] [--timeout-ms N] -- program [args...]\n", self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int settleMs = 500;
  int timeoutMs = 20000;
  int first = 1;
  for (; first < argc; ++first) {
    const std::string arg = argv[first];
    if (arg == "--") {
      ++first;
      break;
    }
    if (arg == "--settle-ms" && first + 1 < argc) {
      settleMs = std::atoi(argv[++first]);
    } else if (arg == "--timeout-ms" && first + 1 < argc) {
      timeoutMs = std::atoi(argv[++first]);
    } else {
      return usage(argv[0]);
    }
  }
  if (first >= argc) return usage(argv[0]);

  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "startup probe: cannot connect to the X server\n");
    return 1;
  }
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &damageExtension);
  if (!damage || !damage->present) {
    std::fprintf(stderr, "startup probe: the X server has no DAMAGE extension\n");
    return 1;
  }
  DamageQueryVersionRequest version{0, 0, 0, 1, 1};
  std::free(xcb_wait_for_reply(c, sendRequest(c, kDamageQueryVersion, false, version), nullptr));

  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // the mask is in place

  const double start = nowMs();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    return 1;
  }
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execvp(argv[first], argv + first);
    _exit(127);
  }

  double mapped = -1;
  double painted = -1;
  pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
  for (;;) {
    const double elapsed = nowMs() - start;
    double deadline = painted < 0 ? timeoutMs : painted - start + settleMs;
    if (elapsed >= deadline) break;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "startup probe: %s ended before its first paint\n", argv[first]);
      return 1;
    }
    poll(&fd, 1, int(deadline - elapsed) + 1);
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      const std::uint8_t type = event->response_type & 0x7f;
      if (type == XCB_CREATE_NOTIFY) {
        auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
        DamageCreateRequest request{0, 0, 0, xcb_generate_id(c), created->window, kDamageReportNonEmpty, {}};
        sendRequest(c, kDamageCreate, true, request);
        xcb_flush(c);
      } else if (type == XCB_MAP_NOTIFY) {
        if (mapped < 0) mapped = nowMs() - start;
      } else if (type == damage->first_event) {  // DamageNotify
        if (painted < 0) painted = nowMs();
      }
      std::free(event);  // errors (a window gone before its damage) are ignored
    }
    if (xcb_connection_has_error(c)) {
      std::fprintf(stderr, "startup probe: lost the X server\n");
      return 1;
    }
  }

  const long peakKb = statusKb(pid, "VmHWM");
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  xcb_disconnect(c);
  if (painted < 0) {
    std::fprintf(stderr, "startup probe: no window painted within %d ms\n", timeoutMs);
    return 1;
  }
  std::printf("first_paint_ms=%.1f map_ms=%.1f peak_rss_kb=%ld\n", painted - start, mapped, peakKb);
  return 0;
}

#pragma once
// A small, full file system for the writers' tests: a 64 KiB tmpfs mounted on
// a folder of the test's own, filled to the last byte, unmounted when it goes.
// Mounting needs root (as the tests run in CI); elsewhere `skipReason()` says
// why there is none and the test skips with it.

#include <sys/mount.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace veq::testing {

class FullFileSystem {
 public:
  FullFileSystem() {
    char pattern[] = "/tmp/veq_fullfs_XXXXXX";
    if (!::mkdtemp(pattern)) {
      why_ = std::string("no folder for it: ") + std::strerror(errno);
      return;
    }
    dir_ = pattern;
    if (::geteuid() != 0) {
      why_ = "mounting a small tmpfs needs root; the full-disk case is left to the injected writer";
      return;
    }
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0) {
      why_ = std::string("cannot mount a small tmpfs here: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~FullFileSystem() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    if (!dir_.empty()) ::rmdir(dir_.c_str());
  }
  FullFileSystem(const FullFileSystem&) = delete;
  FullFileSystem& operator=(const FullFileSystem&) = delete;

  // Empty when the file system is there.
  const std::string& skipReason() const { return why_; }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // A file with `content`, written while there is still room.
  bool put(const std::string& name, const std::string& content) const {
    const int fd = ::open(path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    return ::close(fd) == 0 && ok;
  }

  // Takes every byte left: pages first, then single bytes, until ENOSPC.
  bool fill() const {
    const int fd = ::open(path("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    static const char page[4096] = {};
    while (::write(fd, page, sizeof page) > 0) {
    }
    while (::write(fd, page, 1) > 0) {
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
  }

 private:
  std::string dir_;
  std::string why_;
  bool mounted_ = false;
};

}  // namespace veq::testing

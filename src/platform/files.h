#pragma once
// Files as the programs read and write them: an input is opened only when it
// is a regular file, never blocking on a pipe or a device; an output is
// written completely or not at all, so what was there before stays until the
// new content is safely in place.

#include <QByteArray>
#include <QString>

#include <sys/types.h>
#include <array>
#include <cstddef>
#include <optional>
#include <streambuf>
#include <system_error>
#include <variant>

#include "format/csv.h"

namespace veq::platform {

// ---- Reading ------------------------------------------------------------------

// An open file descriptor, closed when it goes.
class FileHandle {
 public:
  explicit FileHandle(int fd = -1) : fd_(fd) {}
  FileHandle(FileHandle&& other) noexcept : fd_(other.release()) {}
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();
  int fd() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

enum class NotOpened {
  Missing,     // no such file
  Directory,   // a folder
  NotRegular,  // a pipe, a device or a socket: `kind` names it
  System,      // open() or read() failed: `reason` is the system's
};

struct OpenFailure {
  NotOpened why;
  QString kind;    // for NotRegular: "a named pipe", "a character device", ...
  QString reason;  // the system's words, without a full stop: "Permission denied"
};

// Opens `path` for reading when it is a regular file. It is checked before
// the open and again on the open descriptor, and opened without blocking, so
// a pipe without a writer or a device never stops the caller.
[[nodiscard]] std::variant<FileHandle, OpenFailure> openRegularFile(const QString& path);

// Up to `limit` bytes of a regular file (limit + 1 tells that it is longer).
[[nodiscard]] std::variant<QByteArray, OpenFailure> readRegularFile(const QString& path, qint64 limit);

// Why a file could not be opened, as the end of a sentence without its full
// stop: "there is no such file", "it is a folder", "it is not a regular file
// but a named pipe", or the system's words.
QString whyNotOpened(const OpenFailure& failure);

// Reads an open descriptor as a stream. A failed read ends the input and is
// kept, for the CSV reader to report; no exception leaves the buffer.
class DescriptorStreamBuffer final : public std::streambuf, public format::ReadErrorSource {
 public:
  explicit DescriptorStreamBuffer(int fd) : fd_(fd) {}
  std::optional<std::error_code> readError() const override { return error_; }

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::array<char, 65536> buffer_{};
  std::optional<std::error_code> error_;
};

// ---- Writing ------------------------------------------------------------------

struct Written {
  qint64 bytes = 0;
};

struct WriteFailure {
  QString path;    // as given
  QString reason;  // the system's words, without a full stop: "No space left on device"
};

using WriteResult = std::variant<Written, WriteFailure>;

// The system calls the writer makes on its temporary file, replaceable in
// tests (a full disk, a failing close, a file system without unnamed files)
// where no small file system can be mounted. Each returns what its POSIX
// namesake returns and sets errno.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  // An unnamed file in `folder` (open(2) with O_TMPFILE and `flags`).
  virtual int openUnnamed(const char* folder, int flags, mode_t mode) const;
  virtual ssize_t write(int fd, const void* data, std::size_t size) const;
  virtual int fsync(int fd) const;
  virtual int close(int fd) const;
};

// Writes `bytes` to a new file in the folder of `path` (a symbolic link is
// followed), with the permissions, owner and group of the file it replaces
// (as far as the process may give them), or those a new file gets; every
// write, the sync and the close are checked, and only then does the new file
// take the place of `path` in one rename. On any failure `path` is as it was
// and nothing of the new file is left.
//
// The new file has no name while it is written where the file system allows
// it, so a process killed midway leaves nothing behind. Elsewhere it is a
// hidden file named after the target and the writer's process id; each save
// into a folder removes such files whose writer is no longer running.
[[nodiscard]] WriteResult writeWholeFile(const QString& path, const QByteArray& bytes);
[[nodiscard]] WriteResult writeWholeFile(const QString& path, const QByteArray& bytes, const FileCalls& calls);

// Whether `name` (a file name without its folder) is one of the writer's
// temporary files, and the id of the process that made it.
std::optional<pid_t> temporaryFileOwner(const QString& name);

}  // namespace veq::platform

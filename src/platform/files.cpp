#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

namespace veq::platform {

namespace {

QString systemReason(int error) { return QString::fromStdString(std::generic_category().message(error)); }

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// What a file that is not regular is, in words.
QString kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
  if (S_ISCHR(mode)) return QStringLiteral("a character device");
  if (S_ISBLK(mode)) return QStringLiteral("a block device");
  if (S_ISSOCK(mode)) return QStringLiteral("a socket");
  return QStringLiteral("not a regular file");
}

std::optional<OpenFailure> notRegular(mode_t mode) {
  if (S_ISREG(mode)) return std::nullopt;
  if (S_ISDIR(mode)) return OpenFailure{NotOpened::Directory, {}, systemReason(EISDIR)};
  return OpenFailure{NotOpened::NotRegular, kindOf(mode), {}};
}

OpenFailure openFailure(int error) {
  if (error == ENOENT) return {NotOpened::Missing, {}, systemReason(error)};
  if (error == EISDIR) return {NotOpened::Directory, {}, systemReason(error)};
  return {NotOpened::System, {}, systemReason(error)};
}

}  // namespace

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

std::variant<FileHandle, OpenFailure> openRegularFile(const QString& path) {
  const QByteArray name = encoded(path);
  // The first look answers a folder, a pipe or a device at once; the second,
  // on what was opened, closes the gap in which the path could have changed.
  struct stat before {};
  if (::stat(name.constData(), &before) != 0) return openFailure(errno);
  if (auto failure = notRegular(before.st_mode)) return *failure;
  // Opening a pipe that has no writer blocks unless told not to.
  FileHandle file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.fd() < 0) return openFailure(errno);
  struct stat opened {};
  if (::fstat(file.fd(), &opened) != 0) return openFailure(errno);
  if (auto failure = notRegular(opened.st_mode)) return *failure;
  // A regular file never blocks; reading it plainly is simpler for callers.
  const int flags = ::fcntl(file.fd(), F_GETFL);
  if (flags < 0 || ::fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK) != 0) return openFailure(errno);
  return file;
}

std::variant<QByteArray, OpenFailure> readRegularFile(const QString& path, qint64 limit) {
  auto opened = openRegularFile(path);
  if (auto* failure = std::get_if<OpenFailure>(&opened)) return *failure;
  const FileHandle& file = std::get<FileHandle>(opened);
  QByteArray bytes;
  char buffer[16384];
  while (bytes.size() <= limit) {
    const qint64 wanted = std::min<qint64>(static_cast<qint64>(sizeof buffer), limit + 1 - bytes.size());
    const ssize_t got = ::read(file.fd(), buffer, static_cast<std::size_t>(wanted));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return openFailure(errno);
    if (got == 0) break;
    bytes.append(buffer, static_cast<qsizetype>(got));
  }
  return bytes;
}

// ---- Writing ------------------------------------------------------------------

ssize_t FileCalls::write(int fd, const void* data, std::size_t size) const { return ::write(fd, data, size); }
int FileCalls::fsync(int fd) const { return ::fsync(fd); }
int FileCalls::close(int fd) const { return ::close(fd); }

WriteResult writeWholeFile(const QString& path, const QByteArray& bytes) {
  static const FileCalls system;
  return writeWholeFile(path, bytes, system);
}

// Written with plain system calls rather than QSaveFile, which with Qt 6.4.2
// on Linux (measured with strace on a full 64 KiB tmpfs) replaces a file with
// an empty one and reports success: it opens an unnamed O_TMPFILE file in the
// target's folder; a write shorter than its 16 KiB buffer (every data file
// and export) only fills the buffer; the real write(2) happens when commit()
// closes the device and fails with ENOSPC, which sets the device's error but
// not the write error that commit() alone looks at, because only writeData()
// records that. commit() then links the empty O_TMPFILE file in under a
// temporary name (linkat of /proc/self/fd/N), renames it over the old file and
// returns true. Here every step's answer decides.
WriteResult writeWholeFile(const QString& path, const QByteArray& bytes, const FileCalls& calls) {
  const auto failed = [&path](int error) { return WriteFailure{path, systemReason(error)}; };
  // A link is followed, so that the link stays and its file gets the content.
  const QFileInfo info(path);
  const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
  const QByteArray targetName = encoded(target);
  struct stat existing {};
  const bool exists = ::stat(targetName.constData(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return failed(EISDIR);
  // Renaming over a file one may not write would replace it all the same.
  if (exists && ::access(targetName.constData(), W_OK) != 0) return failed(errno);

  const QFileInfo targetInfo(target);
  const QString folder = targetInfo.absolutePath();
  QByteArray temporaryName;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporaryName = encoded(folder + QStringLiteral("/.") + targetInfo.fileName() + QStringLiteral(".") +
                            QString::number(QRandomGenerator::global()->generate64(), 36) + QStringLiteral(".tmp"));
    // 0666 less the umask is what a new file gets; an existing one's mode follows below.
    fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return failed(errno);
  }
  if (fd < 0) return failed(EEXIST);

  const auto abandon = [&](int error, bool open) {
    if (open) calls.close(fd);
    ::unlink(temporaryName.constData());
    return failed(error);
  };
  if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) return abandon(errno, true);
  const char* data = bytes.constData();
  auto left = static_cast<std::size_t>(bytes.size());
  while (left > 0) {
    const ssize_t wrote = calls.write(fd, data, left);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return abandon(errno, true);
    // write() that takes nothing and says no error would loop for ever.
    if (wrote == 0) return abandon(ENOSPC, true);
    data += wrote;
    left -= static_cast<std::size_t>(wrote);
  }
  if (calls.fsync(fd) != 0) return abandon(errno, true);
  // close() can report a failed write late (network file systems); the
  // descriptor is gone either way.
  if (calls.close(fd) != 0) return abandon(errno, false);
  if (::rename(temporaryName.constData(), targetName.constData()) != 0) return abandon(errno, false);
  // The rename itself reaches the disk with its folder; the content is
  // already there, so a failure here changes nothing the user could act on.
  if (const int dir = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return Written{bytes.size()};
}

QString whyNotOpened(const OpenFailure& failure) {
  switch (failure.why) {
    case NotOpened::Missing:
      return QStringLiteral("there is no such file");
    case NotOpened::Directory:
      return QStringLiteral("it is a folder");
    case NotOpened::NotRegular:
      return QStringLiteral("it is not a regular file but %1").arg(failure.kind);
    case NotOpened::System:
      break;
  }
  return failure.reason;
}

DescriptorStreamBuffer::int_type DescriptorStreamBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (error_) return traits_type::eof();
  ssize_t got = 0;
  do got = ::read(fd_, buffer_.data(), buffer_.size());
  while (got < 0 && errno == EINTR);
  if (got < 0) {
    error_ = std::error_code(errno, std::generic_category());
    return traits_type::eof();
  }
  if (got == 0) return traits_type::eof();
  setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
  return traits_type::to_int_type(*gptr());
}

}  // namespace veq::platform

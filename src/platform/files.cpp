#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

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

int FileCalls::openUnnamed(const char* folder, int flags, mode_t mode) const {
  return ::open(folder, flags | O_TMPFILE, mode);
}
ssize_t FileCalls::write(int fd, const void* data, std::size_t size) const { return ::write(fd, data, size); }
int FileCalls::fsync(int fd) const { return ::fsync(fd); }
int FileCalls::close(int fd) const { return ::close(fd); }

WriteResult writeWholeFile(const QString& path, const QByteArray& bytes) {
  static const FileCalls system;
  return writeWholeFile(path, bytes, system);
}

std::optional<pid_t> temporaryFileOwner(const QString& name) {
  static const QString mark = QStringLiteral(".veq-");
  static const QString end = QStringLiteral(".tmp");
  if (!name.startsWith(QLatin1Char('.')) || !name.endsWith(end)) return std::nullopt;
  const qsizetype at = name.lastIndexOf(mark);
  if (at < 2) return std::nullopt;
  const QStringView rest = QStringView(name).mid(at + mark.size(), name.size() - at - mark.size() - end.size());
  const qsizetype dash = rest.indexOf(QLatin1Char('-'));
  if (dash <= 0 || dash + 1 >= rest.size()) return std::nullopt;
  const QStringView pid = rest.left(dash);
  const QStringView random = rest.mid(dash + 1);
  const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
  const auto base36 = [&](QChar c) { return digit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')); };
  if (!std::all_of(pid.begin(), pid.end(), digit) || !std::all_of(random.begin(), random.end(), base36))
    return std::nullopt;
  bool ok = false;
  const qlonglong id = pid.toLongLong(&ok);
  if (!ok || id <= 0 || id > std::numeric_limits<pid_t>::max()) return std::nullopt;
  return static_cast<pid_t>(id);
}

namespace {

// A hidden name beside the target that says whose it is, so that a later save
// can tell a temporary file of a killed writer from one still being written.
QByteArray temporaryName(const QString& folder, const QString& fileName) {
  return encoded(folder + QStringLiteral("/.") + fileName + QStringLiteral(".veq-") + QString::number(::getpid()) +
                 QStringLiteral("-") + QString::number(QRandomGenerator::global()->generate64(), 36) +
                 QStringLiteral(".tmp"));
}

// Removes the temporary files that writers which are no longer running left
// in `folder`. A process that exists but is not ours to signal is running.
void removeStaleTemporaries(const QByteArray& folder) {
  DIR* dir = ::opendir(folder.constData());
  if (!dir) return;
  std::vector<QByteArray> stale;
  while (const dirent* entry = ::readdir(dir)) {
    const std::optional<pid_t> owner = temporaryFileOwner(QFile::decodeName(entry->d_name));
    if (!owner || *owner == ::getpid()) continue;
    if (::kill(*owner, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      stale.emplace_back(entry->d_name);
  }
  for (const QByteArray& name : stale) ::unlinkat(::dirfd(dir), name.constData(), 0);
  ::closedir(dir);
}

// Gives the new file the owner, group and permissions of the one it replaces,
// then its content, and waits until that is on the disk; 0 or the errno.
int fill(int fd, const struct stat* replaced, const QByteArray& bytes, const FileCalls& calls) {
  if (replaced) {
    // Only a privileged process may give a file away; any other keeps the
    // group where it belongs to it, and else makes the file its own.
    if (::fchown(fd, replaced->st_uid, replaced->st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), replaced->st_gid) != 0) {
      // The writer's own owner and group are what is left; not a failure.
    }
    // After the owner: a change of owner clears set-id bits.
    if (::fchmod(fd, replaced->st_mode & 07777) != 0) return errno;
  }
  const char* data = bytes.constData();
  auto left = static_cast<std::size_t>(bytes.size());
  while (left > 0) {
    const ssize_t wrote = calls.write(fd, data, left);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return errno;
    // write() that takes nothing and says no error would loop for ever.
    if (wrote == 0) return ENOSPC;
    data += wrote;
    left -= static_cast<std::size_t>(wrote);
  }
  if (calls.fsync(fd) != 0) return errno;
  return 0;
}

// Gives an unnamed open file the name `name`; fails with EEXIST when the name
// is taken. Linking by the descriptor itself needs a privilege; the link of
// /proc names the same file for everyone else.
int linkUnnamed(int fd, const QByteArray& name) {
  if (::linkat(fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0) return 0;
  if (errno == EEXIST) return -1;
  const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
  return ::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
}

// The new names reach the disk with their folder; the content is already
// there, so a failure here changes nothing the user could act on.
void syncFolder(const QByteArray& folder) {
  if (const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

struct Target {
  QByteArray name;
  QByteArray folder;
  QString folderPath;
  QString fileName;
  std::optional<struct stat> replaced;
};

// Not linkable after all (no /proc, no privilege): written again with a name.
struct NotLinkable {};

// Without a name while written; linked in under the target's name when there
// was no file, or under a temporary name renamed over the old file, so that
// the path always holds the old bytes or the new ones.
std::variant<int, NotLinkable> writeUnnamed(int fd, const Target& target, const QByteArray& bytes,
                                            const FileCalls& calls) {
  // No /proc and no privilege to link by the descriptor.
  const auto unlinkable = [](int error) -> std::variant<int, NotLinkable> {
    if (error == ENOENT || error == EPERM) return NotLinkable{};
    return error;
  };
  if (const int error = fill(fd, target.replaced ? &*target.replaced : nullptr, bytes, calls); error != 0) {
    calls.close(fd);
    return error;
  }
  // close() can report a failed write late (network file systems), but the
  // file is linked by a descriptor: a second one keeps it open.
  const FileHandle linkable(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  const int dupError = errno;
  if (calls.close(fd) != 0) return errno;
  if (linkable.fd() < 0) return dupError;
  if (!target.replaced) {
    if (linkUnnamed(linkable.fd(), target.name) == 0) return 0;
    if (errno != EEXIST) return unlinkable(errno);
  }
  QByteArray temporary;
  for (int attempt = 0;; ++attempt) {
    temporary = temporaryName(target.folderPath, target.fileName);
    if (linkUnnamed(linkable.fd(), temporary) == 0) break;
    if (errno != EEXIST) return unlinkable(errno);
    if (attempt == 100) return EEXIST;
  }
  if (::rename(temporary.constData(), target.name.constData()) != 0) {
    const int error = errno;
    ::unlink(temporary.constData());
    return error;
  }
  return 0;
}

// A hidden file of our own name beside the target, renamed over it; removed
// on any failure.
int writeNamed(const Target& target, const QByteArray& bytes, const FileCalls& calls) {
  QByteArray temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = temporaryName(target.folderPath, target.fileName);
    // 0666 less the umask is what a new file gets; an existing one's mode follows.
    fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;
  int error = fill(fd, target.replaced ? &*target.replaced : nullptr, bytes, calls);
  if (error != 0) calls.close(fd);
  if (error == 0 && calls.close(fd) != 0) error = errno;
  if (error == 0 && ::rename(temporary.constData(), target.name.constData()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.constData());
  return error;
}

}  // namespace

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
  const QFileInfo targetInfo(info.isSymLink() && info.exists() ? info.canonicalFilePath() : path);
  Target target{encoded(targetInfo.filePath()), {}, targetInfo.absolutePath(), targetInfo.fileName(), std::nullopt};
  target.folder = encoded(target.folderPath);
  struct stat existing {};
  if (::stat(target.name.constData(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) return failed(EISDIR);
    // Renaming over a file one may not write would replace it all the same.
    if (::access(target.name.constData(), W_OK) != 0) return failed(errno);
    target.replaced = existing;
  }
  removeStaleTemporaries(target.folder);

  // 0666 less the umask is what a new file gets; an existing one's mode follows.
  if (const int fd = calls.openUnnamed(target.folder.constData(), O_WRONLY | O_CLOEXEC, 0666); fd >= 0) {
    const std::variant<int, NotLinkable> written = writeUnnamed(fd, target, bytes, calls);
    if (const int* error = std::get_if<int>(&written)) {
      if (*error != 0) return failed(*error);
      syncFolder(target.folder);
      return Written{bytes.size()};
    }
  } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    // EISDIR and EINVAL are what a system without unnamed files answers.
    return failed(errno);
  }
  if (const int error = writeNamed(target, bytes, calls); error != 0) return failed(error);
  syncFolder(target.folder);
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

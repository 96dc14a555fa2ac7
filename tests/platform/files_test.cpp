// Reading only regular files, and writing files whole or not at all: on a
// real full file system where one can be mounted, and through injected system
// calls that fail at each step everywhere.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

#include "fullfs.h"

namespace veq::platform {
namespace {

// Returns a marker instead of empty bytes when the file cannot be opened, so an unreadable file
// never equals the expected content.
QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// Fails one step of the writer with an error number: the n-th write (the
// writes before it take at most `chunk` bytes each), the sync or the close.
class FailingCalls final : public FileCalls {
 public:
  enum class Step { Write, Fsync, Close };
  // failingWrite counts from 1. A value no write reaches, such as -1, never fails and only cuts
  // writes into pieces of chunk bytes.
  FailingCalls(Step step, int error, int failingWrite = 1, std::size_t chunk = 7)
      : step_(step), error_(error), failingWrite_(failingWrite), chunk_(chunk) {}
  // Writes before the failing one are cut to chunk bytes. With chunk 7, a 100-byte file takes
  // fifteen writes, and failing write 3 fails after 14 bytes are on disk.
  ssize_t write(int fd, const void* data, std::size_t size) const override {
    if (step_ == Step::Write && ++writes_ == failingWrite_) return fail();
    return FileCalls::write(fd, data, std::min(size, chunk_));
  }
  int fsync(int fd) const override { return step_ == Step::Fsync ? fail() : FileCalls::fsync(fd); }
  int close(int fd) const override {
    // The descriptor is really closed before the failure is reported, so no descriptor stays open
    // after a failed close.
    const int closed = FileCalls::close(fd);
    return step_ == Step::Close ? fail() : closed;
  }

 private:
  int fail() const {
    errno = error_;
    return -1;
  }
  Step step_;
  int error_;
  int failingWrite_;
  std::size_t chunk_;
  // Mutable because the overridden calls are const.
  mutable int writes_ = 0;
};

TEST(WriteWholeFile, EveryFailingStepLeavesTheOldFileAndNoTemporaryFile) {
  struct Case {
    const char* name;
    FailingCalls calls;
    const char* reason;
  };
  // The reasons are the C library's error texts for ENOSPC, EDQUOT and EIO.
  const Case cases[] = {
      {"first write, disk full", FailingCalls(FailingCalls::Step::Write, ENOSPC), "No space left on device"},
      {"a later write, disk full", FailingCalls(FailingCalls::Step::Write, ENOSPC, 3), "No space left on device"},
      {"a write, quota", FailingCalls(FailingCalls::Step::Write, EDQUOT, 2), "Disk quota exceeded"},
      {"the sync", FailingCalls(FailingCalls::Step::Fsync, EIO), "Input/output error"},
      {"the close", FailingCalls(FailingCalls::Step::Close, EIO), "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath("inputs.dat");
    // The old file is 30 bytes, shorter than the 100 written, so any partial write over it would
    // show in contentOf.
    put(path, "thirty bytes of the old file.\n");
    const WriteResult result = writeWholeFile(path, QByteArray(100, 'x'), c.calls);
    ASSERT_TRUE(std::holds_alternative<WriteFailure>(result));
    EXPECT_EQ(std::get<WriteFailure>(result).path, path);
    EXPECT_EQ(std::get<WriteFailure>(result).reason, c.reason);
    EXPECT_EQ(contentOf(path), "thirty bytes of the old file.\n");
    // Hidden is included because a leftover temporary file may have a name that begins with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"inputs.dat"});
  }
}

TEST(WriteWholeFile, WritesInPiecesKeepsTheModeAndFollowsALink) {
  QTemporaryDir dir;
  const QString path = dir.filePath("inputs.dat");
  put(path, "old");
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  ASSERT_TRUE(QFile::link(path, dir.filePath("link.dat")));
  const QByteArray bytes(1000, 'y');
  // Error 0 with failing write -1 never fails. Chunk 300 splits the 1000 bytes into writes of 300,
  // 300, 300 and 100.
  const WriteResult result =
      writeWholeFile(dir.filePath("link.dat"), bytes, FailingCalls(FailingCalls::Step::Write, 0, -1, 300));
  ASSERT_TRUE(std::holds_alternative<Written>(result));
  EXPECT_EQ(std::get<Written>(result).bytes, 1000);
  EXPECT_EQ(contentOf(path), bytes);
  // The link itself stays a link; the new content lands at its target, which keeps mode 0640.
  EXPECT_TRUE(QFileInfo(dir.filePath("link.dat")).isSymLink());
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Exactly the target and the link remain, so no temporary file is left behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

TEST(WriteWholeFile, AFolderOrAMissingFolderIsAReason) {
  QTemporaryDir dir;
  const struct {
    const char* name;
    QString path;
    const char* reason;
  } cases[] = {
      {"a folder in the file's place", dir.path(), "Is a directory"},
      {"no such folder", dir.filePath("gone/inputs.dat"), "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WriteResult result = writeWholeFile(c.path, "bytes");
    ASSERT_TRUE(std::holds_alternative<WriteFailure>(result));
    EXPECT_EQ(std::get<WriteFailure>(result).reason, c.reason);
  }
}

TEST(WriteWholeFile, OnAFullFileSystemTheOldFileStays) {
  const testing::FullFileSystem disk;
  // FullFileSystem reports why it cannot be used, and the test is skipped in that case.
  if (!disk.skipReason().empty()) GTEST_SKIP() << disk.skipReason();
  ASSERT_TRUE(disk.put("inputs.dat", "thirty bytes of the old file.\n"));
  // The old file is put before the disk is filled, so it exists with its content.
  ASSERT_TRUE(disk.fill());
  const QString path = QString::fromStdString(disk.path("inputs.dat"));
  // A small and a large write, both needing space that the full disk lacks.
  for (const qsizetype size : {qsizetype{150}, qsizetype{100000}}) {
    SCOPED_TRACE(size);
    const WriteResult result = writeWholeFile(path, QByteArray(size, 'x'));
    ASSERT_TRUE(std::holds_alternative<WriteFailure>(result));
    EXPECT_EQ(std::get<WriteFailure>(result).reason, "No space left on device");
    EXPECT_EQ(contentOf(path), "thirty bytes of the old file.\n");
    // Only FullFileSystem's filler and the old file may remain.
    EXPECT_EQ(QDir(QString::fromStdString(disk.path(""))).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"filler", "inputs.dat"}));
  }
}

// The file system's unnamed files, or a file system without them (the writer
// then names its temporary file); a write can stop the writer for good after
// its first piece, telling the test through a pipe.
class RouteCalls : public FileCalls {
 public:
  explicit RouteCalls(bool unnamed, int told = -1) : unnamed_(unnamed), told_(told) {}
  // Failing with EOPNOTSUPP makes the writer take the named temporary file route.
  int openUnnamed(const char* folder, int flags, mode_t mode) const override {
    if (unnamed_) return FileCalls::openUnnamed(folder, flags, mode);
    errno = EOPNOTSUPP;
    return -1;
  }
  ssize_t write(int fd, const void* data, std::size_t size) const override {
    // A negative told means ordinary writes. Otherwise the first write takes at most 4096 bytes,
    // reports on the pipe and then blocks in pause() for good, so the process stays midway until
    // it is killed. If the pipe write fails, the write returns as usual.
    if (told_ < 0) return FileCalls::write(fd, data, size);
    const ssize_t wrote = FileCalls::write(fd, data, std::min<std::size_t>(size, 4096));
    const char midway = 'w';
    if (::write(told_, &midway, 1) == 1)
      for (;;) ::pause();
    return wrote;
  }

 private:
  bool unnamed_;
  int told_;
};

struct Route {
  const char* name;
  bool unnamed;
};
constexpr Route kRoutes[] = {{"an unnamed temporary file", true}, {"a named temporary file", false}};

// Sorted by name, with hidden and system entries included, so dot-named temporary files sort
// before inputs.dat.
QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

TEST(WriteWholeFile, AReplacedFileKeepsItsModeOwnerAndGroup) {
  const bool root = ::geteuid() == 0;
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.name);
    QTemporaryDir dir;
    const QString path = dir.filePath("inputs.dat");
    const QByteArray name = QFile::encodeName(path);
    put(path, "old");
    ASSERT_EQ(::chmod(name.constData(), 0640), 0);
    // Only root can give the old file to someone else; others keep their own.
    const uid_t owner = root ? 4321 : ::geteuid();
    const gid_t group = root ? 4322 : ::getegid();
    ASSERT_EQ(::chown(name.constData(), owner, group), 0);
    // Each route replaces the file and has to carry over mode 0640, the owner and the group.
    const WriteResult result = writeWholeFile(path, "new content", RouteCalls(route.unnamed));
    ASSERT_TRUE(std::holds_alternative<Written>(result)) << std::get<WriteFailure>(result).reason.toStdString();
    EXPECT_EQ(contentOf(path), "new content");
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(filesIn(dir.path()), QStringList{"inputs.dat"});
  }
}

TEST(WriteWholeFile, ANewFileGetsTheUsualModeOnEitherRoute) {
  // With umask 022, a new file gets 0666 minus 022, which is 0644. The old mask is restored after
  // the loop.
  const mode_t mask = ::umask(022);
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.name);
    QTemporaryDir dir;
    const QString path = dir.filePath("new.dat");
    ASSERT_TRUE(std::holds_alternative<Written>(writeWholeFile(path, "bytes", RouteCalls(route.unnamed))));
    EXPECT_EQ(contentOf(path), "bytes");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(filesIn(dir.path()), QStringList{"new.dat"});
  }
  ::umask(mask);
}

// A child starts a large save, says so after its first piece and is killed
// there. An unnamed file vanishes with the child; a named one stays until
// the next save into the folder, which removes it.
TEST(WriteWholeFile, ASaveKilledMidwayLeavesNothingAfterTheNextSave) {
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.name);
    QTemporaryDir dir;
    const QString path = dir.filePath("inputs.dat");
    put(path, "the old file");
    int told[2];
    // The child writes one byte to told[1] once its first piece is on disk.
    ASSERT_EQ(::pipe(told), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it runs none of the atexit handlers or stdio flushing
    // copied from the parent.
    if (child == 0) {
      ::close(told[0]);
      (void)writeWholeFile(path, QByteArray(1 << 20, 'x'), RouteCalls(route.unnamed, told[1]));
      ::_exit(0);
    }
    ::close(told[1]);
    char midway = 0;
    // The parent has closed its write end, so a child that dies before its first piece gives end
    // of file here. The assertion then fails instead of hanging.
    ASSERT_EQ(::read(told[0], &midway, 1), 1);
    ::close(told[0]);
    // SIGKILL stops the child inside pause(), before the writer can clean up.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(contentOf(path), "the old file");
    const QStringList left = filesIn(dir.path());
    if (route.unnamed) {
      EXPECT_EQ(left, QStringList{"inputs.dat"});
    } else {
      // The named temporary file remains. Its dot name sorts before inputs.dat, so left[0] is that
      // file, and its name carries the child's pid.
      ASSERT_EQ(left.size(), 2);
      EXPECT_EQ(temporaryFileOwner(left[0]), child) << left[0].toStdString();
    }
    // Saving a different file into the same folder removes the dead child's temporary file, while
    // inputs.dat keeps its old content.
    ASSERT_TRUE(std::holds_alternative<Written>(writeWholeFile(dir.filePath("other.dat"), "next")));
    EXPECT_EQ(filesIn(dir.path()), (QStringList{"inputs.dat", "other.dat"}));
    EXPECT_EQ(contentOf(path), "the old file");
  }
}

TEST(WriteWholeFile, OnlyTemporaryFilesOfWritersNoLongerRunningAreRemoved) {
  // A child that exits at once and is reaped gives a pid with no running process.
  const pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  // The parent of the test process is still running, so its pid counts as live.
  const QString live = QString::number(::getppid());
  const QString gone = QString::number(dead);
  QTemporaryDir dir;
  // Only well-formed names owned by the dead pid are expected to go, including one for another
  // file, chart.png. A running owner, this process itself, a missing leading dot, a missing veq-
  // part or an upper-case last part all keep the file.
  const struct {
    QString name;
    bool stays;
  } files[] = {
      {".inputs.dat.veq-" + gone + "-k3j9.tmp", false},
      {".chart.png.veq-" + gone + "-0.tmp", false},
      {".inputs.dat.veq-" + live + "-k3j9.tmp", true},
      {".inputs.dat.veq-" + QString::number(::getpid()) + "-k3j9.tmp", true},
      {"inputs.dat.veq-" + gone + "-k3j9.tmp", true},
      {".inputs.dat." + gone + ".tmp", true},
      {".inputs.dat.veq-" + gone + "-K3J9.tmp", true},
  };
  for (const auto& f : files) put(dir.filePath(f.name), "left");
  ASSERT_TRUE(std::holds_alternative<Written>(writeWholeFile(dir.filePath("inputs.dat"), "saved")));
  for (const auto& f : files) {
    SCOPED_TRACE(f.name.toStdString());
    EXPECT_EQ(QFileInfo::exists(dir.filePath(f.name)), f.stays);
  }
  EXPECT_EQ(contentOf(dir.filePath("inputs.dat")), "saved");
}

TEST(TemporaryFileOwner, ReadsTheWritersProcessIdFromItsOwnNamesOnly) {
  const struct {
    const char* name;
    std::optional<pid_t> owner;
  } cases[] = {
      {".inputs.dat.veq-1234-k3j9.tmp", 1234},
      {".a.veq-b.veq-77-0.tmp", 77},
      {"inputs.dat.veq-1234-k3j9.tmp", std::nullopt},
      {".inputs.dat.veq-1234-k3j9.tmp~", std::nullopt},
      {".inputs.dat.veq--k3j9.tmp", std::nullopt},
      {".inputs.dat.veq-1234-.tmp", std::nullopt},
      {".inputs.dat.veq-12a4-k3j9.tmp", std::nullopt},
      {".inputs.dat.veq-0-k3j9.tmp", std::nullopt},
      {".inputs.dat.veq-99999999999-k3j9.tmp", std::nullopt},
      {".veq-1234-k3j9.tmp", std::nullopt},
  };
  // The cases expect the pid after the last .veq- in a name that starts with a dot, has a file
  // name before .veq- and ends exactly in .tmp. An empty, non-numeric, zero or too-large pid, or
  // an empty last part, gives no owner.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(temporaryFileOwner(QString::fromLatin1(c.name)), c.owner);
  }
}

TEST(OpenRegularFile, AnswersAtOnceForWhatIsNotARegularFile) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath("pipe");
  // This FIFO has no writer, and a blocking open for reading would wait for one, so the reader is
  // expected to refuse it without waiting.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  put(dir.filePath("plain"), "abc");
  const struct {
    const char* name;
    QString path;
    NotOpened why;
    const char* kind;
  } cases[] = {
      {"missing", dir.filePath("gone"), NotOpened::Missing, ""},
      {"a folder", dir.path(), NotOpened::Directory, ""},
      {"a named pipe without a writer", pipe, NotOpened::NotRegular, "a named pipe"},
      {"a character device", "/dev/null", NotOpened::NotRegular, "a character device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Uses a limit of 100 bytes; the cases expect kind text only for NotRegular.
    const auto read = readRegularFile(c.path, 100);
    ASSERT_TRUE(std::holds_alternative<OpenFailure>(read));
    EXPECT_EQ(std::get<OpenFailure>(read).why, c.why);
    EXPECT_EQ(std::get<OpenFailure>(read).kind, c.kind);
  }
  const auto plain = readRegularFile(dir.filePath("plain"), 100);
  ASSERT_TRUE(std::holds_alternative<QByteArray>(plain));
  EXPECT_EQ(std::get<QByteArray>(plain), "abc");
  // One byte past the limit tells the caller that there is more.
  EXPECT_EQ(std::get<QByteArray>(readRegularFile(dir.filePath("plain"), 1)), "ab");
}

}  // namespace
}  // namespace veq::platform

// Reading only regular files, and writing files whole or not at all: on a
// real full file system where one can be mounted, and through injected system
// calls that fail at each step everywhere.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <cerrno>

#include "fullfs.h"

namespace veq::platform {
namespace {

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
  FailingCalls(Step step, int error, int failingWrite = 1, std::size_t chunk = 7)
      : step_(step), error_(error), failingWrite_(failingWrite), chunk_(chunk) {}
  ssize_t write(int fd, const void* data, std::size_t size) const override {
    if (step_ == Step::Write && ++writes_ == failingWrite_) return fail();
    return FileCalls::write(fd, data, std::min(size, chunk_));
  }
  int fsync(int fd) const override { return step_ == Step::Fsync ? fail() : FileCalls::fsync(fd); }
  int close(int fd) const override {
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
  mutable int writes_ = 0;
};

TEST(WriteWholeFile, EveryFailingStepLeavesTheOldFileAndNoTemporaryFile) {
  struct Case {
    const char* name;
    FailingCalls calls;
    const char* reason;
  };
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
    put(path, "thirty bytes of the old file.\n");
    const WriteResult result = writeWholeFile(path, QByteArray(100, 'x'), c.calls);
    ASSERT_TRUE(std::holds_alternative<WriteFailure>(result));
    EXPECT_EQ(std::get<WriteFailure>(result).path, path);
    EXPECT_EQ(std::get<WriteFailure>(result).reason, c.reason);
    EXPECT_EQ(contentOf(path), "thirty bytes of the old file.\n");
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
  const WriteResult result =
      writeWholeFile(dir.filePath("link.dat"), bytes, FailingCalls(FailingCalls::Step::Write, 0, -1, 300));
  ASSERT_TRUE(std::holds_alternative<Written>(result));
  EXPECT_EQ(std::get<Written>(result).bytes, 1000);
  EXPECT_EQ(contentOf(path), bytes);
  EXPECT_TRUE(QFileInfo(dir.filePath("link.dat")).isSymLink());
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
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
  if (!disk.skipReason().empty()) GTEST_SKIP() << disk.skipReason();
  ASSERT_TRUE(disk.put("inputs.dat", "thirty bytes of the old file.\n"));
  ASSERT_TRUE(disk.fill());
  const QString path = QString::fromStdString(disk.path("inputs.dat"));
  for (const qsizetype size : {qsizetype{150}, qsizetype{100000}}) {
    SCOPED_TRACE(size);
    const WriteResult result = writeWholeFile(path, QByteArray(size, 'x'));
    ASSERT_TRUE(std::holds_alternative<WriteFailure>(result));
    EXPECT_EQ(std::get<WriteFailure>(result).reason, "No space left on device");
    EXPECT_EQ(contentOf(path), "thirty bytes of the old file.\n");
    EXPECT_EQ(QDir(QString::fromStdString(disk.path(""))).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"filler", "inputs.dat"}));
  }
}

TEST(OpenRegularFile, AnswersAtOnceForWhatIsNotARegularFile) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath("pipe");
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

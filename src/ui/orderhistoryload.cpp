/*
 * Opens the order history through the platform's regular-file opener, streams it from the
 * descriptor into the history reader with the job's cancel flag and a byte-progress callback, and
 * packs the outcome into one HistoryLoad: cancelled, a read error with its headers, line and
 * missing column, or a profiled history shared as const. Cancellation is checked after the read
 * and before its error, so a cancelled read never reports a failure even if the reader stopped
 * with one.
 */
#include "ui/orderhistoryload.h"

#include <QDir>

#include <sys/stat.h>
#include <algorithm>
#include <array>
#include <istream>
#include <streambuf>
#include <string>
#include <variant>

#include "format/csv.h"
#include "platform/files.h"

namespace veq::ui {

namespace {

QString fromUtf8(const std::string& s) { return QString::fromStdString(s); }

QStringList fromUtf8(const std::vector<std::string>& texts) {
  QStringList out;
  for (const std::string& s : texts) out << fromUtf8(s);
  return out;
}

QString failureText(const QString& path, const QString& why) {
  return QStringLiteral("The order history %1 could not be loaded: %2.").arg(QDir::toNativeSeparators(path), why);
}

}  // namespace

HistoryLoad loadOrderHistory(const QString& path, const orders::ReadOptions& options, const JobControl& control) {
  HistoryLoad load;
  auto opened = platform::openRegularFile(path);
  if (const auto* failure = std::get_if<platform::OpenFailure>(&opened)) {
    load.failure = failureText(path, platform::whyNotOpened(*failure));
    return load;
  }
  const platform::FileHandle& file = std::get<platform::FileHandle>(opened);
  struct stat info {};
  // When fstat fails the size is taken as 0, and the progress callback below then reports nothing
  // at all rather than dividing by an unknown total.
  const std::uint64_t size = ::fstat(file.fd(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;

  platform::DescriptorStreamBuffer buffer(file.fd());
  std::istream in(&buffer);
  orders::Control readControl;
  readControl.cancel = &control.cancel;
  // Bytes past the measured size, as when the file grows during the read, are capped: 1200 bytes
  // of a 1000-byte file reports 1000 of 1000.
  readControl.progress = [&control, size](std::uint64_t bytes) {
    if (size > 0) control.progress(std::min(bytes, size), size);
  };
  auto read = orders::readHistory(in, options, readControl);
  if (control.cancel.load()) {
    load.cancelled = true;
    return load;
  }
  if (const auto* error = std::get_if<orders::ReadError>(&read)) {
    // The header row is passed on even on failure, so the column choices can still be filled and a
    // missing column picked again.
    load.headers = fromUtf8(error->headers);
    load.failure = failureText(path, fromUtf8(error->sentence));
    load.line = error->line;
    load.missingColumn = error->missingColumn;
    return load;
  }
  orders::ReadResult& result = std::get<orders::ReadResult>(read);
  load.headers = fromUtf8(result.headers);
  LoadedHistory loaded;
  // The profile is taken before the history is moved into the shared pointer; swapping these two
  // lines would profile a moved-from history.
  loaded.profile = orders::profileOf(result.history);
  loaded.history = std::make_shared<const orders::History>(std::move(result.history));
  loaded.leftOut = std::move(result.leftOut);
  loaded.rows = result.rows;
  loaded.orderHeader = fromUtf8(result.orderHeader);
  loaded.skuHeader = fromUtf8(result.skuHeader);
  if (result.qtyHeader) loaded.qtyHeader = fromUtf8(*result.qtyHeader);
  load.loaded = std::move(loaded);
  return load;
}

}  // namespace veq::ui

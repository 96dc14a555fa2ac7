#pragma once
// Reading an order history file for the window, on the worker thread: only a
// regular file is opened, its header row is kept for the column choices, and
// the history is read and profiled with progress in bytes of the file's size.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "orders/history.h"
#include "orders/profile.h"
#include "orders/reader.h"
#include "ui/backgroundjob.h"

namespace veq::ui {

struct LoadedHistory {
  std::shared_ptr<const orders::History> history;
  orders::Profile profile;
  orders::LeftOut leftOut;
  std::uint64_t rows = 0;
  // The headers of the columns used; no quantity header when each line is one piece.
  QString orderHeader;
  QString skuHeader;
  std::optional<QString> qtyHeader;
};

struct HistoryLoad {
  QStringList headers;                  // the file's header row; empty when it could not be read
  std::optional<LoadedHistory> loaded;  // when the file was read
  // Why it was not: a full sentence naming the file (and the line and the
  // column where there is one); empty when loaded or cancelled.
  QString failure;
  std::size_t line = 0;
  std::optional<orders::Column> missingColumn;
  bool cancelled = false;
};

// Reads `path` with `options`; stops at the next check once the job's cancel
// flag is set. Progress is reported as bytes read of the file's size.
HistoryLoad loadOrderHistory(const QString& path, const orders::ReadOptions& options, const JobControl& control);

}  // namespace veq::ui

#pragma once
// A chart as the bytes of a PNG, SVG or PDF file, and those bytes written
// whole or not at all: on any failure the file that was there stays, and the
// caller learns the path and the reason.

#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

#include "platform/files.h"

class QPainter;

namespace veq::chart {

enum class Format { Png, Svg, Pdf };

// The format a file name's ending asks for (.png, .svg, .pdf, any case).
std::optional<Format> formatOf(const QString& path);

// Paints the chart into `area` (0, 0, width, height) on an antialiasing painter.
using Paint = std::function<void(QPainter& painter, const QRectF& area)>;

struct RenderFailure {
  QString reason;  // without a full stop: "no PNG could be made of the chart"
};
using Rendered = std::variant<QByteArray, RenderFailure>;

// The file's bytes: a PNG on white, an SVG with `title`, or a one-page PDF
// of exactly `size` at 96 pixels to the inch and no margins.
Rendered render(Format format, QSize size, const QString& title, const Paint& paint);

// Writes what was rendered to `path` through the all-or-nothing writer; a
// render failure comes back as a failure to write `path`, with its reason.
[[nodiscard]] platform::WriteResult save(const QString& path, const Rendered& rendered);
[[nodiscard]] platform::WriteResult save(const QString& path, const Rendered& rendered,
                                         const platform::FileCalls& calls);

}  // namespace veq::chart

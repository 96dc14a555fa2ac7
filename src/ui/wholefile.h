#pragma once
// Writing a file completely or not at all: what was there before stays until
// the new content is safely in place.

#include <QByteArray>
#include <QString>

namespace veq::ui {

// Returns the reason of a failure, empty on success.
QString writeWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace veq::ui

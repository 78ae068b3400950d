// Conversions between the window layer's plain types and Qt's.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <string>

#include "platform/dialog.h"

namespace orv {

inline QColor ToQColor(Rgb rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}
// Both sides store origin and size, so no edge arithmetic is needed; QRect::right() would be one
// less than x + width.
inline QRect ToQRect(const Rect& r) {
    return QRect(r.x, r.y, r.width, r.height);
}
inline Rect ToRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}
// The explicit size keeps embedded NUL characters; bytes that are not valid UTF-8 become
// replacement characters.
inline QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ToStdString(const QString& text) {
    return text.toStdString();
}

}  // namespace orv

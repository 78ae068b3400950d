#include "platform/qt/dialog_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace orv {

bool IsFontInstalled(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QFont DialogFont(const char* face, int points) {
    const QString family = face != nullptr && *face != '\0' ? QString::fromUtf8(face) : QString();
    QFont font(IsFontInstalled(family) ? family : QString::fromLatin1(kFallbackFontFace));
    if (points > 0) {
        font.setPointSize(points);
    }
    return font;
}

DialogUnits MeasureDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {DialogUnits::AverageCharWidth(alphabet), metrics.height()};
}

}  // namespace orv

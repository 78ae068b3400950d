#include "platform/qt/dialog_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace orv {

bool IsFontInstalled(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

namespace {

struct FontStandIn {
    const char* face;
    const char* family;
    QFont::Weight weight;
};

// Faces of the Windows dialogs that Linux lacks, with what comes closest in the fonts we
// install: Segoe UI is narrower than DejaVu Sans, and DejaVu has no semibold (the demibold
// weight picks its bold).
constexpr FontStandIn kStandIns[] = {
    {"Segoe UI Semibold", "DejaVu Sans Condensed", QFont::DemiBold},
};

// The stand-in of a face that is not installed, else the fallback face.
QFont SubstituteFont(const QString& face) {
    for (const FontStandIn& standIn : kStandIns) {
        const QString family = QString::fromLatin1(standIn.family);
        if (face.compare(QString::fromLatin1(standIn.face), Qt::CaseInsensitive) == 0 &&
            IsFontInstalled(family)) {
            QFont font(family);
            font.setWeight(standIn.weight);
            return font;
        }
    }
    return QFont(QString::fromLatin1(kFallbackFontFace));
}

}  // namespace

QFont DialogFont(const char* face, int points) {
    const QString family = face != nullptr && *face != '\0' ? QString::fromUtf8(face) : QString();
    QFont font = IsFontInstalled(family) ? QFont(family) : SubstituteFont(family);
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

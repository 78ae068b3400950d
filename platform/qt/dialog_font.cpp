/*
 * Chooses the font for a template's face name and point size, replacing a face that is not
 * installed, and measures the chosen font for the dialog units, so a substitution also changes the
 * size of the dialog's layout.
 */
#include "platform/qt/dialog_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include "platform/font_stand_ins.h"

namespace orv {

bool IsFontInstalled(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

namespace {

// The stand-in of a face that is not installed, else the fallback face.
QFont SubstituteFont(const QString& face) {
    const FontStandIn* standIn = FindFontStandIn(face.toUtf8().constData());
    if (standIn != nullptr && IsFontInstalled(QString::fromLatin1(standIn->standIn))) {
        QFont font(QString::fromLatin1(standIn->standIn));
        font.setWeight(static_cast<QFont::Weight>(standIn->weight));
        return font;
    }
    return QFont(QString::fromLatin1(kFallbackFontFace));
}

}  // namespace

QFont DialogFont(const char* face, int points) {
    const QString family = face != nullptr && *face != '\0' ? QString::fromUtf8(face) : QString();
    // A null or empty face becomes an empty family name, which goes through the substitution like
    // a missing face.
    QFont font = IsFontInstalled(family) ? QFont(family) : SubstituteFont(family);
    // Qt accepts only positive point sizes; otherwise the font keeps its default size.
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

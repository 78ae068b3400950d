// The texts the controls and the window menu show on the Qt backend: the glyphs Qt draws each
// character with (through its font fallback), the room each control draws its text in, and glyph
// renderings painted into an image.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <algorithm>

#include "platform/qt/dialog_events.h"
#include "platform/qt/dialog_window.h"
#include "platform/testing/window_driver.h"

namespace orv::window_test {

namespace {

// The glyph runs Qt lays `c` out in, in `font` or the fonts its fallback picks.
QList<QGlyphRun> GlyphRuns(const QFont& font, char32_t c) {
    QTextLayout layout(QString::fromUcs4(&c, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

// Whether Qt draws `c` in `font` with a glyph of some font: its fallback gives glyph 0, the
// missing-glyph box, only where no installed font has one.
bool HasGlyph(const QFont& font, char32_t c) {
    const QList<QGlyphRun> runs = GlyphRuns(font, c);
    if (runs.isEmpty()) {
        return false;
    }
    for (const QGlyphRun& run : runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        if (glyphs.isEmpty() || std::find(glyphs.begin(), glyphs.end(), 0U) != glyphs.end()) {
            return false;
        }
    }
    return true;
}

// The font Qt draws `c` with: `font` or the one its fallback picks.
QRawFont DrawingFont(const QFont& font, char32_t c) {
    const QList<QGlyphRun> runs = GlyphRuns(font, c);
    return runs.isEmpty() ? QRawFont::fromFont(font) : runs.front().rawFont();
}

std::u32string MissingGlyphs(const QFont& font, const QString& text) {
    std::u32string missing;
    for (const char32_t c : text.toUcs4()) {
        if (c != U'\n' && c != U'\r' && c != U'\t' && !HasGlyph(font, c)) {
            missing.push_back(c);
        }
    }
    return missing;
}

std::string Describe(const QRect& text, const QRect& room) {
    return "text " + std::to_string(text.width()) + "x" + std::to_string(text.height()) +
           " in room " + std::to_string(room.width()) + "x" + std::to_string(room.height());
}

// The room a control draws its text in and the flags it draws it with: a push button's contents
// (wrapped and centred, as its paint event draws it), a check box's or radio button's beside its
// mark, a group box's title one average character in from each side, a label's contents.
bool Fits(QWidget* widget, const QString& text, std::string& extent) {
    const QFontMetrics metrics(widget->font());
    QRect room = widget->rect();
    int flags = Qt::TextShowMnemonic;
    QStyleOptionButton option;
    option.initFrom(widget);
    option.text = text;
    if (qobject_cast<QPushButton*>(widget) != nullptr) {
        room = widget->style()->subElementRect(QStyle::SE_PushButtonContents, &option, widget);
        flags |= Qt::AlignCenter | Qt::TextWordWrap;
    } else if (qobject_cast<QRadioButton*>(widget) != nullptr) {
        room = widget->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, widget);
    } else if (qobject_cast<QCheckBox*>(widget) != nullptr) {
        room = widget->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, widget);
    } else if (qobject_cast<QGroupBox*>(widget) != nullptr) {
        room.adjust(metrics.averageCharWidth(), 0, -metrics.averageCharWidth(), 0);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        room = label->contentsRect();
        flags = label->alignment().toInt() | (label->wordWrap() ? Qt::TextWordWrap : 0);
    }
    const QRect drawn = metrics.boundingRect(room, flags, text);
    extent = Describe(drawn, room);
    return drawn.width() <= room.width() && drawn.height() <= room.height();
}

QString TextOf(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        return box->title();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    return {};
}

// The window's own captioned controls: buttons, labels and group boxes, not its pages.
std::vector<QWidget*> CaptionedControls(QWidget* window) {
    std::vector<QWidget*> controls;
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && dynamic_cast<DialogWindow*>(widget) == nullptr &&
            !TextOf(widget).isEmpty()) {
            controls.push_back(widget);
        }
    }
    return controls;
}

// A white square of `side` pixels with `draw` run on it in black.
template <typename Draw>
Rendering RenderSquare(int side, Draw draw) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        draw(painter);
    }
    Rendering out;
    out.width = side;
    out.height = side;
    for (int y = 0; y < side; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            out.pixels.push_back(row[x] & 0x00FFFFFFU);
        }
    }
    return out;
}

}  // namespace

std::vector<ShownText> ShownTexts(Dialog& dialog) {
    std::vector<ShownText> texts;
    DialogWindow* window = DialogEvents::State(dialog).window;
    if (window == nullptr) {
        return texts;
    }
    for (QWidget* control : CaptionedControls(window)) {
        const QString text = TextOf(control);
        ShownText shown{text.toStdString(), MissingGlyphs(control->font(), text)};
        shown.fits = Fits(control, text, shown.extent);
        texts.push_back(std::move(shown));
    }
    return texts;
}

std::vector<ShownText> WindowMenuTexts(Dialog& dialog) {
    std::vector<ShownText> texts;
    auto* widget = static_cast<QWidget*>(dialog.NativeHandle());
    if (widget == nullptr) {
        return texts;
    }
    const QFont menuFont = QApplication::font("QMenu");
    for (QAction* action : widget->actions()) {
        texts.push_back({action->text().toStdString(), MissingGlyphs(menuFont, action->text())});
    }
    return texts;
}

ShownText WindowTitleText(Dialog& dialog) {
    auto* widget = static_cast<QWidget*>(dialog.NativeHandle());
    if (widget == nullptr) {
        return {};
    }
    const QString title = widget->window()->windowTitle();
    return {title.toStdString(), MissingGlyphs(QApplication::font(), title)};
}

GlyphRenderings RenderGlyph(Dialog& dialog, const std::string& text, char32_t c) {
    GlyphRenderings out;
    DialogWindow* window = DialogEvents::State(dialog).window;
    if (window == nullptr) {
        return out;
    }
    for (QWidget* control : CaptionedControls(window)) {
        if (TextOf(control) != QString::fromStdString(text)) {
            continue;
        }
        const QFont font = control->font();
        const int side = std::max(QFontMetrics(font).height(), 1);
        out.drawn = RenderSquare(side, [&](QPainter& painter) {
            painter.setFont(font);
            painter.drawText(QRect(0, 0, side, side), Qt::AlignLeft | Qt::AlignTop,
                             QString::fromUcs4(&c, 1));
        });
        // Glyph 0 of the font Qt draws `c` with is that font's missing-glyph box.
        const QRawFont raw = DrawingFont(font, c);
        out.missingBox = RenderSquare(side, [&](QPainter& painter) {
            QGlyphRun run;
            run.setRawFont(raw);
            run.setGlyphIndexes({0});
            run.setPositions({QPointF(0, raw.ascent())});
            painter.drawGlyphRun(QPointF(0, 0), run);
        });
        break;
    }
    return out;
}

}  // namespace orv::window_test

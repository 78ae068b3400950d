/*
 * Builds the widgets of a dialog from an array of control templates. BuildControls walks the array
 * once: MakeWidget picks the widget for the kind, then geometry, radio group, first entries and
 * the disabled and hidden states are applied. A control with a new id is entered in the returned
 * map and wired to the callbacks last, so the setup before that does not reach them. The widgets
 * are children of the window, which deletes them.
 */
#include "platform/qt/control_factory.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <memory>

#include "platform/qt/control_access.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/conversions.h"

namespace orv {

namespace {

// Shortest drop-down list, in entries, whatever the template's list height.
constexpr int kMinVisibleEntries = 5;

QString TextOf(const ControlTemplate& t) {
    return t.text != nullptr ? QString::fromUtf8(t.text) : QString();
}

Qt::Alignment HorizontalAlignment(uint32_t style) {
    // Centering wins when both alignment flags are set.
    if ((style & kAlignCenter) != 0) {
        return Qt::AlignHCenter;
    }
    if ((style & kAlignRight) != 0) {
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

// Static controls let mouse clicks through to what lies under them.
QLabel* MakeStatic(const ControlTemplate& t, QWidget* parent) {
    QLabel* label =
        t.kind == ControlKind::Placeholder ? new PlaceholderLabel(parent) : new QLabel(parent);
    // Keeps a caption that contains markup, such as "<b>", from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(HorizontalAlignment(t.style) |
                        ((t.style & kVCenter) != 0 ? Qt::AlignVCenter : Qt::AlignTop));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if ((t.style & kSunken) != 0) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    } else if ((t.style & kBorder) != 0) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
    }
    if (t.kind == ControlKind::Text) {
        label->setText(TextOf(t));
    } else if (t.kind == ControlKind::Picture) {
        // The text names the image to load. When that fails, the label stays empty but keeps its
        // frame and its place.
        const QPixmap picture(TextOf(t));
        if (!picture.isNull()) {
            label->setPixmap(picture);
        }
    }
    return label;
}

QWidget* MakeEditField(const ControlTemplate& t, QWidget* parent) {
    if ((t.style & kMultiline) != 0) {
        auto* edit = (t.style & kUpperCase) != 0 ? new UpperCasePlainTextEdit(parent)
                                                 : new QPlainTextEdit(parent);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit->setReadOnly((t.style & kReadOnly) != 0);
        edit->setVerticalScrollBarPolicy((t.style & kVScroll) != 0 ? Qt::ScrollBarAlwaysOn
                                                                   : Qt::ScrollBarAsNeeded);
        edit->setPlainText(TextOf(t));
        return edit;
    }
    auto* edit = new QLineEdit(TextOf(t), parent);
    edit->setReadOnly((t.style & kReadOnly) != 0);
    edit->setAlignment(HorizontalAlignment(t.style) | Qt::AlignVCenter);
    // A limit of 0 leaves Qt's default; a positive one also cuts the template's text if that is
    // longer.
    if (t.textLimit > 0) {
        edit->setMaxLength(t.textLimit);
    }
    if ((t.style & kNumber) != 0) {
        // The validator refuses typed characters other than digits but allows an empty field. Text
        // set with setText is not held back by it. The edit owns it.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    return edit;
}

QWidget* MakeEdit(const ControlTemplate& t, QWidget* parent) {
    QWidget* edit = MakeEditField(t, parent);
    if ((t.style & kUpperCase) != 0) {
        ForceUpperCase(edit);
    }
    return edit;
}

QComboBox* MakeCombo(const ControlTemplate& t, QWidget* parent, const DialogUnits& units) {
    QComboBox* combo =
        t.kind == ControlKind::ComboBox ? new QComboBox(parent) : new DropListCombo(parent);
    combo->setEditable(t.kind == ControlKind::ComboBox);
    // By default Qt would add the typed text to the list when Enter is pressed in the edit field.
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (combo->isEditable()) {
        combo->setEditText(TextOf(t));
        // A right-aligned field shows the end of a long text, such as a path's file name.
        combo->lineEdit()->setAlignment(HorizontalAlignment(t.style));
    }
    // The template's height is the opened list's; the closed box keeps its standard height.
    const int closed = combo->sizeHint().height();
    // At least 1, because the list height is divided by it.
    const int entry = std::max(1, combo->fontMetrics().height());
    const int listHeight = units.Y(t.y + t.height) - units.Y(t.y) - closed;
    // An opened height of 120 pixels less a closed height of 24 leaves 96, which at a font height
    // of 16 gives 6 entries. An opened height of 60 leaves 36, which gives 2 and is raised to 5;
    // so is a negative rest.
    combo->setMaxVisibleItems(std::max(kMinVisibleEntries, listHeight / entry));
    return combo;
}

QListWidget* MakeList(const ControlTemplate& t, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode((t.style & kNoSelection) != 0 ? QAbstractItemView::NoSelection
                                                         : QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return list;
}

QProgressBar* MakeProgress(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

QWidget* MakeWidget(const ControlTemplate& t, QWidget* parent, const DialogUnits& units) {
    switch (t.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton: {
            auto* button = new PushButton(TextOf(t), parent);
            button->setDefault(t.kind == ControlKind::DefaultPushButton);
            return button;
        }
        case ControlKind::GroupBox: {
            auto* box = new GroupBox(TextOf(t), parent);
            // The controls inside the frame are the box's siblings, not its children, so a box
            // lying over them would otherwise take their clicks.
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            return box;
        }
        case ControlKind::Text:
        case ControlKind::Placeholder:
        case ControlKind::Picture:
            return MakeStatic(t, parent);
        case ControlKind::DropList:
        case ControlKind::ComboBox:
            return MakeCombo(t, parent, units);
        case ControlKind::ListBox:
            return MakeList(t, parent);
        case ControlKind::Edit:
            return MakeEdit(t, parent);
        case ControlKind::RadioButton:
            if ((t.style & kManualCheck) != 0) {
                return new ManualCheckRadioButton(TextOf(t), parent);
            }
            return new QRadioButton(TextOf(t), parent);
        case ControlKind::CheckBox:
            return new QCheckBox(TextOf(t), parent);
        case ControlKind::Progress:
            return MakeProgress(parent);
    }
    // Reached by a kind value that has no case; BuildControls uses the result without a null
    // check, so it must get a widget.
    return new QWidget(parent);
}

// A list box reports a pick once per mouse press on an entry, also on the entry that is already
// selected, and once per move of the selection by keys or by dragging. The selection change that
// a press makes itself is left to the press's report.
class ListPicks : public QObject {
  public:
    ListPicks(QListWidget* list, int id, std::function<void(int)> selection)
        : QObject(list), m_List(list), m_Id(id), m_Selection(std::move(selection)) {
        // Mouse events of an item view go to its viewport. The filter sees a press before the list
        // handles it, so m_Pressing is set by the time the row changes.
        list->viewport()->installEventFilter(this);
        connect(list, &QListWidget::currentRowChanged, this, [this](int) {
            if (!m_Pressing) {
                m_Selection(m_Id);
            }
        });
        connect(list, &QAbstractItemView::pressed, this, [this](const QModelIndex&) {
            // The pressed signal follows the row change that the press made. Clearing the flag
            // here lets a drag with the button still down report the rows it moves to.
            m_Pressing = false;
            m_Selection(m_Id);
        });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<const QMouseEvent*>(event);
            // A press on the empty area must not set the flag, as no pressed signal would follow
            // to clear it.
            m_Pressing = m_List->indexAt(press->position().toPoint()).isValid();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Clears the flag after a press that brought no report, which would otherwise silence
            // later moves by keys.
            m_Pressing = false;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QListWidget* m_List;
    int m_Id;
    std::function<void(int)> m_Selection;
    bool m_Pressing = false;
};

// The callbacks are copied into the connections, so notify need not outlive the call. The window
// is the context object of the button and combo connections, which end when it is destroyed. Other
// widgets, such as edits and labels, report nothing.
void ConnectNotifications(QWidget* widget, QWidget* window, int id,
                          const ControlNotifications& notify) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QObject::connect(button, &QAbstractButton::clicked, window,
                         [command = notify.command, id] { command(id); });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Qt sends activated for the operator's picks, also of the entry already shown, and not
        // for changes made by the program.
        QObject::connect(combo, &QComboBox::activated, window,
                         [selection = notify.selection, id](int) { selection(id); });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        new ListPicks(list, id, notify.selection);
    }
}

// A list's or combo's first entries, one per line; a final line break ends the last entry.
void AddTemplateItems(const Control& control, const char* items) {
    if (items == nullptr) {
        return;
    }
    QStringList entries = QString::fromUtf8(items).split(QLatin1Char('\n'));
    // "A\nB\n" splits into "A", "B" and an empty part, which is dropped. An empty text thus adds
    // nothing, while "A\n\n" keeps one empty entry.
    if (entries.back().isEmpty()) {
        entries.removeLast();
    }
    for (const QString& entry : entries) {
        AddItem(control, entry);
    }
}

}  // namespace

std::map<int, Control> BuildControls(QWidget* window, std::span<const ControlTemplate> controls,
                                     const DialogUnits& units, const ControlNotifications& notify) {
    std::map<int, Control> byId;
    // Kept across the loop, so the order of the templates matters: a radio button joins the group
    // of those before it until one with kGroupStart opens a new group. A (start), B, C (start), D
    // form the groups A, B and C, D.
    QButtonGroup* radioGroup = nullptr;
    for (const ControlTemplate& t : controls) {
        QWidget* widget = MakeWidget(t, window, units);
        QRect rect = ToQRect(units.ToPixels(t.x, t.y, t.width, t.height));
        if (qobject_cast<QComboBox*>(widget) != nullptr) {
            // The template height of a combo box stands for the opened list and was used in
            // MakeCombo.
            rect.setHeight(widget->sizeHint().height());
        }
        widget->setGeometry(rect);
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            // Qt's own exclusion would tie together the radio buttons of the whole window, as they
            // share one parent; the button groups take its place.
            radio->setAutoExclusive(false);
            // Also done for a kManualCheck button, which can thus separate two groups without
            // joining either.
            if ((t.style & kGroupStart) != 0) {
                radioGroup = nullptr;
            }
            // A radio button that only the program checks takes no part in the exclusion.
            if ((t.style & kManualCheck) == 0) {
                if (radioGroup == nullptr) {
                    radioGroup = new QButtonGroup(window);
                }
                radioGroup->addButton(radio);
            }
        }
        AddTemplateItems(Control{t.kind, t.style, widget}, t.items);
        if ((t.style & kDisabled) != 0) {
            widget->setEnabled(false);
        }
        if ((t.style & kHidden) != 0) {
            // An explicit hide lasts when the window is shown, which makes its other children
            // visible.
            widget->hide();
        }
        // The first control with an id wins. A later one with the same id is still built and
        // placed, but it is not in the map and calls nothing; the same goes for kNoId.
        if (t.id != kNoId && byId.count(t.id) == 0) {
            byId.emplace(t.id, Control{t.kind, t.style, widget});
            ConnectNotifications(widget, window, t.id, notify);
        }
    }
    return byId;
}

}  // namespace orv

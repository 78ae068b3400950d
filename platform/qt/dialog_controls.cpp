// Dialog: the operations on controls addressed by id. An unknown id does nothing and reads as
// empty, zero or -1.
#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QProgressBar>
#include <algorithm>

#include "platform/dialog.h"
#include "platform/dialog_backend.h"
#include "platform/display_list.h"
#include "platform/qt/control_access.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/conversions.h"
#include "platform/qt/dialog_events.h"

namespace orv {

// The window layer's way into a dialog's state (platform/dialog_events.h).
DialogState& DialogEvents::State(Dialog& dialog) {
    // Impl derives from DialogState and adds no members, so the dialog's private handle serves
    // directly as the state. The reference is good only while the Dialog lives.
    return *dialog.m_Impl;
}
const DialogState& DialogEvents::State(const Dialog& dialog) {
    return *dialog.m_Impl;
}

namespace {

// Weights 1..1000 as in the font description; 0 means the normal weight.
QFont::Weight ToQtWeight(int weight) {
    // Qt's scale ends at 1000, so 1200 becomes 1000; a value between the named weights, such as
    // 550, passes through the cast unchanged.
    return weight <= 0 ? QFont::Normal : static_cast<QFont::Weight>(std::min(weight, 1000));
}

}  // namespace

void Dialog::SetText(int id, const std::string& text) {
    // The entry is looked up anew on each call here and below. Once Qt has deleted the window
    // along with its parent, the lookup yields nullptr, so the widget pointers left in the map are
    // not followed.
    if (const Control* c = FindControl(*this, id)) {
        SetControlText(*c, ToQString(text));
    }
}

std::string Dialog::GetText(int id) const {
    const Control* c = FindControl(*this, id);
    return c != nullptr ? ToStdString(ControlText(*c)) : std::string();
}

void Dialog::SetToolTip(int id, const std::string& text) {
    if (const Control* c = FindControl(*this, id)) {
        c->widget->setToolTip(ToQString(text));
    }
}

std::string Dialog::GetToolTip(int id) const {
    const Control* c = FindControl(*this, id);
    return c != nullptr ? ToStdString(c->widget->toolTip()) : std::string();
}

void Dialog::EnableControl(int id, bool enable) {
    if (const Control* c = FindControl(*this, id)) {
        c->widget->setEnabled(enable);
    }
}

bool Dialog::IsControlEnabled(int id) const {
    const Control* c = FindControl(*this, id);
    // Asks for the control's own setting, relative to its parent. Plain isEnabled() would report
    // false for every control while EnableWindow(false) holds the whole window disabled.
    return c != nullptr && c->widget->isEnabledTo(c->widget->parentWidget());
}

void Dialog::ShowControl(int id, bool show) {
    if (const Control* c = FindControl(*this, id)) {
        c->widget->setVisible(show);
    }
}

bool Dialog::IsControlVisible(int id) const {
    const Control* c = FindControl(*this, id);
    // isHidden() reads the control's own flag, so a control can count as visible while the dialog
    // itself is not on screen yet; isVisible() would say false until then.
    return c != nullptr && !c->widget->isHidden();
}

Rect Dialog::ControlRect(int id) const {
    const Control* c = FindControl(*this, id);
    // The position is relative to the parent widget, not to the screen, and in the window's own
    // pixels: the dialog's scale is not taken out again.
    return c != nullptr ? ToRect(c->widget->geometry()) : Rect{};
}

void Dialog::SetTextColor(int id, Rgb color) {
    const Control* c = FindControl(*this, id);
    if (c == nullptr) {
        return;
    }
    QPalette palette = c->widget->palette();
    // Labels draw their text with WindowText, edits and lists with Text, and buttons with
    // ButtonText; setting all three spares a check of the control's kind. Without a colour group,
    // setColor covers the disabled state too, so the control keeps this colour when disabled.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, ToQColor(color));
    }
    c->widget->setPalette(palette);
}

void Dialog::SetFont(int id, int heightPx, int weight) {
    const Control* c = FindControl(*this, id);
    // A height of zero or less leaves the font entirely alone, its weight included.
    if (c == nullptr || heightPx <= 0) {
        return;
    }
    QFont font = c->widget->font();
    // The weight must be set before the loop, which measures the font as it will be drawn.
    font.setWeight(ToQtWeight(weight));
    const int cellHeight = CommonState(*this).scale.Y(heightPx);
    // The height is the character cell's (the line height), so the glyphs are somewhat smaller.
    for (int size = cellHeight; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cellHeight) {
            break;
        }
    }
    c->widget->setFont(font);
}

void Dialog::Check(int id, bool checked) {
    if (const Control* c = FindControl(*this, id)) {
        SetChecked(*c, checked);
    }
}

bool Dialog::IsChecked(int id) const {
    const Control* c = FindControl(*this, id);
    return c != nullptr && Checked(*c);
}

void Dialog::ResetContent(int id) {
    if (const Control* c = FindControl(*this, id)) {
        ResetItems(*c);
    }
}

int Dialog::AddString(int id, const std::string& text) {
    const Control* c = FindControl(*this, id);
    return c != nullptr ? AddItem(*c, ToQString(text)) : -1;
}

int Dialog::InsertString(int id, int index, const std::string& text) {
    const Control* c = FindControl(*this, id);
    return c != nullptr ? InsertItem(*c, index, ToQString(text)) : -1;
}

std::string Dialog::GetItemText(int id, int index) const {
    const Control* c = FindControl(*this, id);
    return c != nullptr ? ToStdString(ItemText(*c, index)) : std::string();
}

void Dialog::SetItemToolTip(int id, int index, const std::string& text) {
    if (const Control* c = FindControl(*this, id)) {
        // Qt's item views show the text under this role by themselves when the pointer rests on
        // the item; GetItemToolTip reads the same role back.
        SetItemData(*c, index, Qt::ToolTipRole, ToQString(text));
    }
}

std::string Dialog::GetItemToolTip(int id, int index) const {
    const Control* c = FindControl(*this, id);
    return c != nullptr ? ToStdString(ItemData(*c, index, Qt::ToolTipRole)) : std::string();
}

void Dialog::ReplaceEditText(int id, const std::string& text) {
    if (const Control* c = FindControl(*this, id)) {
        ReplaceEdit(*c, ToQString(text));
    }
}

void Dialog::AppendEditText(int id, const std::string& text) {
    if (const Control* c = FindControl(*this, id)) {
        AppendEdit(*c, ToQString(text));
    }
}

void Dialog::InsertEditText(int id, const std::string& text) {
    if (const Control* c = FindControl(*this, id)) {
        InsertEdit(*c, ToQString(text));
    }
}

void Dialog::SetProgressRange(int id, int low, int high) {
    const Control* c = FindControl(*this, id);
    // A control of another kind fails the cast and is left alone, as an unknown id is.
    if (auto* bar = c != nullptr ? qobject_cast<QProgressBar*>(c->widget) : nullptr) {
        // Read before setRange, which resets a bar whose value falls outside the new range. At 80
        // in 0..100, a new range of 0..50 leaves the bar at 50.
        const int value = bar->value();
        // A high end below the low one collapses the range onto low: 10 and 5 give 10..10, which
        // keeps the bounds in order for the clamp.
        bar->setRange(low, std::max(low, high));
        bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));  // Qt would rewind it
    }
}

// Positions outside the range are clamped to it, as a progress bar does (Qt would ignore them).
void Dialog::SetProgressPos(int id, int pos) {
    const Control* c = FindControl(*this, id);
    if (auto* bar = c != nullptr ? qobject_cast<QProgressBar*>(c->widget) : nullptr) {
        // The range in force now counts, so set the range first: 300 sent to a bar of 0..100
        // becomes 100, and a later range of 0..500 does not bring the 300 back.
        bar->setValue(std::clamp(pos, bar->minimum(), bar->maximum()));
    }
}

int Dialog::GetProgressPos(int id) const {
    const Control* c = FindControl(*this, id);
    const auto* bar = c != nullptr ? qobject_cast<const QProgressBar*>(c->widget) : nullptr;
    return bar != nullptr ? bar->value() : 0;
}

namespace {

PlaceholderLabel* Placeholder(const Dialog& dialog, int id) {
    const Control* c = FindControl(dialog, id);
    // PlaceholderLabel declares no Q_OBJECT, so qobject_cast cannot tell it from a plain QLabel;
    // dynamic_cast can.
    return c != nullptr ? dynamic_cast<PlaceholderLabel*>(c->widget) : nullptr;
}

}  // namespace

void Dialog::SetDisplayList(int id, DisplayList list) {
    if (PlaceholderLabel* placeholder = Placeholder(*this, id)) {
        placeholder->SetDisplayList(std::move(list));
    }
}

const DisplayList* Dialog::GetDisplayList(int id) const {
    const PlaceholderLabel* placeholder = Placeholder(*this, id);
    // The pointer leads into the label's own storage: it must not be kept beyond the window's
    // life. A placeholder that has no list yet gives nullptr too.
    return placeholder != nullptr ? placeholder->ShownList() : nullptr;
}

}  // namespace orv

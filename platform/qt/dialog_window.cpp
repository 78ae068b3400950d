#include "platform/qt/dialog_window.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <functional>
#include <utility>

#include "platform/qt/conversions.h"
#include "platform/qt/dialog_events.h"
#include "platform/qt/lamp_painter.h"

namespace orv {

DialogWindow::DialogWindow(DialogState& state, QWidget* parent)
    : QDialog(parent), m_State(&state) {}

bool DialogWindow::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip || m_State == nullptr) {
        return QDialog::event(event);
    }
    const QPoint at = static_cast<QHelpEvent*>(event)->pos();
    for (const auto& [slot, lamp] : m_State->lamps) {
        const Rect r = m_State->LampArea(lamp);
        const QRect area(r.x, r.y, r.width, r.height);
        if (!lamp.toolTip.empty() && area.contains(at)) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               ToQString(lamp.toolTip), this, area);
            return true;
        }
    }
    QToolTip::hideText();
    return QDialog::event(event);
}

void DialogWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (m_State == nullptr) {
        return;
    }
    QPainter painter(this);
    if (!m_State->background.isNull()) {
        // The bitmap is drawn for 96 DPI: it grows as its place does.
        const Rect area =
            m_State->scale.ToWindow({m_State->backgroundAt.x(), m_State->backgroundAt.y(),
                                     m_State->background.width(), m_State->background.height()});
        painter.drawPixmap(QRect(area.x, area.y, area.width, area.height), m_State->background);
    }
    painter.setFont(font());
    for (const auto& [slot, lamp] : m_State->lamps) {
        Lamp shown = lamp;
        shown.rect = m_State->LampArea(lamp);
        PaintLamp(painter, shown);
    }
}

void DialogWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_State != nullptr && m_State->placeOnShow) {
        const std::function<void()> place = std::move(m_State->placeOnShow);
        m_State->placeOnShow = nullptr;
        place();
        return;
    }
    if (m_State == nullptr || !m_State->centreOnShow) {
        return;
    }
    m_State->centreOnShow = false;
    // The whole window, frame included, goes to the middle of the screen without its panels.
    QRect placed(QPoint(), frameGeometry().size());
    placed.moveCenter(screen()->availableGeometry().center());
    move(placed.topLeft());
}

// QDialog would keep a right click for its What's This menu, which these windows do not have:
// the click goes on to the window that holds the page, whose window menu opens.
void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    event->ignore();
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    // QWidget ignores the key, which makes Qt offer it to the parent widget; QDialog would act on
    // Escape itself.
    if (m_State != nullptr && m_State->IsChild()) {
        // A page has no keys of its own: Enter and Escape go to the window that holds it.
        QWidget::keyPressEvent(event);
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog::reject is not called here, so the request alone does not hide the window.
void DialogWindow::reject() {
    if (m_State != nullptr && m_State->owner != nullptr) {
        DialogEvents::CloseRequest(*m_State->owner);
    }
}

}  // namespace orv

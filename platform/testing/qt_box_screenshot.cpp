// The screenshot of a message box on Qt: the open modal box's rendering, then its default button.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/testing/window_driver.h"

namespace orv::window_test {

bool SaveBoxScreenshot(const std::function<void()>& openBox, const std::string& path) {
    bool written = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        poll.stop();
        written = box->grab().save(QString::fromStdString(path), "PNG");
        if (QPushButton* button = box->defaultButton()) {
            button->click();
        } else {
            box->close();
        }
    });
    poll.start();
    openBox();
    return written;
}

}  // namespace orv::window_test

#include "ui/messages.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace puntwijzer::ui {

QString ApplicationTitle(const QString& program_file) {
    QString name = QFileInfo(program_file).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) name.truncate(dot);
    if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString ErrorText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

namespace {

// While a box is open, the window it belongs to hands the keyboard back to
// the box whenever the window is activated (clicked): the window takes no
// input while the box waits. Where the platform keeps a box above its
// window by itself (Windows, an X window manager, most Wayland desktops),
// the window is never activated meanwhile and this does nothing; where it
// does not (sway raises and focuses whatever is clicked), the box asks to
// be active again, through the compositor's activation protocol.
class BoxAboveItsWindow : public QObject {
public:
    BoxAboveItsWindow(QWidget& box, QWidget* window) : box_(&box), window_(window) {
        if (window_ != nullptr) window_->installEventFilter(this);
    }
    ~BoxAboveItsWindow() override {
        if (window_ != nullptr) window_->removeEventFilter(this);
    }
    BoxAboveItsWindow(const BoxAboveItsWindow&) = delete;
    BoxAboveItsWindow& operator=(const BoxAboveItsWindow&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::WindowActivate && box_ != nullptr && box_->isVisible()) {
            // After the activation has been handled in full.
            QMetaObject::invokeMethod(
                box_,
                [box = box_] {
                    if (box == nullptr || !box->isVisible()) return;
                    box->raise();
                    box->activateWindow();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> box_;
    QPointer<QWidget> window_;
};

void ShowBox(const QString& title, const QString& text, QMessageBox::Icon icon, QWidget* parent) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    const BoxAboveItsWindow above(box, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    if (icon == QMessageBox::NoIcon) {
        // The plain message stands in the middle of the screen.
        box.adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = box.frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            box.move(frame.topLeft());
        }
    }
    box.exec();
}

}  // namespace

void MessageBoxes::ShowMessage(const QString& text) { ShowBox(title_, text, QMessageBox::NoIcon, Parent()); }

void MessageBoxes::ShowError(const QString& text) { ShowBox(title_, text, QMessageBox::Critical, Parent()); }

}  // namespace puntwijzer::ui

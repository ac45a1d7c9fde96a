#include "ui/push_button.h"

#include <QKeyEvent>

namespace puntwijzer::ui {

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // One click per press: the repeats of a held key never reach a
        // button (app/key_repeat_guard.h).
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace puntwijzer::ui

// Its class's meta-object code, compiled with this file rather than on
// its own.
#include "moc_push_button.cpp"

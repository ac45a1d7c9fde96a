#include "app/key_repeat_guard.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace puntwijzer::app {

bool KeyRepeatGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->isAutoRepeat() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           qobject_cast<QPlainTextEdit*>(watched) == nullptr;
}

}  // namespace puntwijzer::app

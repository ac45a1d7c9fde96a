#include "app/key_repeat_guard.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace puntwijzer::app {

namespace {

bool IsGuarded(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space; }

// Which key it is: its native scan code, as the platform's releases name
// it; for an event that has none (one the program made itself), the key.
quint32 KeyId(const QKeyEvent& key) {
    return key.nativeScanCode() != 0 ? key.nativeScanCode() : 0x80000000u | static_cast<quint32>(key.key());
}

}  // namespace

void KeyRepeatGuard::Released(quint32 scan_code, unsigned long time) {
    KeyState& state = keys_[scan_code];
    state.down = false;
    state.released = true;
    state.released_at = time;
}

bool KeyRepeatGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (!IsGuarded(key->key()) || qobject_cast<QPlainTextEdit*>(watched) != nullptr) return false;
    const unsigned long time = key->timestamp();
    if (event->type() == QEvent::KeyRelease) {
        if (!key->isAutoRepeat()) Released(KeyId(*key), time);
        return false;
    }
    KeyState& state = keys_[KeyId(*key)];
    // A time of 0 is no time: an event that the program made itself.
    const bool timed = time != 0;
    // The same press again, handed on from a control to the one it stands
    // on; perhaps after the key came up, while the first control's action
    // (a message box) ran.
    if (!key->isAutoRepeat() && timed && time == state.pressed_at) return false;
    const bool repeat = key->isAutoRepeat() || (sees_every_release_ && state.down) ||
                        (timed && state.released && time == state.released_at);
    // Held from here on: a release-and-press pair's press included.
    if (!state.down) {
        state.down = true;
        state.pressed_at = time;
    }
    return repeat;
}

}  // namespace puntwijzer::app

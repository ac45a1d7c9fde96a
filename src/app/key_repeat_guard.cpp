#include "app/key_repeat_guard.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

// Event times are milliseconds on a 32-bit clock that wraps (after 49
// days): `a` is later than `b` when it lies less than half the clock ahead.
bool Later(unsigned long a, unsigned long b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)) > 0;
}

// What the guard knows of a press of a guarded key, for telling a repeat
// from a new press.
struct Press {
    bool marked;                // Qt marks it as a repeat
    bool released_at_its_time;  // a release of its key carries the press's very time
    bool released_before;       // a release of its key came after its last press and before this one
    bool key_down;              // a press of its key was let through before
    bool every_release_seen;    // the guard is told of every release (Released)
};

// The ways the platforms report a held key; a press that any of them takes
// for a repeat is one. A new platform's way is one more of these.
//
// Qt's own mark: Windows, Wayland, and an X server whose release and press
// arrived together.
bool MarkedByQt(const Press& press) { return press.marked; }
// A plain X server: a release and a press at one time, which reach the
// program apart when it is busy.
bool PairedWithARelease(const Press& press) { return press.released_at_its_time; }
// An X server with detectable auto-repeat: presses only, and a release
// once the key comes up; a press of a key that is still down repeats it.
bool StillDown(const Press& press) { return press.every_release_seen && press.key_down && !press.released_before; }

constexpr std::array<bool (*)(const Press&), 3> kRepeatCases{MarkedByQt, PairedWithARelease, StillDown};

// Releases kept per key until a press comes after them: more than a few
// means presses that never reached the guard (keys to a window that a box
// blocks), whose oldest releases no longer matter.
constexpr std::size_t kReleasesKept = 16;

}  // namespace

void KeyRepeatGuard::Released(quint32 scan_code, unsigned long time) {
    // A time of 0 is no time: an event that the program made itself.
    if (time == 0) return;
    KeyState& state = keys_[scan_code];
    // Older than the key's last press: nothing new. (One release that both
    // the platform reports and Qt delivers is kept twice, harmlessly: the
    // next press after it takes both.)
    if (state.pressed && !state.down_before && Later(state.pressed_at, time)) return;
    if (state.releases.size() == kReleasesKept) state.releases.pop_front();
    state.releases.push_back(time);
}

bool KeyRepeatGuard::eventFilter(QObject* watched, QEvent* event) {
    // Once none of the program's windows has the keyboard, its keys come up
    // where the program cannot hear them: in another program's window. Each
    // key is then taken as up, so that the first press after the program
    // has the keyboard back acts. (A message box taking the keyboard from
    // the window leaves the program active: a key held meanwhile stays
    // held.)
    if (event->type() == QEvent::ApplicationStateChange) {
        keys_.clear();
        // Back with the keyboard: a key that is down now went down before,
        // elsewhere or before the keyboard went away, and is held.
        const bool active =
            static_cast<const QApplicationStateChangeEvent*>(event)->applicationState() == Qt::ApplicationActive;
        if (active && keys_down_) {
            for (const quint32 scan_code : keys_down_()) {
                KeyState& state = keys_[scan_code];
                state.pressed = true;
                state.down_before = true;
            }
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (!IsGuarded(key->key()) || qobject_cast<QPlainTextEdit*>(watched) != nullptr) return false;
    const unsigned long time = key->timestamp();
    if (event->type() == QEvent::KeyRelease) {
        if (!key->isAutoRepeat()) Released(KeyId(*key), time);
        return false;
    }
    // A press without a time (one the program made itself) is a repeat
    // only by its own mark.
    if (time == 0) return key->isAutoRepeat();
    KeyState& state = keys_[KeyId(*key)];
    // The same press again, handed on from a control to the one it stands
    // on; perhaps after the key came up, while the first control's action
    // (a message box) ran.
    if (!key->isAutoRepeat() && state.pressed && time == state.pressed_at) return false;
    // The releases up to this press: one at its very time pairs with it as
    // a plain X server's repeat; one before it means the key came up since
    // its last press. Later ones, reported before this press reached the
    // guard, stay for the presses after them.
    Press press{key->isAutoRepeat(), false, false, state.pressed, sees_every_release_};
    while (!state.releases.empty() && !Later(state.releases.front(), time)) {
        (state.releases.front() == time ? press.released_at_its_time : press.released_before) = true;
        state.releases.pop_front();
    }
    const bool repeat =
        std::any_of(kRepeatCases.begin(), kRepeatCases.end(), [&](auto is_repeat) { return is_repeat(press); });
    if (!repeat) {
        state.pressed = true;
        state.pressed_at = time;
        state.down_before = false;
    }
    return repeat;
}

}  // namespace puntwijzer::app

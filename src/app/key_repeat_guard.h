// One press of Return, Enter or Space, one action: while the key is held,
// the repeats that the keyboard sends are dropped, so that they neither
// press a button again, nor look up a name again, nor close the message
// box that the first press opened. The text box alone still takes them,
// as lines.
//
// A repeat is a press that Qt marks as one, or a press that carries the
// same time as a release of its key (a held key as a plain X server
// reports it: a release and a press at once, which Qt marks only when both
// have arrived together). Where the guard is told of every release of a
// key (Released), also a press of a key that has not come up since its last
// press: a held key as an X server with detectable auto-repeat reports it
// (x11_held_keys.h).
//
// A key is taken as up once the program has lost the keyboard to another
// program: its release went there. When the program gets the keyboard
// back, a key that is down then (where the platform can tell: KeysDown)
// counts as held until it comes up: its presses are the keyboard's
// repeats of a press made elsewhere, or before the keyboard went away.
//
// Whether a key came up in between is decided by the events' times, not by
// the order in which they reach the guard: a release that the platform
// reports at once may overtake the presses queued before it, when the
// program was too busy to take them one by one.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include <QObject>

namespace puntwijzer::app {

class KeyRepeatGuard : public QObject {
public:
    using QObject::QObject;

    // The key with this native scan code came up at `time`. Whoever calls
    // this must call it for every release, including those that Qt drops
    // (a release to a window that a message box blocks).
    void Released(quint32 scan_code, unsigned long time);
    void SeeEveryRelease() { sees_every_release_ = true; }
    // How to ask the platform which keys are down (their native scan
    // codes), as the program gets the keyboard.
    void KeysDown(std::function<std::vector<quint32>()> query) { keys_down_ = std::move(query); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct KeyState {
        bool pressed = false;          // whether a press of it has been let through
        unsigned long pressed_at = 0;  // the time of the last press let through
        // The times of its releases that no press has come after yet,
        // oldest first; a few at most.
        std::deque<unsigned long> releases;
        // Found down as the program got the keyboard: held since some time
        // before, so every release of it counts.
        bool down_before = false;
    };
    std::map<quint32, KeyState> keys_;  // by native scan code (or key, for events without one)
    bool sees_every_release_ = false;
    std::function<std::vector<quint32>()> keys_down_;
};

}  // namespace puntwijzer::app

// Which presses of a held key get through, given the key's events in the
// order in which they reach the program.
#include "app/key_repeat_guard.h"

#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "case_name.h"

namespace puntwijzer::testing {
namespace {

// The guard's filter, called directly: no other filter of the program sees
// these events.
class Guard : public app::KeyRepeatGuard {
public:
    using app::KeyRepeatGuard::eventFilter;
};

constexpr quint32 kScanCode = 36;  // Return, as an X server numbers it

// `events`: one key's events, each a letter and a time in milliseconds.
//   P / p  a press that should get through / be dropped;
//   A / a  the same, of a press Qt marks as a repeat;
//   R      a release as Qt delivers it;
//   N      a release as the platform reports it, at once (Released);
//   I      the program loses the keyboard to another program's window
//          (the time is not used);
//   D / U  the program gets the keyboard, with the key down / up (as the
//          platform tells: KeysDown).
struct GuardCase {
    const char* what;
    bool sees_every_release;
    const char* events;
    Qt::Key key = Qt::Key_Return;
    bool to_text_box = false;
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.what; }

class KeyRepeats : public ::testing::TestWithParam<GuardCase> {};

TEST_P(KeyRepeats, OnlyFreshPressesGetThrough) {
    const GuardCase& c = GetParam();
    Guard guard;
    if (c.sees_every_release) guard.SeeEveryRelease();
    bool down = false;
    guard.KeysDown([&down] { return down ? std::vector<quint32>{kScanCode} : std::vector<quint32>{}; });
    QObject control;
    QPlainTextEdit text_box;
    QObject* const receiver = c.to_text_box ? static_cast<QObject*>(&text_box) : &control;

    std::istringstream events(c.events);
    std::string event;
    while (events >> event) {
        SCOPED_TRACE(event);
        const char what = event[0];
        const unsigned long time = std::stoul(event.substr(1));
        if (what == 'N') {
            guard.Released(kScanCode, time);
            continue;
        }
        if (what == 'I' || what == 'D' || what == 'U') {
            down = what == 'D';
            QApplicationStateChangeEvent state(what == 'I' ? Qt::ApplicationInactive : Qt::ApplicationActive);
            EXPECT_FALSE(guard.eventFilter(qApp, &state));
            continue;
        }
        const bool press = what != 'R';
        const bool marked = what == 'A' || what == 'a';
        QKeyEvent key(press ? QEvent::KeyPress : QEvent::KeyRelease, c.key, Qt::NoModifier, kScanCode, 0, 0, QString(),
                      marked);
        key.setTimestamp(time);
        const bool dropped = guard.eventFilter(receiver, &key);
        if (!press) {
            EXPECT_FALSE(dropped) << "a release is never dropped";
        } else {
            EXPECT_EQ(dropped, what == 'p' || what == 'a') << (dropped ? "dropped" : "let through");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyRepeats,
    ::testing::Values(
        // An X server with detectable auto-repeat: presses while held, one
        // release at the end.
        GuardCase{"a held key, every release reported", true, "P100 p250 p266 p283 N400 P900 p1050 N1200 P1300"},
        // A busy program reads the last repeats and the release at once;
        // the release is reported before those repeats reach the guard.
        GuardCase{"the release reported before the repeats queued ahead of it", true,
                  "P100 p250 N2600 p1016 p2583 P3000"},
        GuardCase{"two presses read at once", true, "N150 N350 P100 P300 p320 P500"},
        GuardCase{"one release both reported and delivered", true, "P100 p250 N400 R400 P900 p1050"},
        GuardCase{"a release older than the last press is old news", true, "P100 N150 P200 R150 p250"},
        // Handed on from a control to the one it stands on, while the
        // control's message box ran and the key came up.
        GuardCase{"the same press handed on", true, "P100 N200 P100 P300"},
        GuardCase{"the clock wraps", true, "P4294967200 p4294967290 N20 p10 P40"},
        // A plain X server: a held key is a release and a press at one
        // time; Qt marks them only when both arrived together.
        GuardCase{"a plain X server's release and press at one time", false, "P100 R250 p250 R266 p266 R400 P900"},
        GuardCase{"presses Qt marks as repeats", false, "P100 a250 a266 R400 P900"},
        // Without every release, a press with no release before it is a
        // fresh press: the release may have gone to a blocked window.
        GuardCase{"a release not seen", false, "P100 P900"},
        // The key came up in another program's window: the program never
        // heard the release, and the next press is a fresh one.
        GuardCase{"a release in another program's window", true, "P100 p250 I300 P5000 p5150 N5300 P6000"},
        GuardCase{"a release elsewhere, on a plain X server", false, "P100 R250 p250 I300 P5000"},
        // The key is down as the program gets the keyboard: held, whether it
        // went down before the keyboard went away or in another program.
        GuardCase{"held while the keyboard went away and came back", true, "P100 p250 I300 D400 p450 p466 N600 P900"},
        GuardCase{"down before the keyboard came", true, "I50 D100 p150 p166 N300 P500"},
        GuardCase{"down before the keyboard came, the clock wrapping", true, "D100 p4294967290 N20 P40"},
        GuardCase{"up as the keyboard came back", true, "P100 p250 I300 U400 P500 p550 N600 P700"},
        GuardCase{"other keys keep their repeats", true, "P100 P250 A266", Qt::Key_A},
        GuardCase{"the text box takes the repeats as lines", true, "P100 P250 A266", Qt::Key_Return, true}),
    CaseName{});

}  // namespace
}  // namespace puntwijzer::testing

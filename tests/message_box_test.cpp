// The program's two message displays as real message boxes: caption, icon,
// a single OK button, closed by Enter and by Escape.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "glyph_order.h"
#include "temp_dir.h"
#include "ui/messages.h"
#include "window_fixture.h"

namespace puntwijzer::testing {
namespace {

struct BoxSeen {
    QString title;
    QString text;
    QString label_text;  // as its label shows it
    QFont label_font;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool found = false;
    const QWidget* parent = nullptr;         // the widget the box belongs to
    const QWindow* transient_for = nullptr;  // the window the platform keeps it above
};

// Shows a box through `show` and, once it is open, records it and presses `key`.
BoxSeen ShowAndPress(const std::function<void()>& show, Qt::Key key) {
    BoxSeen seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        seen.found = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            seen.label_text = label->text();
            seen.label_font = label->font();
        }
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) seen.buttons.append(button->text().remove(u'&'));
        seen.parent = box->parentWidget();
        if (box->windowHandle() != nullptr) seen.transient_for = box->windowHandle()->transientParent();
        QTest::keyClick(box, key);
    });
    // A guard: should the key not close the box, close it so the test ends.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    guard.start(3000);
    show();
    EXPECT_TRUE(guard.isActive()) << "the key did not close the box";
    return seen;
}

TEST(MessageBoxes, CaptionIconAndOneOkButtonClosedByEnterOrEscape) {
    ui::MessageBoxes boxes(QStringLiteral("Puntwijzer"));
    const struct {
        const char* what;
        bool error;
        Qt::Key key;
    } cases[] = {
        {"message, Enter", false, Qt::Key_Return},
        {"message, Escape", false, Qt::Key_Escape},
        {"error, Enter", true, Qt::Key_Return},
        {"error, Escape", true, Qt::Key_Escape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = c.error ? QStringLiteral("File not found.") : QStringLiteral("Speler niet gevonden");
        const BoxSeen seen = ShowAndPress(
            [&] {
                if (c.error) boxes.ShowError(text);
                else boxes.ShowMessage(text);
            },
            c.key);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.title, "Puntwijzer");
        EXPECT_EQ(seen.text, text);
        EXPECT_EQ(seen.icon, c.error ? QMessageBox::Critical : QMessageBox::NoIcon);
        EXPECT_EQ(seen.buttons, QStringList{"OK"});
    }
}

// The window on players.txt (Yorv is not in it) with real message boxes,
// shown and active, for tests that press keys.
struct WindowWithBoxes {
    WindowWithBoxes() {
        form.show();
        QApplication::setActiveWindow(&form);
    }
    ui::MessageBoxes boxes{QStringLiteral("Puntwijzer")};
    Ranking ranking;
    ui::TForm1 form{ranking, boxes, PUNTWIJZER_FIXTURES "/players.txt"};
};

// Once the window is on the screen, every box belongs to it: the platform
// keeps the box above the window (as its transient parent), so that a
// click on the window never hides the box that blocks it. Before the
// window shows, a box stands on its own.
TEST(MessageBoxes, BelongToTheWindowOnceItShows) {
    ui::MessageBoxes boxes{QStringLiteral("Puntwijzer")};
    Ranking ranking;
    ui::TForm1 form{ranking, boxes, PUNTWIJZER_FIXTURES "/players.txt"};
    boxes.SetOwner(&form);
    const BoxSeen before = ShowAndPress([&] { boxes.ShowError(QStringLiteral("File not found.")); }, Qt::Key_Return);
    ASSERT_TRUE(before.found);
    EXPECT_EQ(before.parent, nullptr);

    form.show();
    for (const bool error : {false, true}) {
        SCOPED_TRACE(error ? "error" : "message");
        const BoxSeen seen = ShowAndPress(
            [&] {
                if (error) boxes.ShowError(QStringLiteral("File not found."));
                else boxes.ShowMessage(QStringLiteral("Speler niet gevonden"));
            },
            Qt::Key_Return);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.parent, &form);
        EXPECT_EQ(seen.transient_for, form.windowHandle());
    }
}

// A score line that is no number, quoted in the error box: whatever the
// line holds (a character that turns text around, right-to-left letters),
// the quote is set apart, and the program's own words read in their order
// and direction, with the full stop at the end.
TEST(MessageBoxes, AQuoteFromTheFileKeepsTheMessageInOrder) {
    const struct {
        const char* what;
        std::string score;
        QString in_order;  // characters that must stand left to right, each once in the message
    } cases[] = {
        {"a right-to-left override before digits", "\u202E12", "12g."},
        {"a Hebrew word after a minus", "-\u05E9\u05DC\u05D5\u05E9", "-g."},
        {"Arabic digits and letters", "\u0661\u0662 \u0639\u0631\u0628", "\u0661\u0662g."},
        {"a right-to-left embedding left open", "\u202B7x", "7xg."},
        {"an isolate left open", "\u20677x", "7xg."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir.Write("ranking.txt", "Ranking\nronde 1\nQuib\n" + c.score + "\n\neinde\n");
        ui::MessageBoxes boxes{QStringLiteral("Puntwijzer")};
        Ranking ranking;
        ui::TForm1 form{ranking, boxes, file};
        form.show();
        boxes.SetOwner(&form);
        const BoxSeen seen = ShowAndPress([&] { form.Button2->click(); }, Qt::Key_Return);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_TRUE(seen.label_text.endsWith(QStringLiteral("' is not a valid integer value.")))
            << seen.label_text.toStdString();
        EXPECT_TRUE(PlainDocumentDrawnLeftToRight(seen.label_text, seen.label_font, c.in_order))
            << seen.label_text.toStdString();
        EXPECT_TRUE(DrawnLeftToRight(seen.label_text, seen.label_font, c.in_order)) << seen.label_text.toStdString();
    }
}

// Return closes the box it opened, and does nothing more: the key that
// closes the box does not press the focused control again.
TEST(MessageBoxes, ReturnThatClosesABoxDoesNothingElse) {
    WindowWithBoxes window;
    ui::TForm1& form = window.form;

    const struct {
        const char* what;
        QWidget* control;
        QString text;
    } cases[] = {
        {"the untouched name field", form.Edit1, "Vul een naam in"},
        {"the button Yorv", form.Button4, "Speler niet gevonden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* control = c.control;
        control->setFocus();
        QStringList seen;
        // Every box that opens is noted and closed as a user does: Return
        // goes down in the box, and comes up wherever the focus is then.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            seen.append(box->text());
            QTest::keyPress(box, Qt::Key_Return);
            if (QWidget* focus = QApplication::focusWidget()) QTest::keyRelease(focus, Qt::Key_Return);
        });
        closer.start(10);
        QTest::keyPress(control, Qt::Key_Return);
        QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : control, Qt::Key_Return);
        // Time for anything that the key might still set off.
        QTest::qWait(200);
        closer.stop();
        EXPECT_EQ(seen, QStringList{c.text});
        EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());
    }
    // The buttons keep their look: none becomes a default button.
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        button->setFocus();
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
    }
}

// Return held down: the keyboard repeats the press every few milliseconds.
// The first press opens one box; the repeats neither close it nor open
// another; a fresh press closes it.
TEST(MessageBoxes, AHeldReturnOpensOneBoxAndLeavesItOpen) {
    WindowWithBoxes window;
    ui::TForm1& form = window.form;

    const struct {
        const char* what;
        QWidget* control;
        QString typed;
    } cases[] = {
        {"the name field with an unknown name", form.Edit1, "zzz"},
        {"the button Yorv, who is not in the file", form.Button4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.typed.isEmpty()) form.Edit1->setText(c.typed);
        c.control->setFocus();
        QStringList opened;
        QPointer<QMessageBox> last;
        bool open_when_released = false;
        int repeats = 0;
        QTimer keyboard;
        QObject::connect(&keyboard, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box != last) {
                last = box;
                opened.append(box->text());
            }
            QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : c.control;
            if (repeats++ < 30) {
                QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
                QApplication::sendEvent(focus, &repeat);
                return;
            }
            keyboard.stop();
            QTest::keyRelease(focus, Qt::Key_Return);
            open_when_released = box != nullptr && box->isVisible();
            if (box != nullptr) QTest::keyClick(box, Qt::Key_Return);
        });
        // Should the repeats open box after box, the test gives up after
        // three seconds and closes them.
        bool gave_up = false;
        QTimer rescue;
        QObject::connect(&rescue, &QTimer::timeout, [&] {
            gave_up = true;
            keyboard.stop();
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        rescue.start(3000);
        keyboard.start(10);
        QTest::keyPress(c.control, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !keyboard.isActive(); }, 5000));
        rescue.stop();
        EXPECT_FALSE(gave_up) << "the held key kept opening boxes";
        EXPECT_EQ(opened, QStringList{"Speler niet gevonden"});
        EXPECT_TRUE(open_when_released);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

}  // namespace
}  // namespace puntwijzer::testing

// The window on files that no group writes: lines far too long for any
// control are cut short before they are shown, and files too large or too
// slow to read give an error box and a window that works all the same.
#include <functional>

#include <QApplication>
#include <QTest>

#include "glyph_order.h"
#include "ranking/file_reader.h"
#include "window_fixture.h"

namespace puntwijzer::testing {
namespace {

// The ellipsis that ends a cut text (kEllipsis, in UTF-8, to the library).
const QString kEllipsisChar(QChar(0x2026));

// `count` times the character `c`.
QString Repeated(char c, int count) { return QString(count, QChar::fromLatin1(c)); }

TEST(LongLines, AreCutWhereTheyAreShown) {
    const std::string ten_megabytes(10'000'000, '7');
    const std::string long_label(1'000'000, 'l');
    const std::string long_name(1'000'000, 'n');
    const QString cut_label = QStringLiteral("Laatste ranking: ") + Repeated('l', 500) + kEllipsisChar;
    const struct {
        const char* what;
        std::string file;
        std::function<void(ui::TForm1&)> click;  // or none
        QString panel;
        QStringList memo;
        std::vector<Shown> shown;
    } cases[] = {
        {"a score line of ten million digits",
         Lines({"Ranking", "ronde 2", "Quib", ten_megabytes, "Pirk", "17", "", "einde"}),
         [](ui::TForm1& form) { form.Button2->click(); },
         "Laatste ranking: ronde 2",
         {},
         {{Shown::Error, "'" + Repeated('7', 500) + kEllipsisChar + "' is not a valid integer value."}}},
        {"a label of a million letters",
         Lines({"Ranking", long_label, "Pirk", "17", "", "einde"}),
         nullptr,
         cut_label,
         {},
         {}},
        {"a name line of a million letters in the listing",
         Lines({"Ranking", "ronde 2", long_name, "5", "Pirk", "17", "", "einde"}),
         [](ui::TForm1& form) { form.Button1->click(); },
         "Laatste ranking: ronde 2",
         {Repeated('n', 500) + kEllipsisChar, "Pirk17"},
         {}},
        // Cut after the 500th character, whichever line it falls in.
        {"a name line and its score cut together",
         Lines({"Ranking", "ronde 2", std::string(498, 'n'), "12345", "", "einde"}),
         [](ui::TForm1& form) { form.Button1->click(); },
         "Laatste ranking: ronde 2",
         {Repeated('n', 498) + "12" + kEllipsisChar},
         {}},
        // An ordinary long label is shown whole.
        {"an ordinary label",
         Lines({"Ranking", "ronde 12 van het voorjaarsseizoen, gespeeld bij Tamsel thuis"}),
         nullptr,
         "Laatste ranking: ronde 12 van het voorjaarsseizoen, gespeeld bij Tamsel thuis",
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowOnText w(c.file);
        w->form.show();
        if (c.click) c.click(w->form);
        QApplication::processEvents();  // the click is finished, and painted
        EXPECT_EQ(w->form.Panel1->text(), c.panel);
        EXPECT_EQ(w->MemoLines(), c.memo);
        EXPECT_EQ(w->messages.shown, c.shown);
    }
}

// A name or a score line may be written right to left, or hold a
// character that turns the text after it around (U+202E, pasted or
// planted): in the listing each is set apart, so that neither turns the
// other around, and the direction controls themselves are left out. Lines
// of left-to-right text stay as they are.
TEST(LongLines, RightToLeftTextLeavesTheListingInOrder) {
    const struct {
        const char* what;
        std::string name, score;
        QString shown;
        QString in_order;  // characters that must be drawn left to right
    } cases[] = {
        {"a Hebrew name", "\u05d3\u05e0\u05d9", "-7", QStringLiteral("\u2068\u05d3\u05e0\u05d9\u2069-7"),
         QStringLiteral("\u05d3-7")},
        {"an Arabic name", "\u0633\u0627\u0645\u064a", "12",
         QStringLiteral("\u2068\u0633\u0627\u0645\u064a\u2069") + "12", "12"},
        {"an override in a name", "Zed\u202e", "12", QStringLiteral("\u2068Zed\u2069") + "12", "Zd12"},
        {"an override in a score line", "Pirk", "\u202e41", QStringLiteral("Pirk\u206841\u2069"), "Pk41"},
        {"an isolate left open in a name", "Zed\u2067", "12", QStringLiteral("\u2068Zed\u2069") + "12", "Zd12"},
        {"a name in Latin letters", "Ren\u00e9", "-7", QStringLiteral("Ren\u00e9-7"), "R-7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowOnText w(Lines({"Ranking", "ronde 2", "Quib", "17", c.name, c.score, "", "einde"}));
        w->form.show();
        w->form.Button1->click();
        const QStringList memo = w->MemoLines();
        ASSERT_EQ(memo, (QStringList{"Quib17", c.shown}));
        EXPECT_TRUE(DrawnLeftToRight(memo[1], w->form.Memo1->font(), c.in_order));
    }
}

// The label of the latest ranking, written right to left, is set apart
// in the panel too; an ordinary one stays as it stands.
TEST(LongLines, ARightToLeftLabelIsSetApartInThePanel) {
    WindowOnText w(Lines({"Ranking", "\u05e1\u05d9\u05d1\u05d5\u05d1 3\u202e", "Quib", "17", "", "einde"}));
    EXPECT_EQ(w->form.Panel1->text(), QStringLiteral("Laatste ranking: \u2068\u05e1\u05d9\u05d1\u05d5\u05d1 3\u2069"));
}

TEST(HostileFiles, GiveAnErrorBoxAndAWindowThatWorks) {
    TempDir dir;
    const auto too_large = dir.Write("too-large.txt", Lines({"Ranking", "ronde 1", "Quib", "5"}));
    std::filesystem::resize_file(too_large, kMaxFileBytes + 1);
    struct Case {
        const char* what;
        std::filesystem::path file;
        QString error;
    };
    std::vector<Case> cases{{"a file over the bound", too_large, "File too large."}};
#ifndef _WIN32
    const auto fifo = dir.Fifo("fifo.txt");
    cases.push_back({"a FIFO nobody writes to", fifo, "Read timed out."});
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window w(c.file);
        EXPECT_EQ(w.messages.shown, (std::vector<Shown>{{Shown::Error, c.error}}));
        EXPECT_EQ(w.form.Panel1->text(), "Panel1");
        // The window works on what was read.
        w.form.Button1->click();
        if (c.file == too_large) {
            EXPECT_EQ(w.MemoLines().front(), "Quib5");
            w.form.Button2->click();
            EXPECT_EQ(w.MemoLines().front(), "Score: 5");
        } else {
            EXPECT_TRUE(w.MemoLines().isEmpty());
        }
    }
}

}  // namespace
}  // namespace puntwijzer::testing

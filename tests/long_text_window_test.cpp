// The window on files that no group writes: lines far too long for any
// control are cut short before they are shown, and files too large or too
// slow to read give an error box and a window that works all the same.
#include <QApplication>
#include <QTest>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "ranking/file_reader.h"
#include "window_fixture.h"

namespace puntwijzer::testing {
namespace {

const QString kEllipsis(QChar(0x2026));

// `count` times the character `c`.
QString Repeated(char c, int count) { return QString(count, QChar::fromLatin1(c)); }

TEST(LongLines, AreCutWhereTheyAreShown) {
    const std::string ten_megabytes(10'000'000, '7');
    const std::string long_label(1'000'000, 'l');
    const std::string long_name(1'000'000, 'n');
    const QString cut_label = QStringLiteral("Laatste ranking: ") + Repeated('l', 500) + kEllipsis;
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
         {{Shown::Error, "'" + Repeated('7', 500) + kEllipsis + "' is not a valid integer value."}}},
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
         {Repeated('n', 500) + kEllipsis, "Pirk17"},
         {}},
        // Cut after the 500th character, whichever line it falls in.
        {"a name line and its score cut together",
         Lines({"Ranking", "ronde 2", std::string(498, 'n'), "12345", "", "einde"}),
         [](ui::TForm1& form) { form.Button1->click(); },
         "Laatste ranking: ronde 2",
         {Repeated('n', 498) + "12" + kEllipsis},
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

// A name may hold a character that turns the text after it around (U+202E,
// pasted or planted): in the listing the name is set apart, so that its
// score still reads as it stands in the file.
TEST(LongLines, ADirectionControlInANameLeavesItsScoreInOrder) {
    WindowOnText w(Lines({"Ranking", "ronde 2", "Pirk", "17", "Zed\u202e", "12", "", "einde"}));
    w->form.show();
    w->form.Button1->click();
    const QStringList memo = w->MemoLines();
    ASSERT_EQ(memo, (QStringList{"Pirk17", QStringLiteral("\u2068Zed\u202e\u2069") + "12"}));

    // Drawn, the 1 stands left of the 2.
    QTextLayout layout(memo[1], w->form.Memo1->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<quint32> digits = QRawFont::fromFont(w->form.Memo1->font()).glyphIndexesForString("12");
    ASSERT_EQ(digits.size(), 2);
    qreal one = -1, two = -1;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i) {
            if (run.glyphIndexes()[i] == digits[0]) one = run.positions()[i].x();
            if (run.glyphIndexes()[i] == digits[1]) two = run.positions()[i].x();
        }
    }
    EXPECT_LT(one, two);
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
    const auto fifo = dir.path() / "fifo.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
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

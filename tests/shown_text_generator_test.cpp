// Text from the file, made from the classes of characters that have broken
// how it shows, put through every place of the window that shows it and
// through the checker: whatever the text, each name keeps one row, each
// tip and quote one line, the program's own words and numbers read in
// order, no character is cut apart, no character shows as structure, and
// the bounds hold.
//
// The test command runs it with a fixed seed; run it longer by hand with
//     window_tests --gtest_filter='ShownTextGenerator.*' --seed=N --count=FILES
#include <map>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>

#include "chart_point.h"
#include "check/ranking_check.h"
#include "generator_options.h"
#include "glyph_order.h"
#include "shown_tip.h"
#include "text/grapheme_clusters.h"
#include "text/shown_text.h"
#include "text/text_encoding.h"
#include "window_fixture.h"

namespace puntwijzer::testing {
namespace {

// Whether some font on this machine draws `c`. Qt shapes the characters
// after a letter of a script that no font covers, up to the next letter
// of another script, with no font at all: a score after such a label
// shows as empty boxes (seen on X, with no Devanagari font). That is the
// machine's fonts, not the text's order, so the texts made here hold
// letters that some font draws.
bool SomeFontDraws(char32_t c) {
    static std::map<char32_t, bool> known;
    const auto found = known.find(c);
    if (found != known.end()) return found->second;
    bool drawn = false;
    for (const QString& family : QFontDatabase::families()) {
        if (QRawFont::fromFont(QFont(family)).supportsCharacter(c)) {
            drawn = true;
            break;
        }
    }
    return known[c] = drawn;
}

// Characters by the classes that have caused faults, and the ones next to
// them. No digit 7, 8 or 9 and no colon: the scores use those, so that
// the program's own numbers can be told from the file's.
class TextMaker {
public:
    explicit TextMaker(std::uint64_t seed) : random_(seed) {}

    // A line of file text: a few pieces, now and then a long one.
    std::string Line() {
        std::u32string text;
        for (std::size_t n = 1 + Below(5); n > 0; --n) text += Piece();
        std::string bytes;
        for (const char32_t c : text) {
            if (c >= 0x110000) bytes += static_cast<char>(c - 0x110000);  // a byte that is no UTF-8
            else AppendUtf8(bytes, c);
        }
        return bytes;
    }

    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

private:
    char32_t Of(std::u32string_view from) { return from[Below(from.size())]; }

    // `text`, where some font draws each of its letters, marks and signs;
    // else nothing.
    static std::u32string Drawn(std::u32string text) {
        for (const char32_t c : text) {
            const bool format = c == U'\u200D' || c == U'\u200C' || (c >= 0x1F3FB && c <= 0x1F3FF);
            if (!format && c >= 0x80 && !SomeFontDraws(c)) return {};
        }
        return text;
    }

    std::u32string Piece() {
        static constexpr std::u32string_view kLetters = U"abceimnorstuwxzABEKQ";
        static constexpr std::u32string_view kDigits = U"0123456\u0660\u0661\u0662\u06F1\u06F4";
        static constexpr std::u32string_view kSigns = U"-+%$#,()[]!'\" <>&";
        static constexpr std::u32string_view kRightToLeft =
            U"\u05D0\u05D1\u05E9\u05DC\u05D5\u0627\u0628\u0639\u0631\u0644\u0645\u07CA";
        static constexpr std::u32string_view kDirection =
            U"\u200E\u200F\u061C\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069";
        static constexpr std::u32string_view kBreaks = U"\v\f\u0085\u2028\u2029\u001C\u001D\u001E\r";
        static constexpr std::u32string_view kMarkers = U"\uFDD0\uFDD1\uFDEF\uFFFE\uFFFF\uFFFC\u009C\uFFFD\U0001FFFF";
        static constexpr std::u32string_view kMarks = U"\u0301\u0302\u0308\u0327\u0345\u064E\u05C1\u093F\u0E33";
        static constexpr std::u32string_view kControls = U"\u0001\u0007\u0008\u000E\u001B\u007F\u0080\u009F\t";
        std::u32string piece;
        switch (Below(12)) {
        case 0:
        case 1:
            for (std::size_t n = 1 + Below(8); n > 0; --n) piece += Of(kLetters);
            break;
        case 2:  // right to left, with digits, signs and points
            for (std::size_t n = 1 + Below(8); n > 0; --n) {
                piece += Drawn({Below(3) == 0 ? Of(kDigits) : Below(3) == 0 ? Of(kSigns) : Of(kRightToLeft)});
            }
            break;
        case 3:  // direction controls and isolates, matched or not, nested
            for (std::size_t n = 1 + Below(4); n > 0; --n) piece += Of(kDirection) + std::u32string(1, Of(kLetters));
            break;
        case 4: piece += Of(kBreaks); break;
        case 5: piece += Of(kMarkers); break;
        case 6:  // a letter with marks, now and then more than any bound keeps
            piece += Of(kLetters);
            for (std::size_t n = Below(4) == 0 ? 30 + Below(80) : 1 + Below(3); n > 0; --n)
                piece += Drawn({Of(kMarks)});
            break;
        case 7: {  // emoji joined, flags, Indic conjuncts, jamo
            static const std::u32string kJoined[] = {U"\U0001F468\u200D\U0001F469\u200D\U0001F467",
                                                     U"\U0001F44D\U0001F3FD",
                                                     U"\U0001F1F3\U0001F1F1",
                                                     U"\u0915\u094D\u0937",
                                                     U"\u0915\u094D\u200D\u0937",
                                                     U"\u1100\u1161\u11A8"};
            piece += Drawn(kJoined[Below(std::size(kJoined))]);
            if (Below(4) == 0) piece = std::u32string(40 + Below(40), U'\u1100') + U"\u1161";
            break;
        }
        case 8: piece += Of(kControls); break;
        case 9:  // a byte that is no UTF-8: the file is read as Windows-1252
            if (Below(4) == 0) piece += static_cast<char32_t>(0x110000 + 0x80 + Below(0x80));
            break;
        case 10:  // long
            for (std::size_t n = 300 + Below(400); n > 0; --n) piece += Of(kLetters);
            break;
        default: piece += Of(kDigits); break;
        }
        return piece;
    }

    std::mt19937_64 random_;
};

bool HasStructure(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if (IsStructure(c)) return true;
    }
    return false;
}

// Whether `shown`, less a final "…", ends where a character ends in `full`
// (both UTF-8): the cut fell between two characters as a reader sees them.
bool CutBetweenCharacters(const std::string& full, std::string shown) {
    if (!shown.ends_with(kEllipsis)) return true;
    shown.resize(shown.size() - kEllipsis.size());
    if (!full.starts_with(shown)) return true;  // signs stand in it: no byte-for-byte prefix to test
    std::size_t end = 0;
    while (end < shown.size()) end = GraphemeClusterEnd(full, end);
    return end == shown.size();
}

struct MadeFile {
    std::string bytes;
    std::vector<std::string> labels;  // of each ranking, newest first
    std::vector<std::string> names;   // of the newest ranking, after Quib
    std::string bad_score;            // Pirk's newest score line
};

// Four rankings: Quib in each (scores 987, 978, 897, 879), the newest
// with made names and Pirk with a score line of made text.
MadeFile MakeFile(TextMaker& maker) {
    MadeFile made;
    const int scores[] = {987, 978, 897, 879};
    for (int k = 0; k < 4; ++k) {
        std::string label = maker.Line();
        // A label that reads as a name, "Ranking" or the end line is another file's fault.
        made.labels.push_back("x" + label);
        made.bytes += "Ranking\r\n" + made.labels.back() + "\r\nQuib\r\n" + std::to_string(scores[k]) + "\r\n";
        if (k == 0) {
            for (std::size_t n = 1 + maker.Below(4); n > 0; --n) {
                made.names.push_back("n" + std::to_string(n) + maker.Line());
                made.bytes += made.names.back() + "\r\n" + std::to_string(100 + n) + "\r\n";
            }
            made.bad_score = "q" + maker.Line();
            made.bytes += "Pirk\r\n" + made.bad_score + "\r\n";
        }
        made.bytes += "\r\n";
    }
    made.bytes += "einde\r\n";
    return made;
}

void CheckOneFile(TextMaker& maker, const std::string& what) {
    const MadeFile made = MakeFile(maker);
    WindowOnText w(made.bytes);
    auto& form = w->form;
    form.show();
    QApplication::processEvents();
    const TextEncoding encoding = w->ranking->Encoding();

    // The panel: one line, and the label cut between characters.
    const QString caption = form.Panel1->text();
    EXPECT_FALSE(HasStructure(caption)) << what;
    EXPECT_TRUE(CutBetweenCharacters(made.labels.front(), ShownText(made.labels.front(), encoding))) << what;
    EXPECT_LE(caption.toUcs4().size(), 17 + kShownCharacters + kMostJoinedCodePoints + 3) << what;

    // The listing: a row for each name line.
    form.Button1->click();
    const QTextDocument* listing = form.Memo1->document();
    EXPECT_EQ(listing->blockCount(), static_cast<int>(made.names.size()) + 2) << what;
    EXPECT_FALSE(HasStructure(form.Memo1->toPlainText().remove(u'\n'))) << what;
    for (QTextBlock block = listing->begin(); block.isValid(); block = block.next()) {
        EXPECT_LE(block.text().toUcs4().size(), 2 * (kShownCharacters + kMostJoinedCodePoints + 3)) << what;
    }

    // Quib: the report's own words and numbers in order, a legend row and a
    // one-line tip for each point, each tip ending in its score.
    form.Button2->click();
    QApplication::processEvents();
    const QStringList report = w->MemoLines();
    ASSERT_EQ(report.size(), 6) << what;
    EXPECT_EQ(report[0], "Score: 987") << what;
    EXPECT_TRUE(DrawnLeftToRight(report[0], form.Memo1->font(), QStringLiteral("S:987"))) << what;
    const QStringList legend = w->LegendTexts();
    EXPECT_EQ(legend.size(), 4) << what;
    for (const QString& row : legend) EXPECT_FALSE(HasStructure(row)) << what;
    const int scores[] = {879, 897, 978, 987};  // oldest first
    for (int x = 0; x < 4; ++x) {
        const QString score = QString::number(scores[x]);
        const ShownTip tip =
            TipShownAt(form.Chart1->view()->viewport(), PointInView(*form.Chart1, QPointF(x, scores[x])), score);
        EXPECT_FALSE(tip.text.contains(u'\n') || HasStructure(tip.text)) << what << ": " << tip.text.toStdString();
        EXPECT_TRUE(tip.text.endsWith(QStringLiteral(": ") + score)) << what << ": " << tip.text.toStdString();
        EXPECT_TRUE(tip.in_order) << what << ": " << tip.text.toStdString();
        const int screen_width = form.screen()->availableGeometry().width();
        EXPECT_LE(QFontMetrics(QToolTip::font()).horizontalAdvance(tip.text), screen_width) << what;
    }

    // Pirk: the error box's words in their order, the quote on its line.
    w->messages.shown.clear();
    form.Button3->click();
    ASSERT_EQ(w->messages.shown.size(), 1u) << what;
    const QString message = w->messages.shown.front().text;
    EXPECT_FALSE(HasStructure(message)) << what;
    EXPECT_TRUE(message.endsWith(QStringLiteral("' is not a valid integer value."))) << what;
    EXPECT_TRUE(PlainDocumentDrawnLeftToRight(message, QApplication::font(), QStringLiteral("dg."))) << what;

    // The checker: every finding one line, no structure in it.
    for (const Finding& finding : CheckRanking(*w->ranking)) {
        EXPECT_FALSE(HasStructure(QString::fromStdString(finding.text)) || finding.text.find('\n') != std::string::npos)
            << what << ": " << finding.text;
    }
}

TEST(ShownTextGenerator, EveryPlaceShowsFileTextOnItsLineInOrder) {
    const std::uint64_t seed = Generating().seed;
    const int count = Generating().count > 0 ? Generating().count : 25;
    TextMaker maker(seed);
    for (int n = 0; n < count; ++n) {
        CheckOneFile(maker, "seed " + std::to_string(seed) + ", file " + std::to_string(n));
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace puntwijzer::testing

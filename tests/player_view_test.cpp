// The player view: the six player buttons and the name field, what each
// lookup writes into the report, the chart and the message displays.
#include <functional>

#include <QTest>
#include <QtCharts/QValueAxis>

#include "case_name.h"
#include "window_fixture.h"

namespace puntwijzer::testing {
namespace {

const char* const kBefore = "(what the text box held before)";

// What a click leaves in the controls. An empty `report` means the text
// box kept what it held before.
struct Outcome {
    std::vector<Shown> shown;
    QStringList report;
    std::vector<Point> points;
    bool chart_visible;
};

struct LookupCase {
    const char* what;
    std::function<void(ui::TForm1&)> click;
    Outcome outcome;
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.what; }

// Clicks as the user does, with the mouse.
std::function<void(ui::TForm1&)> Press(QPushButton* ui::TForm1::*button) {
    return [button](ui::TForm1& form) { QTest::mouseClick(form.*button, Qt::LeftButton); };
}

// Types the name into the field over what it held, and clicks "->".
std::function<void(ui::TForm1&)> Type(const QString& name) {
    return [name](ui::TForm1& form) {
        form.Edit1->selectAll();
        if (name.isEmpty()) {
            QTest::keyClick(form.Edit1, Qt::Key_Delete);
        } else {
            QTest::keyClicks(form.Edit1, name);
        }
        QTest::mouseClick(form.Button8, Qt::LeftButton);
    };
}

// Types the name into the field over what it held, and presses `key` there.
std::function<void(ui::TForm1&)> TypeAndPress(const QString& name, Qt::Key key = Qt::Key_Return) {
    return [name, key](ui::TForm1& form) {
        form.Edit1->setFocus();
        form.Edit1->selectAll();
        if (name.isEmpty()) {
            QTest::keyClick(form.Edit1, Qt::Key_Delete);
        } else {
            QTest::keyClicks(form.Edit1, name);
        }
        QTest::keyClick(form.Edit1, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    };
}

// Gives the button the focus and presses `key` on it.
std::function<void(ui::TForm1&)> KeyOn(QPushButton* ui::TForm1::*button, Qt::Key key) {
    return [button, key](ui::TForm1& form) {
        (form.*button)->setFocus();
        QTest::keyClick(form.*button, key);
    };
}

QStringList Report(int score, int games, int highest, int lowest, const QString& position, int won) {
    return {QStringLiteral("Score: %1").arg(score),           QStringLiteral("Aantal potjes: %1").arg(games),
            QStringLiteral("Hoogste stand: %1").arg(highest), QStringLiteral("Laagste stand: %1").arg(lowest),
            QStringLiteral("Positie: ") + position,           QStringLiteral("Potten gewonnen: %1").arg(won)};
}

const std::vector<Shown> kNoMessage;
const std::vector<Shown> kNotFound{{Shown::Message, "Speler niet gevonden"}};

// The chart's scale: each axis's range, and the value axis's ticks.
std::vector<double> Scale(const Window& w) {
    std::vector<double> scale;
    for (QAbstractAxis* axis : w.form.Series1->attachedAxes()) {
        const auto* values = qobject_cast<const QValueAxis*>(axis);
        if (values == nullptr) continue;
        scale.insert(scale.end(), {values->min(), values->max(), values->tickAnchor(), values->tickInterval()});
    }
    return scale;
}

class Lookup : public ::testing::TestWithParam<LookupCase> {};

// players.txt: Quib 15, QUIB 14, Quib 12; Pirk 17, 11; Yorv newest 1000;
// Bexo newest 1200; Tamsel and VENNIK only behind the separators.
TEST_P(Lookup, LeavesTheControlsAsExpected) {
    const LookupCase& c = GetParam();
    Window w(PUNTWIJZER_FIXTURES "/players.txt");
    ASSERT_TRUE(w.messages.shown.empty());
    w.form.Memo1->setPlainText(kBefore);

    c.click(w.form);

    EXPECT_EQ(w.messages.shown, c.outcome.shown);
    EXPECT_EQ(w.MemoLines(), c.outcome.report.isEmpty() ? QStringList{kBefore} : c.outcome.report);
    EXPECT_EQ(w.Points(), c.outcome.points);
    EXPECT_EQ(w.ChartVisible(), c.outcome.chart_visible);
    QStringList legend;
    for (const Point& p : c.outcome.points) legend.append(QString::number(p.y));
    EXPECT_EQ(w.LegendTexts(), legend);

    // The same click again gives the same points, not twice as many.
    w.messages.shown.clear();
    c.click(w.form);
    EXPECT_EQ(w.messages.shown, c.outcome.shown);
    EXPECT_EQ(w.Points(), c.outcome.points);

    // After another player's chart, a lookup leaves only its own: the
    // points, the legend and the scale of a window that showed none before.
    // (A click that asks for a name looks nothing up.)
    if (c.outcome.shown == std::vector<Shown>{{Shown::Message, "Vul een naam in"}}) return;
    Window after(PUNTWIJZER_FIXTURES "/players.txt");
    QTest::mouseClick(after.form.Button3, Qt::LeftButton);
    ASSERT_EQ(after.Points().size(), 2u);
    c.click(after.form);
    EXPECT_EQ(after.Points(), c.outcome.points);
    EXPECT_EQ(after.LegendTexts(), legend);
    EXPECT_EQ(Scale(after), Scale(w));
}

using F = ui::TForm1;

INSTANTIATE_TEST_SUITE_P(
    Cases, Lookup,
    ::testing::Values(
        // The report counts QUIB; the chart takes only the lines spelled "Quib".
        LookupCase{
            "button Quib", Press(&F::Button2), {kNoMessage, Report(15, 3, 15, 12, "2", 2), {{0, 12}, {1, 15}}, true}},
        LookupCase{"typed name in mixed case",
                   Type("qUiB"),
                   {kNoMessage, Report(15, 3, 15, 12, "2", 2), {{0, 12}, {1, 14}, {2, 15}}, true}},
        LookupCase{
            "button Pirk", Press(&F::Button3), {kNoMessage, Report(17, 2, 17, 11, "1", 1), {{0, 11}, {1, 17}}, true}},
        LookupCase{"typed name with a blank before", Type(" quib"), {kNotFound, {}, {}, false}},
        LookupCase{"typed name with a blank after", Type("quib "), {kNotFound, {}, {}, false}},
        LookupCase{
            "the field's own text", Type("Andere speler"), {{{Shown::Message, "Vul een naam in"}}, {}, {}, false}},
        LookupCase{"the field's text in lowercase is a name", Type("andere speler"), {kNotFound, {}, {}, false}},
        LookupCase{"the field's text with a blank is a name", Type("Andere speler "), {kNotFound, {}, {}, false}},
        // The empty name matches the empty line 10, whose next line is empty too.
        LookupCase{"empty name", Type(""), {{{Shown::Error, "'' is not a valid integer value."}}, {}, {}, false}},
        // Shadow ranking: position 0 from a button, in words from the field.
        LookupCase{
            "button Tamsel, one score", Press(&F::Button6), {kNoMessage, Report(9, 1, 9, 9, "0", 0), {{0, 9}}, true}},
        LookupCase{
            "typed Tamsel", Type("Tamsel"), {kNoMessage, Report(9, 1, 9, 9, "in schaduwranking", 0), {{0, 9}}, true}},
        // VENNIK is spelled in capitals only: a report but no point, the chart stays hidden.
        LookupCase{"button Vennik", Press(&F::Button7), {kNoMessage, Report(6, 1, 6, 6, "0", 0), {}, false}},
        LookupCase{
            "typed vennik", Type("vennik"), {kNoMessage, Report(6, 1, 6, 6, "in schaduwranking", 0), {{0, 6}}, true}},
        // A newest score of exactly 1000 cannot be told from no score at all.
        LookupCase{"button Yorv, newest 1000", Press(&F::Button4), {kNotFound, {}, {}, false}},
        LookupCase{"typed Yorv, newest 1000", Type("yorv"), {kNotFound, {}, {}, false}},
        // Above 1000 the statistics see no series; the field shows nothing at all.
        LookupCase{"button Bexo, newest 1200",
                   Press(&F::Button5),
                   {kNoMessage, Report(1200, 0, -1000, 1000, "4", 0), {{0, 3}, {1, 1200}}, true}},
        LookupCase{"typed Bexo, newest 1200", Type("BEXO"), {kNoMessage, {}, {}, false}},
        LookupCase{"a name nobody has", Type("Zwerver"), {kNotFound, {}, {}, false}},
        // The keyboard does what the mouse does: Return or Enter in the name
        // field is "->", Return on a focused button presses it.
        LookupCase{"Return in the untouched field",
                   TypeAndPress("Andere speler"),
                   {{{Shown::Message, "Vul een naam in"}}, {}, {}, false}},
        LookupCase{"Return after a name nobody has", TypeAndPress("Zwerver"), {kNotFound, {}, {}, false}},
        LookupCase{"Return after the empty name",
                   TypeAndPress(""),
                   {{{Shown::Error, "'' is not a valid integer value."}}, {}, {}, false}},
        LookupCase{"Enter on the keypad after a name",
                   TypeAndPress("qUiB", Qt::Key_Enter),
                   {kNoMessage, Report(15, 3, 15, 12, "2", 2), {{0, 12}, {1, 14}, {2, 15}}, true}},
        LookupCase{"Return on the button Quib",
                   KeyOn(&F::Button2, Qt::Key_Return),
                   {kNoMessage, Report(15, 3, 15, 12, "2", 2), {{0, 12}, {1, 15}}, true}},
        LookupCase{"Return on the button Yorv", KeyOn(&F::Button4, Qt::Key_Return), {kNotFound, {}, {}, false}},
        LookupCase{"Space on the button Pirk",
                   KeyOn(&F::Button3, Qt::Key_Space),
                   {kNoMessage, Report(17, 2, 17, 11, "1", 1), {{0, 11}, {1, 17}}, true}}),
    puntwijzer::testing::CaseName());

TEST(PlayerView, AScoreThatIsNoNumberEndsTheClick) {
    WindowOnText w(Lines(
        {"Ranking", "ronde 2", "Pirk", "8", "Quib", " 1O\t", "", "", "Ranking", "ronde 1", "Quib", "4", "einde"}));
    w->form.Button3->click();  // Pirk: shown, with the chart
    const QStringList pirk = w->MemoLines();
    ASSERT_TRUE(w->ChartVisible());
    ASSERT_EQ(w->Points().size(), 1u);

    for (const auto& click : {Press(&F::Button2), Type("quib")}) {
        w->messages.shown.clear();
        click(w->form);
        EXPECT_EQ(w->messages.shown, (std::vector<Shown>{{Shown::Error, "'1O' is not a valid integer value."}}));
        EXPECT_EQ(w->MemoLines(), pirk);
        EXPECT_TRUE(w->Points().empty());
        EXPECT_TRUE(w->ChartVisible());
    }
    // The window carries on.
    w->form.Button3->click();
    EXPECT_EQ(w->Points().size(), 1u);
}

TEST(PlayerView, ChartHiddenByTheListingAndShownAgain) {
    Window w(PUNTWIJZER_FIXTURES "/players.txt");
    w.form.Button2->click();
    ASSERT_TRUE(w.ChartVisible());
    w.form.Button1->click();
    ASSERT_FALSE(w.ChartVisible());

    // A lookup that plots nothing leaves it hidden ...
    w.form.Button7->click();
    EXPECT_EQ(w.MemoLines().front(), "Score: 6");
    EXPECT_FALSE(w.ChartVisible());
    // ... one that plots a value shows it again.
    w.form.Button6->click();
    EXPECT_TRUE(w.ChartVisible());
    EXPECT_EQ(w.Points(), (std::vector<Point>{{0, 9}}));

    // A player who is not found empties the series and leaves the chart shown.
    w.form.Button4->click();
    EXPECT_TRUE(w.Points().empty());
    EXPECT_TRUE(w.ChartVisible());
}

// A typed name is matched in the file's own encoding; only A to Z fold.
TEST(PlayerView, TypedNamesInAWindows1252File) {
    WindowOnText w(Lines({"Ranking", "ronde 1", "Ren\xe9", "7", "\xc9MILE", "5", "einde"}));
    const struct {
        const char* typed;  // UTF-8
        const char* score;  // the report's first line, or none: not found
    } cases[] = {
        {"REN\u00c9", nullptr},  // \u00c9 does not fold to \u00e9
        {"ren\u00e9", "Score: 7"},
        {"\u00c9mile", "Score: 5"},
        {"\u0141ukasz", nullptr},  // Windows-1252 has no \u0141: no line can hold it
    };
    for (const auto& c : cases) {
        w->messages.shown.clear();
        w->form.Edit1->setText(QString::fromUtf8(c.typed));
        w->form.Button8->click();
        if (c.score == nullptr) {
            EXPECT_EQ(w->messages.shown, kNotFound) << c.typed;
        } else {
            EXPECT_TRUE(w->messages.shown.empty()) << c.typed;
            EXPECT_EQ(w->MemoLines().front(), c.score) << c.typed;
        }
    }
}

}  // namespace
}  // namespace puntwijzer::testing

// Tooltips over text from the ranking file: the characters themselves,
// whatever they are, and never wider than the screen.
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include "chart_point.h"
#include "glyph_order.h"
#include "shown_tip.h"
#include "ui/plain_tooltip.h"
#include "window_fixture.h"

namespace puntwijzer::testing {
namespace {

TEST(Tooltips, ShowTheFileTextAsItsCharacters) {
    const QString texts[] = {
        QStringLiteral("<b>vet</b>: 40"),
        QStringLiteral("ronde 12 <img src=\"/dev/zero\">: 40"),
        QStringLiteral("<img width=20000 height=20000>"),
        QStringLiteral("&amp; &lt; &#65;"),
        QStringLiteral("<qt>ronde</qt>"),
        QStringLiteral("twee  spaties"),
    };
    for (const QString& text : texts) {
        EXPECT_EQ(ShownMarkup(ui::PlainToolTipText(text, QToolTip::font(), 10000, Qt::ElideMiddle)), text);
    }
}

TEST(Tooltips, ALongTipFitsItsWidthAndKeepsTheScore) {
    const struct {
        QString tip;
        int width;
        bool too_wide_anywhere;  // wider than `width` in every platform's fonts
    } cases[] = {
        {QString(600, u'l') + QStringLiteral(": 37"), 1256, true},
        // A label that ends in one character of 67 code points (66 leading
        // jamo and a vowel), as the generator of file text made one: Qt
        // alone shortened it to "x3sׁ…37" on Linux; Wine's fonts fit it whole.
        {QStringLiteral("x3s\u05C1") + QString(66, QChar(0x1100)) + QChar(0x1161) + QStringLiteral(": 37"), 776, false},
    };
    for (const auto& c : cases) {
        const QString shown = ShownMarkup(ui::PlainToolTipText(c.tip, QToolTip::font(), c.width, Qt::ElideMiddle));
        EXPECT_LE(QFontMetrics(QToolTip::font()).horizontalAdvance(shown), c.width);
        EXPECT_TRUE(shown.endsWith(QStringLiteral(": 37"))) << shown.toStdString();
        if (c.too_wide_anywhere) {
            EXPECT_TRUE(shown.contains(u'\u2026')) << shown.toStdString();
        }
    }
}

// A tooltip as it is shown: its text, and whether the characters
// `in_order` stand left to right in it as the tip's own label lays out its
// markup in its own font.
TEST(Tooltips, TheWindowShowsMarkupInTheFileLiterally) {
    const std::string label = "ronde 12 <img src=\"background.jpg\"> &amp; <b>vet</b>";
    WindowOnText w(Lines({"Ranking", label + std::string(200, '.'), "Quib", "40", "", "einde"}));
    w->form.show();
    QTest::mouseClick(w->form.Button2, Qt::LeftButton);
    QApplication::processEvents();

    const QString chart_tip = TipAt(w->form.Chart1->view()->viewport(), PointInView(*w->form.Chart1, QPointF(0, 40)));
    EXPECT_TRUE(chart_tip.startsWith(QString::fromStdString(label))) << chart_tip.toStdString();
    EXPECT_TRUE(chart_tip.endsWith(QStringLiteral(": 40"))) << chart_tip.toStdString();

    const QString panel_tip = TipAt(w->form.Panel1, w->form.Panel1->rect().center());
    EXPECT_TRUE(panel_tip.startsWith(QStringLiteral("Laatste ranking: ") + QString::fromStdString(label)))
        << panel_tip.toStdString();
    const int screen_width = w->form.screen()->availableGeometry().width();
    EXPECT_LE(QFontMetrics(QToolTip::font()).horizontalAdvance(panel_tip), screen_width);
}

// A label holding a character that a text document takes for structure (a
// line or paragraph break, Qt's frame markers, an object's place) keeps
// its tips on one line: the character shows as its sign.
TEST(Tooltips, AStructureCharacterInTheLabelKeepsTheTipOnOneLine) {
    for (const char* structure : {"\u2029", "\u2028", "\uFDD0", "\uFDD1", "\uFFFC", "\u009C", "\u0085"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(structure)));
        WindowOnText w(Lines({"Ranking", std::string("ronde") + structure + "elf", "Quib", "40", "", "einde"}));
        w->form.show();
        QTest::mouseClick(w->form.Button2, Qt::LeftButton);
        QApplication::processEvents();
        const QString chart_tip =
            TipAt(w->form.Chart1->view()->viewport(), PointInView(*w->form.Chart1, QPointF(0, 40)));
        const QString panel_tip = TipAt(w->form.Panel1, w->form.Panel1->rect().center());
        for (const QString& tip : {chart_tip, panel_tip}) {
            EXPECT_FALSE(tip.contains(u'\n')) << tip.toStdString();
            EXPECT_TRUE(tip.contains(u"ronde") && tip.contains(u"elf")) << tip.toStdString();
        }
        EXPECT_TRUE(chart_tip.endsWith(QStringLiteral("elf: 40"))) << chart_tip.toStdString();
    }
}

// Gliding from one point to the next, the tip opens anew by the point it
// names: a platform that places a popup only as it opens (Wayland) would
// otherwise leave the tip by the first point.
TEST(Tooltips, TheTipFollowsThePointer) {
    WindowOnText w(
        Lines({"Ranking", "ronde 2", "Quib", "46", "", "", "Ranking", "ronde 1", "Quib", "12", "", "einde"}));
    w->form.show();
    QTest::mouseClick(w->form.Button2, Qt::LeftButton);
    QApplication::processEvents();
    QWidget* const viewport = w->form.Chart1->view()->viewport();
    const auto rest_on = [&](QPointF value) {
        const QPoint at = PointInView(*w->form.Chart1, value);
        QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &help);
        return viewport->mapToGlobal(at);
    };
    rest_on(QPointF(1, 46));
    const QPointer<const QLabel> first = TipLabel();
    ASSERT_FALSE(first.isNull());
    const QPoint second_point = rest_on(QPointF(0, 12));
    const QLabel* const second = TipLabel();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first.isNull() || !first->isVisible()) << "the first tip is still open";
    EXPECT_EQ(ShownMarkup(second->text()), QStringLiteral("ronde 1: 12"));
    EXPECT_LT((second->geometry().topLeft() - second_point).manhattanLength(), 64)
        << "the tip does not stand by the point it names";
    QToolTip::hideText();
}

// A label written right to left, or holding a character that turns text
// around, is set apart from the score after it, and the tip's line runs
// left to right: the score reads as the number it is, as the tip shows it.
TEST(Tooltips, ARightToLeftLabelLeavesTheScoreInOrder) {
    const struct {
        const char* what;
        std::string label;
        int score;
        QString tip;
        QString in_order;  // characters that must be drawn left to right
    } cases[] = {
        {"an override at the end of a label", "ronde 12\u202e", 46, QStringLiteral("\u2068ronde 12\u2069: 46"), "o:46"},
        // Turned around, the tip would read "7- :3" and the label: the colon
        // stands right of the score, the minus after it. (A tooltip font may
        // lack Hebrew and Arabic.)
        {"a Hebrew label", "\u05e1\u05d9\u05d1\u05d5\u05d1 3", -7,
         QStringLiteral("\u2068\u05e1\u05d9\u05d1\u05d5\u05d1 3\u2069: -7"), ":-7"},
        {"an Arabic label", "\u062c\u0648\u0644\u0629 2", -12,
         QStringLiteral("\u2068\u062c\u0648\u0644\u0629 2\u2069: -12"), ":-12"},
        {"a Hebrew label before a positive score", "\u05e1\u05d9\u05d1\u05d5\u05d1 12", 46,
         QStringLiteral("\u2068\u05e1\u05d9\u05d1\u05d5\u05d1 12\u2069: 46"), ":46"},
        {"right to left further on", "ronde \u05e1 3", -7, QStringLiteral("\u2068ronde \u05e1 3\u2069: -7"), "o:-7"},
        {"an ordinary label", "ronde 12", 46, QStringLiteral("ronde 12: 46"), "o:46"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowOnText w(Lines({"Ranking", c.label, "Quib", std::to_string(c.score), "", "einde"}));
        w->form.show();
        QTest::mouseClick(w->form.Button2, Qt::LeftButton);
        QApplication::processEvents();
        const ShownTip tip = TipShownAt(w->form.Chart1->view()->viewport(),
                                        PointInView(*w->form.Chart1, QPointF(0, c.score)), c.in_order);
        EXPECT_EQ(tip.text, c.tip);
        EXPECT_TRUE(tip.in_order) << tip.text.toStdString();
    }
}

}  // namespace
}  // namespace puntwijzer::testing

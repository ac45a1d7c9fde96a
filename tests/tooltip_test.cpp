// Tooltips over text from the ranking file: the characters themselves,
// whatever they are, and never wider than the screen.
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include "chart_point.h"
#include "glyph_order.h"
#include "ui/plain_tooltip.h"
#include "window_fixture.h"

namespace puntwijzer::testing {
namespace {

// What a tooltip made of `markup` shows, as text. An image or any other
// object the markup brought in would show as U+FFFC.
QString Shown(const QString& markup) {
    QTextDocument document;
    document.setHtml(markup);
    return document.toPlainText();
}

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
        EXPECT_EQ(Shown(ui::PlainToolTipText(text, QToolTip::font(), 10000, Qt::ElideMiddle)), text);
    }
}

TEST(Tooltips, ALongTipFitsItsWidthAndKeepsTheScore) {
    const QString tip = QString(600, u'l') + QStringLiteral(": 37");
    const int width = 1256;
    const QString shown = Shown(ui::PlainToolTipText(tip, QToolTip::font(), width, Qt::ElideMiddle));
    EXPECT_LE(QFontMetrics(QToolTip::font()).horizontalAdvance(shown), width);
    EXPECT_TRUE(shown.endsWith(QStringLiteral(": 37"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u'\u2026'));
}

// Rests the mouse on `widget` at `at` and returns what the tooltip shows.
QString TipAt(QWidget* widget, QPoint at) {
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    const QString shown = QToolTip::isVisible() ? Shown(QToolTip::text()) : QString();
    QToolTip::hideText();
    return shown;
}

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

// A label written right to left, or holding a character that turns text
// around, is set apart from the score after it: the score reads as the
// number it is.
TEST(Tooltips, ARightToLeftLabelLeavesTheScoreInOrder) {
    const struct {
        const char* what;
        std::string label;
        QString tip;
        QString in_order;  // characters that must be drawn left to right
    } cases[] = {
        {"an override at the end of a label", "ronde 12\u202e", QStringLiteral("\u2068ronde 12\u2069: 46"), "o:46"},
        // Turned around, the tip would read "46 :3" and the label: the colon
        // stands right of the score. (A tooltip font may lack Hebrew.)
        {"a Hebrew label", "\u05e1\u05d9\u05d1\u05d5\u05d1 3",
         QStringLiteral("\u2068\u05e1\u05d9\u05d1\u05d5\u05d1 3\u2069: 46"), ":46"},
        {"an ordinary label", "ronde 12", QStringLiteral("ronde 12: 46"), "o:46"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowOnText w(Lines({"Ranking", c.label, "Quib", "46", "", "einde"}));
        w->form.show();
        QTest::mouseClick(w->form.Button2, Qt::LeftButton);
        QApplication::processEvents();
        const QString tip = TipAt(w->form.Chart1->view()->viewport(), PointInView(*w->form.Chart1, QPointF(0, 46)));
        EXPECT_EQ(tip, c.tip);
        EXPECT_TRUE(DrawnLeftToRight(tip, QToolTip::font(), c.in_order)) << tip.toStdString();
    }
}

}  // namespace
}  // namespace puntwijzer::testing

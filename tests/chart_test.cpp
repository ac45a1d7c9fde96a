// The score chart as it is drawn: the left axis's labels, the marker of a
// lone or newest point, the legend's scrolling, the tooltips of the points;
// and the latest ranking's label when it is too long for its panel.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>

#include "case_name.h"
#include "chart_point.h"
#include "ui/value_row_delegate.h"
#include "window_fixture.h"

namespace puntwijzer::testing {
namespace {

// A shown window on a file where Quib has `scores`, newest first, after
// clicking Quib's button.
class ChartOf {
public:
    explicit ChartOf(const std::vector<std::string>& scores) : window_(FileWith(scores)) {
        window_->form.show();
        QTest::mouseClick(window_->form.Button2, Qt::LeftButton);
        QApplication::processEvents();
    }
    Window* operator->() { return &*window_; }
    ui::ChartPanel& chart() { return *window_->form.Chart1; }

private:
    static std::string FileWith(const std::vector<std::string>& scores) {
        std::vector<std::string> lines{"Ranking", "ronde"};
        for (const auto& s : scores) lines.insert(lines.end(), {"Quib", s});
        lines.insert(lines.end(), {"", "einde"});
        return Lines(lines);
    }
    WindowOnText window_;
};

// The labels of the left axis as the scene draws them: value, and the
// height of its middle in the chart's coordinates.
std::map<long long, double> AxisLabels(ui::ChartPanel& chart) {
    std::map<long long, double> labels;
    const QRectF plot = chart.chart()->plotArea();
    for (QGraphicsItem* item : chart.view()->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text == nullptr || !text->isVisible()) continue;
        const QRectF box = text->mapRectToScene(text->boundingRect());
        if (box.right() > plot.left() + 1) continue;  // only the left axis's labels
        const QString label = text->toPlainText();
        if (label.trimmed().isEmpty()) continue;  // the title's empty line
        bool whole = false;
        const long long value = label.toLongLong(&whole);
        EXPECT_TRUE(whole) << "label " << label.toStdString();
        EXPECT_FALSE(labels.contains(value)) << "label " << value << " twice";
        labels[value] = chart.chart()->mapFromScene(box.center()).y();
    }
    return labels;
}

struct AxisCase {
    const char* what;
    std::vector<std::string> scores;  // newest first
};

void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.what; }

class Axis : public ::testing::TestWithParam<AxisCase> {};

TEST_P(Axis, LabelsAreDistinctWholeNumbersEachAtItsHeight) {
    ChartOf chart(GetParam().scores);
    const std::map<long long, double> labels = AxisLabels(chart.chart());
    ASSERT_GE(labels.size(), 3u);
    // A handful, and no more than fit one above the other.
    const int label_height = QFontMetrics(chart.chart().chart()->axes(Qt::Vertical).front()->labelsFont()).height();
    EXPECT_LE(labels.size(), 6u);
    EXPECT_LE(static_cast<double>(labels.size() * label_height), chart.chart().chart()->plotArea().height());

    long long lowest = std::numeric_limits<long long>::max(), highest = std::numeric_limits<long long>::min();
    for (const auto& s : GetParam().scores) {
        lowest = std::min(lowest, std::stoll(s));
        highest = std::max(highest, std::stoll(s));
    }
    EXPECT_LE(labels.begin()->first, lowest);
    EXPECT_GE(labels.rbegin()->first, highest);

    const long long step = std::next(labels.begin())->first - labels.begin()->first;
    auto previous = labels.end();
    for (auto it = labels.begin(); it != labels.end(); ++it) {
        // Each label stands at the height of its value on the plot.
        const double height = chart.chart().chart()->mapToPosition(QPointF(0, static_cast<double>(it->first))).y();
        EXPECT_NEAR(it->second, height, 2.0) << "label " << it->first;
        if (previous != labels.end()) {
            EXPECT_EQ(it->first - previous->first, step) << "evenly spaced at " << it->first;
            EXPECT_LT(it->second, previous->second) << "upward at " << it->first;
        }
        previous = it;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Axis,
    ::testing::Values(AxisCase{"one value", {"9"}}, AxisCase{"all values equal", {"7", "7", "7"}},
                      AxisCase{"a range of one", {"15", "14"}}, AxisCase{"negative values", {"-3", "-17", "-40"}},
                      AxisCase{"across zero", {"12", "-5", "0"}}, AxisCase{"a wide range", {"999", "-999", "0"}},
                      AxisCase{"the extremes of a score line", {"2147483647", "-2147483648"}},
                      AxisCase{"the highest alone", {"2147483647"}}, AxisCase{"the lowest alone", {"-2147483648"}}),
    CaseName());

int CountPixels(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

TEST(Chart, ALoneScoreIsDrawn) {
    ChartOf chart({"9"});
    const QImage image = chart.chart().view()->grab().toImage();
    EXPECT_GE(CountPixels(image, ui::kChartLine), 20);
}

TEST(Chart, TheNewestPointHasAMarkerAndNoOtherHas) {
    ChartOf chart({"5", "5", "5"});
    // A flat line is one pixel high; the marker makes a round spot at its end.
    const QImage image = chart.chart().view()->grab().toImage();
    EXPECT_EQ(image.pixelColor(PointInView(chart.chart(), QPointF(2, 5), QPointF(0, -3))), ui::kChartLine);
    EXPECT_NE(image.pixelColor(PointInView(chart.chart(), QPointF(1, 5), QPointF(0, -3))), ui::kChartLine);
}

std::vector<std::string> FortyScores() {
    std::vector<std::string> scores;
    for (int k = 0; k < 40; ++k) scores.push_back(std::to_string(300 - k * 3));
    return scores;
}

TEST(Legend, ScrollsToTheNewestValueInWholeRows) {
    ChartOf chart(FortyScores());
    ui::ValueLegend& legend = *chart.chart().legend();
    const QAbstractItemModel& rows = legend.list();
    const auto row_rect = [&](int i) { return legend.visualRect(rows.index(i, 0)); };
    ASSERT_EQ(rows.rowCount(), 40);
    EXPECT_EQ(rows.index(0, 0).data().toString(), "183");  // oldest first, as plotted
    EXPECT_EQ(rows.index(39, 0).data().toString(), "300");
    const QRect viewport = legend.viewport()->rect();
    EXPECT_TRUE(viewport.contains(row_rect(39))) << "the newest row is in view";
    EXPECT_FALSE(viewport.contains(row_rect(0)));
    const int row = legend.sizeHintForRow(0);
    EXPECT_EQ(viewport.height() % row, 0) << "whole rows only";
    // Every row in view is whole.
    for (int i = 0; i < rows.rowCount(); ++i) {
        if (row_rect(i).intersects(viewport)) {
            EXPECT_TRUE(viewport.contains(row_rect(i))) << "row " << i;
        }
    }

    // The next lookup shows its own newest value too.
    QTest::mouseClick(chart->form.Button2, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(viewport.contains(row_rect(rows.rowCount() - 1)));
}

// The legend draws its rows itself, from text it lays out once for each
// value; they must come out exactly as the list's own style draws them,
// negative and long values too, after values have changed.
TEST(Legend, RowsLookAsTheStyleDrawsThem) {
    ChartOf chart({"7", "-12", "2147483647", "0", "-2147483648", "30"});
    ui::ValueLegend& legend = *chart.chart().legend();
    QTest::mouseClick(chart->form.Button2, Qt::LeftButton);
    QApplication::processEvents();
    const QImage drawn = legend.grab().toImage();
    QAbstractItemDelegate* own = legend.itemDelegate();
    ASSERT_NE(qobject_cast<ui::ValueRowDelegate*>(own), nullptr);
    QStyledItemDelegate style_drawn;
    legend.setItemDelegate(&style_drawn);
    const QImage expected = legend.grab().toImage();
    legend.setItemDelegate(own);
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn, expected);
    // The rows hold text at all: a row differs from the legend's background.
    const QColor background = expected.pixelColor(expected.width() - 1, expected.height() - 1);
    bool text = false;
    for (int x = 0; x < expected.width() && !text; ++x)
        text = expected.pixelColor(x, legend.sizeHintForRow(0) / 2) != background;
    EXPECT_TRUE(text);
}

// The point under the mouse names the ranking it stands in, by its label
// where the ranking has one, and otherwise by its place among the points.
TEST(Chart, APointTellsItsRankingAndScore) {
    const std::string long_label(600, 'l');
    const struct {
        const char* what;
        std::string file;                               // Quib's points, after a click on Quib
        std::vector<std::pair<int, std::string>> tips;  // point (oldest 0) and its tooltip
    } cases[] = {
        {"the example file: every ranking has its label",
         "",
         {{11, "ronde 12: 40"}, {10, "ronde 11: 37"}, {0, "ronde 1: 4"}}},
        {"rankings separated by empty lines only",
         Lines({"Ranking", "ronde 3", "Quib", "5", "", "", "Quib", "4", "", "", "Quib", "3", "", "einde"}),
         {{2, "ronde 3: 5"}, {1, "Ranking 2 van 3: 4"}, {0, "Ranking 1 van 3: 3"}}},
        {"an empty label line",
         Lines({"Ranking", "", "Quib", "5", "", "", "Ranking", "ronde 1", "Quib", "4", "", "einde"}),
         {{1, "Ranking 2 van 2: 5"}, {0, "ronde 1: 4"}}},
        {"a long label",
         Lines({"Ranking", long_label, "Quib", "5", "", "einde"}),
         {{0, std::string(500, 'l') + "\u2026: 5"}}},
        {"a Windows-1252 label",
         Lines({"Ranking", "ronde \xe9\xe9n", "Quib", "5", "", "einde"}),
         {{0, "ronde \u00e9\u00e9n: 5"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Window w(c.file.empty() ? std::filesystem::path(PUNTWIJZER_EXAMPLES "/ranking.txt")
                                : dir.Write("ranking.txt", c.file));
        w.form.show();
        QTest::mouseClick(w.form.Button2, Qt::LeftButton);
        QApplication::processEvents();
        ui::ChartPanel& panel = *w.form.Chart1;
        const std::vector<Point> points = w.Points();
        for (const auto& [index, tip] : c.tips) {
            ASSERT_LT(static_cast<std::size_t>(index), points.size());
            const QPointF value(points[index].x, points[index].y);
            EXPECT_EQ(panel.ToolTipAt(PointInView(panel, value)), QString::fromStdString(tip)) << "point " << index;
        }
    }
}

// The tooltip is found within a few pixels of a point, and not far from it.
TEST(Chart, ATooltipOnlyNearAPoint) {
    ChartOf chart(FortyScores());
    ui::ChartPanel& panel = chart.chart();
    const auto at = [&](double x, double y) { return PointInView(panel, QPointF(x, y)); };
    // Point 12 of 40 is the 12th oldest: x 11, the 29th line of the file.
    EXPECT_EQ(panel.ToolTipAt(at(11, 300 - 28 * 3)), "ronde: 216");
    EXPECT_EQ(panel.ToolTipAt(at(11, 300 - 28 * 3) + QPoint(3, 3)), "ronde: 216");
    EXPECT_EQ(panel.ToolTipAt(at(11, 300)), "") << "far above the line";
}

TEST(Panel1, ALongLabelIsShortenedInsideItsFrame) {
    const std::string label = "ronde 12 van het voorjaarsseizoen, gespeeld bij Tamsel thuis";
    WindowOnText w(Lines({"Ranking", label, "einde"}));
    w->form.show();
    QApplication::processEvents();
    ui::CaptionPanel& panel = *w->form.Panel1;
    const QString whole = QStringLiteral("Laatste ranking: ") + QString::fromStdString(label);
    EXPECT_EQ(panel.text(), whole);
    const QString drawn = panel.DrawnText();
    EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
    EXPECT_LE(panel.fontMetrics().horizontalAdvance(drawn), panel.contentsRect().width());

    // No text over the sunken frame.
    const QImage image = panel.grab().toImage();
    const QRect inside = panel.contentsRect();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!inside.contains(x, y)) {
                ASSERT_NE(image.pixelColor(x, y), ui::kText) << x << ", " << y;
            }
        }
    }
    EXPECT_GE(CountPixels(image, ui::kText), 50);

    // A label that fits is drawn whole.
    WindowOnText short_label(Lines({"Ranking", "ronde 2", "einde"}));
    EXPECT_EQ(short_label->form.Panel1->DrawnText(), "Laatste ranking: ronde 2");
}

}  // namespace
}  // namespace puntwijzer::testing

// One click of a player button on a full store where the player has 1000
// scores, beside the bare query of the ranking library and a bare chart
// view's replace and repaint (the floor), in the same run.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <QApplication>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <benchmark/benchmark.h>

#include "app/application_setup.h"
#include "ranking/player_report.h"
#include "ranking/ranking.h"
#include "ui/U_Puntwijzer.h"

namespace {

class SilentMessages : public puntwijzer::ui::MessageDisplay {
public:
    void ShowMessage(const QString&) override {}
    void ShowError(const QString&) override {}
};

// 5001 lines: "Quib" with 1000 scores among other players, then the end line.
std::filesystem::path RankingFile() {
    const auto file = std::filesystem::temp_directory_path() / "puntwijzer-click-bench.txt";
    std::ofstream out(file, std::ios::binary);
    out << "Ranking\r\nronde 1000\r\n";
    int line = 2;
    for (int round = 0; round < 1000; ++round, line += 2) out << "Quib\r\n" << (round * 37) % 900 << "\r\n";
    for (; line < 5000; line += 2) out << "Pirk\r\n" << line % 500 << "\r\n";
    out << "einde\r\n";
    return file;
}

struct Fixture {
    Fixture() : form(*ranking, messages, RankingFile()) { form.show(); }
    std::unique_ptr<puntwijzer::Ranking> ranking = std::make_unique<puntwijzer::Ranking>();
    SilentMessages messages;
    puntwijzer::ui::TForm1 form;
};

// Made after the application object and gone before it.
std::unique_ptr<Fixture> fixture;

Fixture& Window() { return *fixture; }

void BareQuery(benchmark::State& state) {
    auto& ranking = *Window().ranking;
    for (auto _ : state) {
        auto report = puntwijzer::FixedPlayerReport(ranking, puntwijzer::kFixedPlayers[0]);
        benchmark::DoNotOptimize(report.history.data());
    }
}
BENCHMARK(BareQuery)->Unit(benchmark::kMicrosecond);

// The click handler: emptying the chart, the query, the report, the points.
void Click(benchmark::State& state) {
    auto& form = Window().form;
    for (auto _ : state) form.Button2->click();
    if (form.Series1->count() != 1000) state.SkipWithError("the chart does not hold 1000 points");
}
BENCHMARK(Click)->Unit(benchmark::kMicrosecond);

// The click and the repaint of the window it causes.
void ClickAndPaint(benchmark::State& state) {
    auto& form = Window().form;
    for (auto _ : state) {
        form.Button2->click();
        form.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(ClickAndPaint)->Unit(benchmark::kMicrosecond);

// Players in turn, Pirk and then Quib, as a user goes through them: each
// click changes what the chart shows.
void ClickAndPaintAlternating(benchmark::State& state) {
    auto& form = Window().form;
    bool quib = false;
    for (auto _ : state) {
        (quib ? form.Button2 : form.Button3)->click();
        form.repaint();
        QApplication::processEvents();
        quib = !quib;
    }
}
BENCHMARK(ClickAndPaintAlternating)->Unit(benchmark::kMicrosecond);

// The floor of a click: a bare chart view of the chart's size whose 1000
// points are replaced by another 1000 and repainted.
void FloorReplaceAndRepaint(benchmark::State& state) {
    QChart* chart = new QChart();
    auto* series = new QLineSeries(chart);
    chart->addSeries(series);
    chart->createDefaultAxes();
    chart->axes(Qt::Horizontal).front()->setRange(0, 999);
    chart->axes(Qt::Vertical).front()->setRange(0, 900);
    chart->legend()->hide();
    QChartView view(chart);
    view.resize(400, 241);
    view.show();
    QList<QPointF> points[2];
    for (int i = 0; i < 1000; ++i) {
        points[0].append(QPointF(i, (i * 37) % 900));
        points[1].append(QPointF(i, (i * 53) % 900));
    }
    std::size_t which = 0;
    for (auto _ : state) {
        series->replace(points[which]);
        view.repaint();
        QApplication::processEvents();
        which = 1 - which;
    }
}
BENCHMARK(FloorReplaceAndRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    puntwijzer::app::SetUpApplication();
    benchmark::Initialize(&argc, argv);
    fixture = std::make_unique<Fixture>();
    benchmark::RunSpecifiedBenchmarks();
    fixture.reset();
    benchmark::Shutdown();
    return 0;
}

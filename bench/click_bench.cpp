// A click of a player button, players in turn, on a full store where each
// has 10, 100 or 1000 scores, beside the bare query of the ranking library
// and a bare chart view's replace and repaint of as many points (the
// floor), in the same run.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

// 5001 lines: "Quib" and "Pirk" with `points` scores each, other players'
// lines after them, then the end line.
std::filesystem::path RankingFile(int points) {
    const auto file =
        std::filesystem::temp_directory_path() / ("puntwijzer-click-bench-" + std::to_string(points) + ".txt");
    std::ofstream out(file, std::ios::binary);
    out << "Ranking\r\nronde " << points << "\r\n";
    int line = 2;
    for (int round = 0; round < points; ++round, line += 4) {
        out << "Quib\r\n" << (round * 37) % 900 << "\r\nPirk\r\n" << (round * 53) % 700 << "\r\n";
    }
    for (; line < 5000; line += 2) out << "Zelm\r\n" << line % 500 << "\r\n";
    out << "einde\r\n";
    return file;
}

struct Fixture {
    explicit Fixture(int points) : form(*ranking, messages, RankingFile(points)) { form.show(); }
    std::unique_ptr<puntwijzer::Ranking> ranking = std::make_unique<puntwijzer::Ranking>();
    SilentMessages messages;
    puntwijzer::ui::TForm1 form;
};

// A window for each number of points, made after the application object
// and gone before it.
std::map<int, std::unique_ptr<Fixture>> windows;

Fixture& Window(const benchmark::State& state) {
    auto& window = windows[static_cast<int>(state.range(0))];
    if (!window) window = std::make_unique<Fixture>(static_cast<int>(state.range(0)));
    return *window;
}

void BareQuery(benchmark::State& state) {
    auto& ranking = *Window(state).ranking;
    for (auto _ : state) {
        auto report = puntwijzer::FixedPlayerReport(ranking, puntwijzer::kFixedPlayers[0]);
        benchmark::DoNotOptimize(report.history.data());
    }
}
BENCHMARK(BareQuery)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Players in turn, Pirk and then Quib, as a user goes through them: each
// click changes what the chart shows, and the window is repainted.
void ClickAndPaint(benchmark::State& state) {
    auto& form = Window(state).form;
    bool quib = false;
    for (auto _ : state) {
        (quib ? form.Button2 : form.Button3)->click();
        form.repaint();
        QApplication::processEvents();
        quib = !quib;
    }
    if (form.Series1->count() != state.range(0)) state.SkipWithError("the chart does not hold every point");
}
BENCHMARK(ClickAndPaint)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The floor of a click: a bare chart view of the chart's size whose points
// are replaced by as many others and repainted.
void FloorReplaceAndRepaint(benchmark::State& state) {
    QChart* chart = new QChart();
    auto* series = new QLineSeries(chart);
    chart->addSeries(series);
    chart->createDefaultAxes();
    const auto count = static_cast<int>(state.range(0));
    chart->axes(Qt::Horizontal).front()->setRange(0, count - 1);
    chart->axes(Qt::Vertical).front()->setRange(0, 900);
    chart->legend()->hide();
    QChartView view(chart);
    view.resize(400, 241);
    view.show();
    QList<QPointF> points[2];
    for (int i = 0; i < count; ++i) {
        points[0].append(QPointF(i, (i * 37) % 900));
        points[1].append(QPointF(i, (i * 53) % 700));
    }
    std::size_t which = 0;
    for (auto _ : state) {
        series->replace(points[which]);
        view.repaint();
        QApplication::processEvents();
        which = 1 - which;
    }
}
BENCHMARK(FloorReplaceAndRepaint)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    puntwijzer::app::SetUpApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    windows.clear();
    benchmark::Shutdown();
    return 0;
}

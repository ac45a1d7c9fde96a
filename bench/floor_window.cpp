// The floor of the start-up benchmark: the least a Qt 6 program with the
// same kind of window does. One window of Puntwijzer's size, black, holding
// one QChartView with an empty chart where Puntwijzer has its chart.
#include <QApplication>
#include <QWidget>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.move(146, 172);
    window.resize(854, 464);
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    window.setAutoFillBackground(true);

    auto* chart = new QChart();
    chart->addSeries(new QLineSeries(chart));
    chart->createDefaultAxes();
    auto* view = new QChartView(chart, &window);
    view->setGeometry(328, 168, 400, 241);
    window.show();
    return application.exec();
}

// The score chart: a red line on black, the left axis with its labels only,
// and beside the plot a legend that lists the values of the points.
#pragma once

#include <QFrame>
#include <QList>
#include <QPointF>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <cstdint>
#include <vector>

class QListWidget;

namespace puntwijzer::ui {

class ChartPanel : public QFrame {
    Q_OBJECT
public:
    // `scale` multiplies every size and font height given in pixels.
    explicit ChartPanel(double scale, QWidget* parent = nullptr);

    QLineSeries* series() const { return series_; }
    QListWidget* legend() const { return legend_; }

    // Removes every point (and its legend entry).
    void Clear();

    // Adds the values as the next points: x continues from the number of
    // points the series holds, y is the value.
    void AddValues(const std::vector<std::int32_t>& values);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Scales the axes to the points.
    void FitAxes(const QList<QPointF>& points);
    void LayOut();

    double scale_;
    QChart* chart_;
    QChartView* view_;
    QLineSeries* series_;
    QValueAxis* x_axis_;
    QValueAxis* y_axis_;
    QListWidget* legend_;
};

}  // namespace puntwijzer::ui

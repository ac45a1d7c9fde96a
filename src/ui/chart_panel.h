// The score chart: a red line on black, the left axis with whole-number
// labels only, a marker on the newest point (so a lone score shows too),
// a tooltip naming the ranking of the point under the mouse, and beside the
// plot the legend of the points' values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QFrame>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "ranking/history_point.h"
#include "ui/axis_scale.h"
#include "ui/look.h"
#include "ui/value_legend.h"

class QGraphicsEllipseItem;

namespace puntwijzer::ui {

class ChartPanel : public QFrame {
    Q_OBJECT
public:
    ChartPanel(const Look& look, QWidget* parent = nullptr);

    QLineSeries* series() const { return series_; }
    ValueLegend* legend() const { return legend_; }
    QChart* chart() const { return chart_; }
    QChartView* view() const { return view_; }

    // Removes every point (and its legend entry).
    void Clear();

    // Shows the points in place of those it held: the x values are 0, 1,
    // 2, ..., the y values their scores; under the mouse each tells its tip.
    void SetPoints(const std::vector<HistoryPoint>& points);

    // The tooltip for the point near `pos` (in the view's coordinates), such
    // as "ronde 11: 121"; empty when no point is near.
    QString ToolTipAt(QPoint pos) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetUpChart();
    void SetUpAxes();

    // Scales the axes to the points' scores.
    void FitAxes(const std::vector<HistoryPoint>& points);
    void SetValueRange(const AxisScale& scale);
    // How many labels fit on the left axis, one above the other.
    int MaxTicks() const;

    // Puts the marker on the newest point, or hides it.
    void PlaceMarker();

    Look look_;
    QChart* chart_;
    QChartView* view_;
    QLineSeries* series_;
    QValueAxis* x_axis_;
    QValueAxis* y_axis_;
    ValueLegend* legend_;
    QGraphicsEllipseItem* newest_marker_;
    std::vector<HistoryPoint> points_;
};

}  // namespace puntwijzer::ui

#include "chart_panel.h"

#include <QFont>
#include <QListWidget>
#include <QPen>
#include <QResizeEvent>
#include <algorithm>

namespace puntwijzer::ui {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kLime(0, 255, 0);
const QColor kMaroon(128, 0, 0);
const QColor kRed(255, 0, 0);

QFont Arial(double scale, int pixels) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, qRound(pixels * scale)));
    return font;
}

}  // namespace

ChartPanel::ChartPanel(double scale, QWidget* parent)
    : QFrame(parent),
      scale_(scale),
      chart_(new QChart()),
      view_(new QChartView(chart_, this)),
      series_(new QLineSeries(chart_)),
      x_axis_(new QValueAxis(chart_)),
      y_axis_(new QValueAxis(chart_)),
      legend_(new QListWidget(this)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, kBlack);
    setPalette(black);
    setFocusPolicy(Qt::NoFocus);

    // A title of one empty line keeps a line's height free above the plot.
    chart_->setTitle(QStringLiteral(" "));
    chart_->setTitleFont(Arial(scale_, 11));
    chart_->setBackgroundBrush(kBlack);
    chart_->setBackgroundRoundness(0);
    chart_->setPlotAreaBackgroundBrush(kBlack);
    chart_->setPlotAreaBackgroundVisible(true);
    chart_->setMargins(QMargins(2, 0, 2, 2));
    chart_->legend()->hide();
    chart_->setAnimationOptions(QChart::NoAnimation);

    series_->setObjectName(QStringLiteral("Series1"));
    QPen pen(kRed);
    pen.setWidth(1);
    series_->setPen(pen);
    series_->setColor(kRed);
    series_->setPointsVisible(false);
    series_->setPointLabelsVisible(false);
    chart_->addSeries(series_);

    chart_->addAxis(x_axis_, Qt::AlignBottom);
    chart_->addAxis(y_axis_, Qt::AlignLeft);
    series_->attachAxis(x_axis_);
    series_->attachAxis(y_axis_);
    x_axis_->setVisible(false);
    y_axis_->setLineVisible(false);
    y_axis_->setGridLineVisible(false);
    y_axis_->setMinorGridLineVisible(false);
    y_axis_->setLabelsFont(Arial(scale_, 11));
    y_axis_->setLabelsColor(kLime);
    y_axis_->setTitleFont(Arial(scale_, 11));
    y_axis_->setTitleBrush(kLime);
    y_axis_->setLabelFormat(QStringLiteral("%d"));
    FitAxes({});

    view_->setFrameStyle(QFrame::NoFrame);
    view_->setBackgroundBrush(kBlack);
    view_->setRenderHint(QPainter::Antialiasing, false);
    view_->setFocusPolicy(Qt::NoFocus);

    legend_->setObjectName(QStringLiteral("Legend"));
    legend_->setAccessibleName(QStringLiteral("Legenda"));
    legend_->setFrameStyle(QFrame::NoFrame);
    legend_->setFont(Arial(scale_, 11));
    legend_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    legend_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    legend_->setSelectionMode(QAbstractItemView::NoSelection);
    legend_->setFocusPolicy(Qt::NoFocus);
    legend_->setUniformItemSizes(true);
    QPalette maroon = legend_->palette();
    maroon.setColor(QPalette::Base, kMaroon);
    maroon.setColor(QPalette::Window, kMaroon);
    maroon.setColor(QPalette::Text, kLime);
    legend_->setPalette(maroon);
    legend_->hide();
}

void ChartPanel::Clear() {
    series_->clear();
    legend_->clear();
    legend_->hide();
    FitAxes({});
}

void ChartPanel::AddValues(const std::vector<std::int32_t>& values) {
    if (values.empty()) return;
    QList<QPointF> points = series_->points();
    QStringList labels;
    points.reserve(points.size() + static_cast<qsizetype>(values.size()));
    labels.reserve(static_cast<qsizetype>(values.size()));
    qreal x = series_->count();
    for (const std::int32_t value : values) {
        points.append(QPointF(x++, value));
        labels.append(QString::number(value));
    }
    // The axes first, while the series is still short, then all the points
    // in one change: the line is laid out once, not once per point.
    FitAxes(points);
    series_->replace(points);
    legend_->addItems(labels);
    legend_->show();
    LayOut();
}

void ChartPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    LayOut();
}

void ChartPanel::FitAxes(const QList<QPointF>& points) {
    if (points.isEmpty()) {
        x_axis_->setRange(0, 1);
        y_axis_->setRange(0, 10);
        return;
    }
    qreal low = points.front().y();
    qreal high = low;
    for (const QPointF& p : points) {
        low = std::min(low, p.y());
        high = std::max(high, p.y());
    }
    if (low == high) {
        low -= 1;
        high += 1;
    }
    x_axis_->setRange(0, std::max<qreal>(1, points.size() - 1));
    y_axis_->setRange(low, high);
    y_axis_->applyNiceNumbers();
}

// The plot takes the room the legend leaves; the legend stands at the top
// right and is as high as its values need, up to the panel's height.
void ChartPanel::LayOut() {
    const QRect inside = contentsRect();
    const int margin = qRound(4 * scale_);
    int legend_width = 0;
    if (legend_->isVisibleTo(this) && legend_->count() > 0) {
        const QFontMetrics metrics(legend_->font());
        int text_width = 0;
        for (int i = 0; i < legend_->count(); ++i) {
            text_width = std::max(text_width, metrics.horizontalAdvance(legend_->item(i)->text()));
        }
        legend_width = text_width + 4 * margin;
        const int row = legend_->sizeHintForRow(0);
        const int wanted = row * legend_->count() + 2 * margin;
        const int height = std::min(wanted, inside.height() - 2 * margin);
        legend_->setGeometry(inside.right() - legend_width - margin + 1, inside.top() + 2 * margin, legend_width,
                             std::max(0, height));
    }
    const int plot_width = inside.width() - (legend_width > 0 ? legend_width + 2 * margin : 0);
    view_->setGeometry(inside.left(), inside.top(), std::max(0, plot_width), inside.height());
}

}  // namespace puntwijzer::ui

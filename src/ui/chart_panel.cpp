#include "ui/chart_panel.h"

#include <algorithm>
#include <cmath>

#include <QBoxLayout>
#include <QGraphicsEllipseItem>
#include <QGraphicsLayout>
#include <QHelpEvent>
#include <QPen>
#include <QToolTip>

#include "ui/plain_tooltip.h"

namespace puntwijzer::ui {

ChartPanel::ChartPanel(const Look& look, QWidget* parent)
    : QFrame(parent),
      look_(look),
      chart_(new QChart()),
      view_(new QChartView(chart_, this)),
      series_(new QLineSeries(chart_)),
      x_axis_(new QValueAxis(chart_)),
      y_axis_(new QValueAxis(chart_)),
      legend_(new ValueLegend(look, this)),
      newest_marker_(new QGraphicsEllipseItem(chart_)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    SetColours(*this, {{QPalette::Window, kBackground}});
    setFocusPolicy(Qt::NoFocus);

    SetUpChart();
    SetUpAxes();

    // The plot takes the room the legend leaves. The legend stands at the
    // top right, a little below the panel's top and off its right edge.
    const int margin = look_.Scaled(kLegendMargin);
    auto* legend_column = new QVBoxLayout;
    legend_column->setContentsMargins(0, 2 * margin, margin, 2 * margin);
    legend_column->addWidget(legend_, 0, Qt::AlignTop);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(margin);
    row->addWidget(view_, 1);
    row->addLayout(legend_column);
    legend_->hide();
}

void ChartPanel::SetUpChart() {
    // A title of one empty line keeps a line's height free above the plot.
    // (Every font is set before the text it is for, so that no other font
    // is loaded for it first.)
    chart_->setTitleFont(look_.Font(FontRole::Label));
    chart_->setTitle(QStringLiteral(" "));
    chart_->setBackgroundBrush(kBackground);
    chart_->setBackgroundRoundness(0);
    chart_->setPlotAreaBackgroundBrush(kBackground);
    chart_->setPlotAreaBackgroundVisible(true);
    chart_->setMargins(QMargins(2, 0, 2, 2));
    chart_->legend()->hide();
    chart_->setAnimationOptions(QChart::NoAnimation);

    series_->setObjectName(QStringLiteral("Series1"));
    QPen pen(kChartLine);
    pen.setWidth(1);
    series_->setPen(pen);
    series_->setColor(kChartLine);
    series_->setPointsVisible(false);
    series_->setPointLabelsVisible(false);
    chart_->addSeries(series_);

    // The newest point has a marker in the series colour: the end of the
    // line, or a lone score, which has no line to draw. One item over the
    // plot, placed anew when the plot moves, costs less to draw than a
    // marker configured on the series, which makes it visit every point.
    newest_marker_->setBrush(kNewestPoint);
    newest_marker_->setPen(Qt::NoPen);
    newest_marker_->setZValue(1000);  // above the line
    newest_marker_->hide();
    connect(chart_, &QChart::plotAreaChanged, this, &ChartPanel::PlaceMarker);

    view_->setFrameStyle(QFrame::NoFrame);
    view_->setBackgroundBrush(kBackground);
    view_->setRenderHint(QPainter::Antialiasing, false);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->viewport()->installEventFilter(this);
}

void ChartPanel::SetUpAxes() {
    for (QValueAxis* axis : {x_axis_, y_axis_}) {
        axis->setLabelsFont(look_.Font(FontRole::Label));
        axis->setTitleFont(look_.Font(FontRole::Label));
    }
    x_axis_->setVisible(false);
    y_axis_->setLineVisible(false);
    y_axis_->setGridLineVisible(false);
    y_axis_->setMinorGridLineVisible(false);
    y_axis_->setLabelsColor(kText);
    y_axis_->setTitleBrush(kText);
    // Ticks are whole numbers (see FitAxes): printed without decimals, and
    // whole at any size a score can have.
    y_axis_->setTickType(QValueAxis::TicksDynamic);
    y_axis_->setLabelFormat(QStringLiteral("%.0f"));
    chart_->addAxis(x_axis_, Qt::AlignBottom);
    chart_->addAxis(y_axis_, Qt::AlignLeft);
    series_->attachAxis(x_axis_);
    series_->attachAxis(y_axis_);
    FitAxes(points_);
}

void ChartPanel::Clear() {
    series_->clear();
    points_.clear();
    PlaceMarker();
    legend_->SetPoints(points_);
    FitAxes(points_);
}

void ChartPanel::SetPoints(const std::vector<HistoryPoint>& points) {
    points_ = points;
    QList<QPointF> shown;
    shown.reserve(static_cast<qsizetype>(points_.size()));
    for (std::size_t i = 0; i < points_.size(); ++i) shown.append(QPointF(static_cast<qreal>(i), points_[i].score));
    // The old line goes, the axes are set and the chart laid out for them,
    // and then all the points come in one change: the new line is laid out
    // and drawn once, and the old one is not laid out again for the new axes.
    series_->clear();
    FitAxes(points_);
    chart_->layout()->activate();
    series_->replace(shown);
    legend_->SetPoints(points_);
    // The legend takes its room now, so that the plot's place is known for
    // the marker and the legend's for its newest row.
    layout()->activate();
    PlaceMarker();
    legend_->scrollToBottom();
}

void ChartPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The legend's height follows the panel's.
    legend_->updateGeometry();
}

// --- the axes ---------------------------------------------------------------

int ChartPanel::MaxTicks() const {
    // A label's height and as much again between two labels, in the plot's
    // height: the view less the title line and the margins.
    const int label = QFontMetrics(y_axis_->labelsFont()).height();
    const int plot = view_->height() - 3 * label;
    return std::clamp(plot / (2 * label) + 1, 2, 6);
}

void ChartPanel::FitAxes(const std::vector<HistoryPoint>& points) {
    if (points.empty()) {
        x_axis_->setRange(0, 1);
        SetValueRange({0, 5, 3});
        return;
    }
    const auto [low, high] = std::minmax_element(
        points.begin(), points.end(), [](const HistoryPoint& a, const HistoryPoint& b) { return a.score < b.score; });
    // Room at both ends (half a game, or 3 percent of a long line), so that
    // a marker at an end shows whole; a lone point stands in the middle.
    const qreal last = static_cast<qreal>(points.size() - 1);
    const qreal room = std::max(0.5, 0.03 * last);
    x_axis_->setRange(-room, last + room);
    SetValueRange(ScaleFor(low->score, high->score, MaxTicks()));
}

void ChartPanel::SetValueRange(const AxisScale& scale) {
    // Ticks at the scale's whole numbers; the range reaches a little past
    // the end ticks, so that a marker on one of them shows whole.
    const qreal room = 0.15 * static_cast<qreal>(scale.step);
    y_axis_->setTickAnchor(static_cast<qreal>(scale.low));
    y_axis_->setTickInterval(static_cast<qreal>(scale.step));
    y_axis_->setRange(static_cast<qreal>(scale.low) - room, static_cast<qreal>(scale.high()) + room);
}

// --- the marker on the newest point -----------------------------------------

void ChartPanel::PlaceMarker() {
    if (series_->count() == 0) {
        newest_marker_->hide();
        return;
    }
    const QPointF at = chart_->mapToPosition(series_->at(series_->count() - 1), series_);
    const qreal radius = std::max(2.5, 4.5 * look_.scale());
    newest_marker_->setRect(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius);
    newest_marker_->show();
}

// --- the tooltip of the point under the mouse -------------------------------

QString ChartPanel::ToolTipAt(QPoint pos) const {
    if (points_.empty()) return {};
    const qreal reach = 8 * look_.scale();
    const QPointF at = chart_->mapFromScene(view_->mapToScene(pos));
    if (!chart_->plotArea().adjusted(-reach, -reach, reach, reach).contains(at)) return {};
    // The nearest point within a few pixels; the x values are 0, 1, 2, ...
    const QPointF left = chart_->mapToValue(at - QPointF(reach, 0), series_);
    const QPointF right = chart_->mapToValue(at + QPointF(reach, 0), series_);
    const qsizetype last_point = static_cast<qsizetype>(points_.size()) - 1;
    const qsizetype first = std::max<qsizetype>(0, static_cast<qsizetype>(std::ceil(left.x())));
    const qsizetype last = std::min<qsizetype>(last_point, static_cast<qsizetype>(std::floor(right.x())));
    const HistoryPoint* nearest = nullptr;
    qreal nearest_distance = reach;
    for (qsizetype i = first; i <= last; ++i) {
        const HistoryPoint& point = points_[static_cast<std::size_t>(i)];
        const QPointF shown = chart_->mapToPosition(QPointF(static_cast<qreal>(i), point.score), series_);
        const qreal distance = std::hypot(shown.x() - at.x(), shown.y() - at.y());
        if (distance <= nearest_distance) {
            nearest = &point;
            nearest_distance = distance;
        }
    }
    if (nearest == nullptr) return {};
    return QString::fromUtf8(nearest->tip.data(), static_cast<qsizetype>(nearest->tip.size()));
}

bool ChartPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = ToolTipAt(help->pos());
        if (text.isEmpty()) QToolTip::hideText();
        else ShowPlainToolTip(help->globalPos(), text, view_->viewport(), Qt::ElideMiddle);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace puntwijzer::ui

// Its class's meta-object code, compiled with this file rather than on
// its own.
#include "moc_chart_panel.cpp"

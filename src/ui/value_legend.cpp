#include "ui/value_legend.h"

#include <algorithm>

#include <QScrollBar>

namespace puntwijzer::ui {

void ValueList::SetPoints(const std::vector<HistoryPoint>& points) {
    beginResetModel();
    scores_.clear();
    scores_.reserve(points.size());
    for (const HistoryPoint& point : points) scores_.push_back(point.score);
    endResetModel();
}

int ValueList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(scores_.size());
}

QVariant ValueList::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return QString::number(scores_[static_cast<std::size_t>(index.row())]);
}

ValueLegend::ValueLegend(const Look& look, QWidget* parent) : QListView(parent), margin_(look.Scaled(kLegendMargin)) {
    setModel(&list_);
    setItemDelegate(&rows_);
    setObjectName(QStringLiteral("Legend"));
    setAccessibleName(QStringLiteral("Legenda"));
    setFrameStyle(QFrame::NoFrame);
    setFont(look.Font(FontRole::Label));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setUniformItemSizes(true);
    // Exactly as large as its values need (sizeHint), no larger.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    SetColours(*this,
               {{QPalette::Base, kLegendBackground}, {QPalette::Window, kLegendBackground}, {QPalette::Text, kText}});
}

namespace {

// How many characters `value` is written in, its minus sign included.
int Length(std::int64_t value) {
    int length = value < 0 ? 2 : 1;
    for (value = value < 0 ? -value : value; value >= 10; value /= 10) ++length;
    return length;
}

// The value that is drawn widest: the longest, and of two equally long
// the one without a minus sign.
QString Widest(const std::vector<HistoryPoint>& points) {
    std::int32_t widest = points.empty() ? 0 : points.front().score;
    for (const HistoryPoint& point : points) {
        const std::int32_t v = point.score;
        if (Length(v) > Length(widest) || (Length(v) == Length(widest) && widest < 0)) widest = v;
    }
    return QString::number(widest);
}

}  // namespace

void ValueLegend::SetPoints(const std::vector<HistoryPoint>& points) {
    list_.SetPoints(points);
    widest_ = Widest(points);
    setVisible(!points.empty());
    updateGeometry();
}

QSize ValueLegend::minimumSizeHint() const { return sizeHint(); }

// Whole rows, as many as the values need and the panel has room for
// between its margins above and below the legend (2 kLegendMargin each); a
// scroll bar beside them when not all fit.
QSize ValueLegend::sizeHint() const {
    const int count = list_.rowCount();
    if (count == 0) return {0, 0};
    const int row = std::max(1, sizeHintForRow(0));
    const int room = parentWidget() ? std::max(0, parentWidget()->contentsRect().height() - 4 * margin_) : row * count;
    const int rows = std::min(count, std::max(1, room / row));
    int width = fontMetrics().horizontalAdvance(widest_) + 4 * margin_;
    if (rows < count) width += verticalScrollBar()->sizeHint().width();
    return {width, rows * row};
}

}  // namespace puntwijzer::ui

// Its class's meta-object code, compiled with this file rather than on
// its own.
#include "moc_value_legend.cpp"

// The chart's legend: the values of its points, oldest first, lime on
// maroon, one row each. It is as wide as its widest value and as high as
// its rows need, up to what its panel has room for, in whole rows; when
// not all rows fit it scrolls a row at a time and shows the newest.
#pragma once

#include <cstdint>
#include <vector>

#include <QAbstractListModel>
#include <QListView>

#include "ranking/history_point.h"
#include "ui/look.h"
#include "ui/value_row_delegate.h"

namespace puntwijzer::ui {

// The points' scores as the rows of a list.
class ValueList : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void SetPoints(const std::vector<HistoryPoint>& points);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<std::int32_t> scores_;
};

class ValueLegend : public QListView {
    Q_OBJECT
public:
    ValueLegend(const Look& look, QWidget* parent);

    // Shows the points' scores; hides the legend when there are none.
    void SetPoints(const std::vector<HistoryPoint>& points);
    const ValueList& list() const { return list_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    ValueList list_;
    ValueRowDelegate rows_;
    // The value that is drawn widest, found once for each set of values:
    // the layout asks for the size hint many times.
    QString widest_;
    int margin_;
};

}  // namespace puntwijzer::ui

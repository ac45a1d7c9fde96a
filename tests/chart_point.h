// Where a chart panel draws a value: the place in its view's viewport
// where a mouse would rest on the point (x, y), or `offset` chart pixels
// away from it.
#pragma once

#include <QPoint>
#include <QPointF>

#include "ui/chart_panel.h"

namespace puntwijzer::testing {

inline QPoint PointInView(const ui::ChartPanel& panel, QPointF value, QPointF offset = {}) {
    return panel.view()->mapFromScene(panel.chart()->mapToScene(panel.chart()->mapToPosition(value) + offset));
}

}  // namespace puntwijzer::testing

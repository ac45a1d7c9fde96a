// What a tooltip shows on the screen, as its label shows it.
#pragma once

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QString>
#include <QTextDocument>
#include <QToolTip>

#include "glyph_order.h"

namespace puntwijzer::testing {

// What a tooltip made of `markup` shows, as text. An image or any other
// object the markup brought in would show as U+FFFC.
inline QString ShownMarkup(const QString& markup) {
    QTextDocument document;
    document.setHtml(markup);
    return document.toPlainText();
}

struct ShownTip {
    QString text;
    bool in_order = false;
};

// The label that shows the tooltip on the screen, or null.
inline const QLabel* TipLabel() {
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) return qobject_cast<const QLabel*>(widget);
    }
    return nullptr;
}

// Rests the mouse on `widget` at `at` and returns the tooltip that shows.
inline ShownTip TipShownAt(QWidget* widget, QPoint at, const QString& in_order = {}) {
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    ShownTip tip;
    if (const QLabel* label = TipLabel()) {
        tip.text = ShownMarkup(label->text());
        tip.in_order = MarkupDrawnLeftToRight(label->text(), label->font(), in_order);
    }
    QToolTip::hideText();
    return tip;
}

// What the tooltip shows when the mouse rests on `widget` at `at`.
inline QString TipAt(QWidget* widget, QPoint at) { return TipShownAt(widget, at).text; }

}  // namespace puntwijzer::testing

#include "ui/caption_panel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "ui/plain_tooltip.h"

namespace puntwijzer::ui {

CaptionPanel::CaptionPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
}

QString CaptionPanel::DrawnText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool CaptionPanel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Only a shortened caption needs its whole text as a tooltip.
        if (DrawnText() != text()) {
            ShowPlainToolTip(static_cast<QHelpEvent*>(event)->globalPos(), text(), this, Qt::ElideRight);
        } else {
            QToolTip::hideText();
            // An ignored tooltip event goes on to the parent widget, even though this handler
            // returns true.
            event->ignore();
        }
        return true;
    }
    return QLabel::event(event);
}

void CaptionPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The frame is drawn here because QLabel's own paintEvent, which would draw the caption
    // unshortened, is not called.
    drawFrame(&painter);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment()), DrawnText());
}

}  // namespace puntwijzer::ui

// Its class's meta-object code, compiled with this file rather than on
// its own.
#include "moc_caption_panel.cpp"

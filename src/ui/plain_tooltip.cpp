#include "ui/plain_tooltip.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

namespace puntwijzer::ui {

namespace {

// What a tooltip draws around its text: its frame and margins, with room to
// spare.
constexpr int kTipFrame = 24;

// The tooltip windows on the screen: Qt's own label, one at most.
QList<QWidget*> VisibleTips() {
    QList<QWidget*> tips;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) tips.append(widget);
    }
    return tips;
}

}  // namespace

QString PlainToolTipText(const QString& text, const QFont& font, int width, Qt::TextElideMode elide) {
    const QFontMetrics metrics(font);
    QString fitted = metrics.elidedText(text, elide, std::max(1, width));
    // Shortened in the middle, the part after the last ": " (a point's
    // score) stays whole. Qt keeps it, except where the text before it
    // ends in one long character (a run of dozens of jamo): it then takes
    // the ": " too and leaves "…897". Only what stands before it is then
    // shortened.
    const qsizetype colon = text.lastIndexOf(QStringLiteral(": "));
    if (elide == Qt::ElideMiddle && colon > 0 && !fitted.endsWith(text.mid(colon))) {
        const QString tail = text.mid(colon);
        fitted =
            metrics.elidedText(text.left(colon), elide, std::max(1, width - metrics.horizontalAdvance(tail))) + tail;
    }
    // Always markup, so that Qt never guesses; the text itself escaped, so
    // that none of it is read as markup; one line, spaces kept. The line
    // runs left to right, as the program's own (Dutch) text does: a label
    // from the file that starts right to left is set apart inside it and
    // turns only itself, never the score after it. (A rich-text paragraph
    // left to find its own direction would take it from the label's first
    // letter, isolate or not, and put "-7" down as "7-".)
    return QStringLiteral("<p dir=\"ltr\" style=\"white-space:pre\">") + fitted.toHtmlEscaped() +
           QStringLiteral("</p>");
}

void ShowPlainToolTip(const QPoint& global_pos, const QString& text, QWidget* widget, Qt::TextElideMode elide) {
    const QScreen* screen = QGuiApplication::screenAt(global_pos);
    if (screen == nullptr) screen = widget->screen();
    const int width = screen->availableGeometry().width() - kTipFrame;
    const QString markup = PlainToolTipText(text, QToolTip::font(), width, elide);
    // A tip that shows another text (the mouse went on to another point)
    // is closed, and the new one opens where the mouse is now. Qt would
    // move the open tip instead, and a platform that places a popup only
    // as it opens (Wayland) would leave it by the point it first named.
    if (QToolTip::isVisible() && QToolTip::text() != markup) {
        for (QWidget* tip : VisibleTips()) tip->close();
    }
    QToolTip::showText(global_pos, markup, widget);
    // The tip takes no pointer: a point that lies under it still gets the
    // pointer that rests on it, and shows its own tip. Otherwise the tip
    // takes the pointer, closes, and leaves the point under it without one
    // until the pointer moves again.
    // X takes the window's flag. Qt's Wayland plugin ignores it, but gives
    // a window's mask to the compositor as the surface's input region (and
    // draws the whole tip whatever the mask): a mask that lies wholly off
    // the tip leaves it no place that takes the pointer.
    const bool wayland = QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
    for (QWidget* tip : VisibleTips()) {
        QWindow* window = tip->windowHandle();
        if (window == nullptr) continue;
        window->setFlag(Qt::WindowTransparentForInput, true);
        if (wayland) window->setMask(QRegion(-1, -1, 1, 1));
    }
}

}  // namespace puntwijzer::ui

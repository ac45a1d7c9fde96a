#include "ui/plain_tooltip.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

namespace puntwijzer::ui {

namespace {

// What a tooltip draws around its text: its frame and margins, with room to
// spare.
constexpr int kTipFrame = 24;

}  // namespace

QString PlainToolTipText(const QString& text, const QFont& font, int width, Qt::TextElideMode elide) {
    const QString fitted = QFontMetrics(font).elidedText(text, elide, std::max(1, width));
    // Always markup, so that Qt never guesses; the text itself escaped, so
    // that none of it is read as markup; one line, spaces kept.
    return QStringLiteral("<p style=\"white-space:pre\">") + fitted.toHtmlEscaped() + QStringLiteral("</p>");
}

void ShowPlainToolTip(const QPoint& global_pos, const QString& text, QWidget* widget, Qt::TextElideMode elide) {
    const QScreen* screen = QGuiApplication::screenAt(global_pos);
    if (screen == nullptr) screen = widget->screen();
    const int width = screen->availableGeometry().width() - kTipFrame;
    QToolTip::showText(global_pos, PlainToolTipText(text, QToolTip::font(), width, elide), widget);
}

}  // namespace puntwijzer::ui

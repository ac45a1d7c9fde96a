/*
 * Positions, sizes and font heights laid out for 96 dpi all pass through Scaled(int), so one
 * factor, fixed at construction, governs them and they round alike.
 */
#include "ui/look.h"

#include <algorithm>

#include <QWidget>

namespace puntwijzer::ui {

void SetColours(QWidget& widget, std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colours) {
    // Starts from the palette the widget has now, so that roles not listed keep their colours.
    QPalette palette = widget.palette();
    for (const auto& [role, colour] : colours) palette.setColor(role, colour);
    widget.setPalette(palette);
}

Look::Look(double dpi) : scale_(dpi / 96.0) {}

// At 120 dpi the factor is 1.25, so 11 pixels become 13.75, rounded to 14.
int Look::Scaled(int pixels) const { return qRound(pixels * scale_); }

QRect Look::Scaled(const QRect& at_96_dpi) const {
    return QRect(Scaled(at_96_dpi.left()), Scaled(at_96_dpi.top()), Scaled(at_96_dpi.width()),
                 Scaled(at_96_dpi.height()));
}

QFont Look::Font(FontRole role) const {
    const QString window = QString::fromLatin1(kWindowFontFamily);
    const QString arial = QString::fromLatin1(kArialFamily);
    switch (role) {
    case FontRole::Window: return Font(window, 11, false);
    case FontRole::WindowBold: return Font(window, 11, true);
    case FontRole::Label: return Font(arial, 11, false);
    case FontRole::Caption: return Font(arial, 11, true);
    case FontRole::Report: return Font(arial, 13, false);
    }
    return Font(window, 11, false);
}

QFont Look::Font(const QString& family, int pixels, bool bold) const {
    QFont font(family);
    // Qt needs a pixel size above zero, which a very small scale could round away.
    font.setPixelSize(std::max(1, Scaled(pixels)));
    if (bold) font.setBold(true);
    return font;
}

}  // namespace puntwijzer::ui

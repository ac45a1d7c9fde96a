// The window's look in one place: its colours, its two fonts at the sizes
// the layout gives, and the scaling of the layout to the screen. The layout
// is drawn in pixels for a screen of 96 dots per inch; on another screen
// every position, size and font height grows or shrinks with its dots per
// inch.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <initializer_list>
#include <utility>

class QWidget;

namespace puntwijzer::ui {

inline const QColor kBlack(0, 0, 0);
inline const QColor kLime(0, 255, 0);
inline const QColor kMaroon(128, 0, 0);
inline const QColor kRed(255, 0, 0);
// The panel's background is the desktop's colour; Linux desktops have none
// to ask for, so it is this steel blue.
inline const QColor kDesktop(58, 110, 165);

// The window's own font. The layout names "MS Sans Serif". Windows keeps
// that name for a bitmap font drawn at 8 to 24 points only, which cannot
// follow the layout's scaling; its scalable successor, "Microsoft Sans
// Serif", has the same design and widths and is on every Windows 10 and 11,
// so the window asks for that there. Elsewhere a face with Arial's metrics
// stands in for "MS Sans Serif" (see app/application_setup.cpp).
#ifdef Q_OS_WIN
inline constexpr const char* kWindowFontFamily = "Microsoft Sans Serif";
#else
inline constexpr const char* kWindowFontFamily = "MS Sans Serif";
#endif

// Gives `widget` these colours for these roles of its palette.
void SetColours(QWidget& widget, std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colours);

class Look {
public:
    // For a screen of `dpi` dots per inch.
    explicit Look(double dpi);

    // Multiplies every size given in pixels at 96 dpi.
    double scale() const { return scale_; }
    int Scaled(int pixels) const;
    QRect Scaled(const QRect& at_96_dpi) const;

    // "Arial", and the window's own font (kWindowFontFamily), `pixels` high
    // at 96 dpi.
    QFont Arial(int pixels, bool bold = false) const;
    QFont WindowFont(int pixels, bool bold = false) const;

private:
    QFont Font(const QString& family, int pixels, bool bold) const;

    double scale_;
};

}  // namespace puntwijzer::ui

// The window's look in one place: its colours and fonts by what they are
// for, and the scaling of the layout to the screen. The layout
// is drawn in pixels for a screen of 96 dots per inch; on another screen
// every position, size and font height grows or shrinks with its dots per
// inch.
#pragma once

#include <initializer_list>
#include <utility>

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QSize>

class QWidget;

namespace puntwijzer::ui {

// The colours, by what they colour.
// Black: behind the window's controls, the report, the chart and its plot.
inline const QColor kBackground(0, 0, 0);
// Lime: the report's text, the panel's caption, the axis labels, the legend's values.
inline const QColor kText(0, 255, 0);
// Maroon: behind the legend's values.
inline const QColor kLegendBackground(128, 0, 0);
// Red: the chart's line, and the dot on its newest point.
inline const QColor kChartLine(255, 0, 0);
inline const QColor kNewestPoint = kChartLine;
// The panel's background is the desktop's colour; Linux desktops have none
// to ask for, so it is this steel blue.
inline const QColor kPanelBackground(58, 110, 165);

// The other font of the layout.
inline constexpr const char* kArialFamily = "Arial";

// The legend's distance, at 96 dpi, from the plot and the panel's right
// edge; twice that from the panel's top and bottom.
inline constexpr int kLegendMargin = 4;

// The fonts, by what they show.
enum class FontRole {
    Window,      // the window's own font, 11 px: the buttons but two, the name field
    WindowBold,  // the same, bold: "->"
    Label,       // "Arial" 11 px: "Ranking", "Quib", the chart's labels, the legend
    Caption,     // "Arial" 11 px bold: the panel
    Report,      // "Arial" 13 px: the report and the listing
};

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
    QSize Scaled(const QSize& at_96_dpi) const { return {Scaled(at_96_dpi.width()), Scaled(at_96_dpi.height())}; }

    // The font for `role`, scaled.
    QFont Font(FontRole role) const;

private:
    QFont Font(const QString& family, int pixels, bool bold) const;

    double scale_;
};

}  // namespace puntwijzer::ui

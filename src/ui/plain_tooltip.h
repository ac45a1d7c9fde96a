// Tooltips for text from the ranking file: shown as the characters it
// holds, whatever they are (Qt would otherwise read a text that looks like
// markup as markup, images and all), and never wider than the screen.
#pragma once

#include <QString>
#include <Qt>

class QFont;
class QPoint;
class QWidget;

namespace puntwijzer::ui {

// The tooltip markup that shows `text` literally on one line of at most
// `width` pixels in `font`; a longer text is shortened with "…" where
// `elide` says (Qt::ElideMiddle keeps both ends, and the part after the
// last ": ", a point's score, whole).
QString PlainToolTipText(const QString& text, const QFont& font, int width, Qt::TextElideMode elide);

// Shows `text` at `global_pos` for `widget`, as PlainToolTipText makes it
// for the tooltip font and the width of the screen there.
void ShowPlainToolTip(const QPoint& global_pos, const QString& text, QWidget* widget, Qt::TextElideMode elide);

}  // namespace puntwijzer::ui

// How the legend draws a row: its value exactly as the list's own style
// draws it, from text laid out once for each value rather than twice each
// time a row is drawn.
#pragma once

#include <memory>

#include <QFont>
#include <QHash>
#include <QString>
#include <QStyledItemDelegate>
#include <QTextLayout>

namespace puntwijzer::ui {

class ValueRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // `text` laid out in `font` on a line `width` pixels wide, as the style
    // lays out an item's text.
    const QTextLayout& LaidOut(const QString& text, const QFont& font, int width) const;

    // The texts laid out so far, for the values of any player: a few
    // hundred at most, which is many screens of rows. They hold for one
    // font and line width.
    static constexpr qsizetype kMostLaidOut = 256;
    mutable QHash<QString, std::shared_ptr<QTextLayout>> laid_out_;
    mutable QFont font_;
    mutable int width_ = -1;
};

}  // namespace puntwijzer::ui

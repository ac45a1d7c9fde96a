#include "ui/value_row_delegate.h"

#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace puntwijzer::ui {

const QTextLayout& ValueRowDelegate::LaidOut(const QString& text, const QFont& font, int width) const {
    if (width != width_ || font != font_ || laid_out_.size() >= kMostLaidOut) {
        laid_out_.clear();
        font_ = font;
        width_ = width;
    }
    std::shared_ptr<QTextLayout>& layout = laid_out_[text];
    if (!layout) {
        layout = std::make_shared<QTextLayout>(text, font);
        QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
        option.setWrapMode(QTextOption::ManualWrap);
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
        }
        layout->endLayout();
    }
    return *layout;
}

void ValueRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const QStyle* style = row.widget != nullptr ? row.widget->style() : nullptr;
    // Where the style puts an item's text: inside a margin at either side,
    // at the left, and in the middle of the row's height. (The style would
    // also cut short a text too wide for its row; the legend is as wide as
    // its widest value, so no value is.)
    const int margin =
        (style != nullptr ? style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, row.widget) : 0) + 1;
    const QRect text_rect = row.rect.adjusted(margin, 0, -margin, 0);
    const QTextLayout& layout = LaidOut(row.text, row.font, text_rect.width());
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, row.displayAlignment,
                                             layout.boundingRect().size().toSize(), text_rect);
    QPalette::ColorGroup group = (row.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(row.state & QStyle::State_Active)) group = QPalette::Inactive;

    painter->save();
    painter->setClipRect(row.rect);
    painter->setPen(row.palette.color(group, QPalette::Text));
    layout.draw(painter, QPointF(text_rect.x(), placed.top()));
    painter->restore();
}

}  // namespace puntwijzer::ui

// Its class's meta-object code, compiled with this file rather than on
// its own.
#include "moc_value_row_delegate.cpp"

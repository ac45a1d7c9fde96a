// A sunken panel with a centred one-line caption. A caption too long for
// the panel is drawn shortened with an ellipsis at its end, inside the
// frame, and shown whole as a tooltip; text() (what assistive technology
// reads) is always the whole caption.
#pragma once

#include <QLabel>

namespace puntwijzer::ui {

class CaptionPanel : public QLabel {
    Q_OBJECT
public:
    explicit CaptionPanel(const QString& caption, QWidget* parent = nullptr);

    // The caption as it is drawn: whole, or shortened to fit.
    QString DrawnText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace puntwijzer::ui

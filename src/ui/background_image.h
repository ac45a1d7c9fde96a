// The window's background: a picture drawn stretched over the whole of
// the widget, or black where the picture cannot be read.
#pragma once

#include <QImage>
#include <QWidget>

namespace puntwijzer::ui {

class BackgroundImage : public QWidget {
    Q_OBJECT
public:
    BackgroundImage(const QString& resource, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace puntwijzer::ui

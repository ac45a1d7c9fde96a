// The window's background: a picture drawn stretched over the whole of
// the widget, or black where the picture cannot be read.
#pragma once

#include <future>

#include <QImage>
#include <QWidget>

namespace puntwijzer::ui {

class BackgroundImage : public QWidget {
    Q_OBJECT
public:
    // Starts decoding the picture at once, on a thread of its own, while the
    // rest of the window is made; the first paint waits for it.
    BackgroundImage(const QString& resource, QWidget* parent);
    ~BackgroundImage() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The decoded picture, once the decoding has ended; null when the
    // picture could not be read, which is said once.
    const QImage& Picture();

    QString resource_;
    std::future<QImage> decoding_;
    QImage picture_;
};

}  // namespace puntwijzer::ui

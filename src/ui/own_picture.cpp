#include "ui/own_picture.h"

#include <QFile>
#include <QImageReader>

namespace puntwijzer::ui {

QImage ReadOwnPicture(const QString& resource, const char* format) {
    // A picture that is missing gives a null image without a word: the
    // reader would complain of every read from a file it could not open.
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace puntwijzer::ui

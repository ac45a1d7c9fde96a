// Reading one of the pictures the program carries, whose format is known.
#pragma once

#include <QImage>
#include <QString>

namespace puntwijzer::ui {

// The picture at `resource`, read as `format` ("JPG", "PNG") and nothing
// else: no image plug-in is loaded to guess the format from the bytes, as
// Qt otherwise does with every plug-in it has. A null image when the
// picture cannot be read.
QImage ReadOwnPicture(const QString& resource, const char* format);

}  // namespace puntwijzer::ui

/*
 * Switches the current folder to Documents when the arguments ask for it.
 */
#include "app/start_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace puntwijzer::app {

void EnterStartFolder(const QStringList& arguments) {
    // For an empty list sliced(1) would be out of range, hence qMin.
    if (!arguments.sliced(qMin<qsizetype>(1, arguments.size())).contains(QLatin1String(kInDocumentsOption))) return;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty()) QDir::setCurrent(documents);
}

}  // namespace puntwijzer::app

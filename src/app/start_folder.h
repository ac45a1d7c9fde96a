// Where the program reads ranking.txt: the folder it starts in, unless it
// is asked to go to the user's Documents folder (--in-documents), as the
// Windows Start-menu shortcut asks. The shortcut cannot name that folder
// itself: Windows keeps it where the user (or OneDrive's folder backup)
// moved it, and only asking the system at the start finds it there.
#pragma once

#include <QStringList>

namespace puntwijzer::app {

inline constexpr char kInDocumentsOption[] = "--in-documents";

// With kInDocumentsOption among `arguments` (the program's own name first),
// makes the user's Documents folder, as the system names it now, the
// current folder. Where the system names none, or it cannot be entered,
// the program stays where it started and says there, as anywhere, that it
// finds no ranking.txt.
void EnterStartFolder(const QStringList& arguments);

}  // namespace puntwijzer::app

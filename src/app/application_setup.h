// What the program sets up once for the whole application, before its
// window is made: its name and version, the desktop entry it belongs to,
// its icon in every size, and the font that stands in for "MS Sans Serif".
#pragma once

namespace puntwijzer::app {

// Call once the QApplication exists.
void SetUpApplication();

}  // namespace puntwijzer::app

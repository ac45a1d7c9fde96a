// What the program sets up once for the whole application, before its
// window is made: its name and version, the desktop entry it belongs to,
// its icon in every size, and the font that stands in for "MS Sans Serif".
#pragma once

namespace puntwijzer::app {

// The desktop entry's id: desktops tie the running window to the menu
// entry (and its icon) by it.
inline constexpr const char* kDesktopId = "nl.puntwijzer.Puntwijzer";

// Call once the QApplication exists.
void SetUpApplication();

}  // namespace puntwijzer::app

// What the program sets up once for the whole application, before its
// window is made: its name and version, the desktop entry it belongs to,
// its icon, the font that stands in where the window's fonts are missing,
// and one action for each press of Return.
#pragma once

class QWidget;

namespace puntwijzer::app {

// Call once the QApplication exists.
void SetUpApplication();

// Gives the application its larger icons, for high-density task bars and
// docks, once `window` is on the screen: decoding them and handing them to
// the window system then does not hold up the window.
void AddLargeIcons(QWidget& window);

}  // namespace puntwijzer::app

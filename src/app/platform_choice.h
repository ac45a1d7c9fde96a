// Which of Qt's platforms the program asks for on Linux. On GNOME's Wayland
// session it goes through Xwayland: there GNOME's compositor frames its
// message boxes, places them over the window and gives them back the
// keyboard, which it does not do for Qt's own Wayland windows (Qt draws
// their frames itself, with buttons a box should not have, and GNOME
// places them on its own and may leave them without the keyboard).
#pragma once

#include <string>

namespace puntwijzer::app {

// What the choice reads from the start: the platform named by the user
// (QT_QPA_PLATFORM or -platform), and the session's desktop names
// (XDG_CURRENT_DESKTOP, such as "ubuntu:GNOME"), its type
// (XDG_SESSION_TYPE) and its X display (DISPLAY).
struct Session {
    bool platform_named = false;
    std::string current_desktop;
    std::string session_type;
    std::string x_display;
};

// Whether the program asks for X11 first: on a Wayland session of GNOME
// that has an X display, unless the user named a platform.
bool PrefersX11(const Session& session);

// Reads the session from the environment and `argv`, and where
// PrefersX11 holds asks Qt for X11, then Wayland should no X server answer.
// Before the application starts.
void ChoosePlatform(int argc, char** argv);

}  // namespace puntwijzer::app

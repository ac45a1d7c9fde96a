/*
 * Decides, before Qt picks a platform, whether the process asks for X11. ChoosePlatform gathers
 * the environment and the arguments into a Session, PrefersX11 judges that record alone, and the
 * answer reaches Qt through QT_QPA_PLATFORM, which is left as it was when the answer is no.
 */
#include "app/platform_choice.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace puntwijzer::app {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the colon-separated list `names` holds `name`, in any case.
bool ListHolds(std::string_view names, std::string_view name) {
    // Items are compared whole: "ubuntu:GNOME" fails on "ubuntu" and then matches "GNOME", while
    // "GNOME-Classic" alone does not match. A list without a colon is one item.
    for (;;) {
        const size_t end = names.find(':');
        const std::string_view item = names.substr(0, end);
        if (std::equal(item.begin(), item.end(), name.begin(), name.end(),
                       [](char a, char b) { return Lower(a) == Lower(b); }))
            return true;
        if (end == std::string_view::npos) return false;
        names.remove_prefix(end + 1);
    }
}

#if defined(__linux__)
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}
#endif

}  // namespace

bool PrefersX11(const Session& session) {
    return !session.platform_named && session.session_type == "wayland" && !session.x_display.empty() &&
           ListHolds(session.current_desktop, "GNOME");
}

void ChoosePlatform([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#if defined(__linux__)
    Session session;
    // An empty QT_QPA_PLATFORM names nothing, as Qt reads it.
    session.platform_named = !Variable("QT_QPA_PLATFORM").empty();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            session.platform_named = true;
        }
    }
    session.current_desktop = Variable("XDG_CURRENT_DESKTOP");
    session.session_type = Variable("XDG_SESSION_TYPE");
    session.x_display = Variable("DISPLAY");
    // The 1 overwrites a variable that is set but empty, which would otherwise stay; one with text
    // in it never gets here.
    if (PrefersX11(session)) setenv("QT_QPA_PLATFORM", "xcb;wayland", 1);
#endif
}

}  // namespace puntwijzer::app

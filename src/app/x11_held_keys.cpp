#include "app/x11_held_keys.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>

#if PUNTWIJZER_X11
#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>
// XCB's XKB header names a member "explicit", a word of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#endif

namespace puntwijzer::app {

#if PUNTWIJZER_X11
namespace {

// Asks for detectable auto-repeat; whether the server does it.
bool AskForDetectableAutoRepeat(xcb_connection_t* connection) {
    xcb_xkb_use_extension_reply_t* const use =
        xcb_xkb_use_extension_reply(connection, xcb_xkb_use_extension(connection, 1, 0), nullptr);
    const bool has_xkb = use != nullptr && use->supported;
    std::free(use);
    if (!has_xkb) return false;
    constexpr std::uint32_t kFlag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    xcb_xkb_per_client_flags_reply_t* const flags = xcb_xkb_per_client_flags_reply(
        connection, xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, kFlag, kFlag, 0, 0, 0), nullptr);
    const bool detectable = flags != nullptr && (flags->value & kFlag) != 0;
    std::free(flags);
    return detectable;
}

// Lives as long as the guard, as its child; an event filter takes itself
// off the application when it goes.
class KeyReleases : public QObject, public QAbstractNativeEventFilter {
public:
    explicit KeyReleases(KeyRepeatGuard& guard) : QObject(&guard), guard_(guard) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) == XCB_KEY_RELEASE) {
            const auto* release = static_cast<const xcb_key_release_event_t*>(message);
            guard_.Released(release->detail, release->time);
        }
        return false;
    }

private:
    KeyRepeatGuard& guard_;
};

}  // namespace
#endif

void WatchHeldKeysOnX11([[maybe_unused]] KeyRepeatGuard& guard) {
#if PUNTWIJZER_X11
    // Another platform (Wayland, a screen of the program's own) reports
    // held keys itself.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* const x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    // A server without XKB sends a held key's repeats as releases and
    // presses: the guard then drops the presses by their time.
    if (!AskForDetectableAutoRepeat(x11->connection())) return;
    qGuiApp->installNativeEventFilter(new KeyReleases(guard));
    guard.SeeEveryRelease();
    // The server tells which keys are down (their key codes, which Qt
    // gives as the native scan codes).
    guard.KeysDown([connection = x11->connection()] {
        std::vector<quint32> down;
        xcb_query_keymap_reply_t* const keymap =
            xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
        if (keymap == nullptr) return down;
        for (quint32 code = 0; code < 256; ++code) {
            if ((keymap->keys[code / 8] >> (code % 8)) & 1) down.push_back(code);
        }
        std::free(keymap);
        return down;
    });
#endif
}

}  // namespace puntwijzer::app

// A keyboard and a mouse on a Wayland compositor, for the tests that drive
// the real window there: the compositor's virtual keyboard
// (zwp_virtual_keyboard_v1) and virtual pointer (zwlr_virtual_pointer_v1),
// made once and kept for the whole run, as a real keyboard and mouse are.
// Every event carries the time it is sent, in milliseconds of the
// monotonic clock, as a real device's does. On KWin, which offers neither,
// its fake input device (org_kde_kwin_fake_input, version 4), which KWin
// stamps with its own time.
//
// It reads one command a line from standard input and answers "ok" once
// the compositor has handled it (or "error: ..."):
//     key CODE down|up    a key by its Linux input code (KEY_ENTER is 28)
//     move X Y            the pointer to X, Y on the screen
//     button down|up      the left button
// Usage: wayland_input WIDTH HEIGHT  (the screen's size, for `move`)
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>
#include <wayland-client.h>

namespace {

// The two protocols' interfaces, as the protocols define them: each
// request by its name and the types of its arguments, in their order.
const wl_interface* no_types[8] = {};

const wl_message keyboard_requests[] = {
    {"keymap", "uhu", no_types},
    {"key", "uuu", no_types},
    {"modifiers", "uuuu", no_types},
    {"destroy", "", no_types},
};
const wl_interface virtual_keyboard = {"zwp_virtual_keyboard_v1", 1, 4, keyboard_requests, 0, nullptr};
const wl_interface* create_keyboard_types[] = {&wl_seat_interface, &virtual_keyboard};
const wl_message keyboard_manager_requests[] = {{"create_virtual_keyboard", "on", create_keyboard_types}};
const wl_interface virtual_keyboard_manager = {"zwp_virtual_keyboard_manager_v1", 1, 1,
                                               keyboard_manager_requests,         0, nullptr};

const wl_message pointer_requests[] = {
    {"motion", "uff", no_types},   {"motion_absolute", "uuuuu", no_types},
    {"button", "uuu", no_types},   {"axis", "uuf", no_types},
    {"frame", "", no_types},       {"axis_source", "u", no_types},
    {"axis_stop", "uu", no_types}, {"axis_discrete", "uufi", no_types},
    {"destroy", "", no_types},
};
const wl_interface virtual_pointer = {"zwlr_virtual_pointer_v1", 1, 9, pointer_requests, 0, nullptr};
const wl_interface* create_pointer_types[] = {&wl_seat_interface, &virtual_pointer};
const wl_message pointer_manager_requests[] = {{"create_virtual_pointer", "?on", create_pointer_types},
                                               {"destroy", "", no_types}};
const wl_interface virtual_pointer_manager = {"zwlr_virtual_pointer_manager_v1", 1, 2,
                                              pointer_manager_requests,          0, nullptr};

enum KeyboardRequest : std::uint32_t { kKeymap = 0, kKey = 1 };
// KWin's fake input: touch requests (4 to 8) unused.
const wl_message fake_input_requests[] = {
    {"authenticate", "ss", no_types},  {"pointer_motion", "ff", no_types},
    {"button", "uu", no_types},        {"axis", "uf", no_types},
    {"touch_down", "2uff", no_types},  {"touch_motion", "2uff", no_types},
    {"touch_up", "2u", no_types},      {"touch_cancel", "2", no_types},
    {"touch_frame", "2", no_types},    {"pointer_motion_absolute", "3ff", no_types},
    {"keyboard_key", "4uu", no_types},
};
const wl_interface fake_input = {"org_kde_kwin_fake_input", 4, 11, fake_input_requests, 0, nullptr};
constexpr std::uint32_t kFakeInputVersion = 4;

enum PointerRequest : std::uint32_t { kMotionAbsolute = 1, kButton = 2, kFrame = 4 };
enum FakeInputRequest : std::uint32_t { kAuthenticate = 0, kFakeButton = 2, kFakeMotionAbsolute = 9, kFakeKey = 10 };
constexpr std::uint32_t kKeymapFormatXkbV1 = 1;
constexpr std::uint32_t kLeftButton = 0x110;  // BTN_LEFT

struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* keyboard_manager = nullptr;
    wl_proxy* pointer_manager = nullptr;
    wl_proxy* fake_input = nullptr;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, virtual_keyboard_manager.name) == 0) {
        globals->keyboard_manager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &virtual_keyboard_manager, 1));
    } else if (std::strcmp(interface, virtual_pointer_manager.name) == 0) {
        globals->pointer_manager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &virtual_pointer_manager, 1));
    } else if (std::strcmp(interface, fake_input.name) == 0 && version >= kFakeInputVersion) {
        globals->fake_input = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &fake_input, kFakeInputVersion));
    }
}

void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registry_listener = {Global, GlobalRemoved};

std::uint32_t Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// The keyboard's keymap, the compositor's default one (evdev rules, a US
// layout), handed over in a file of its own.
bool SendKeymap(wl_proxy* keyboard) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    bool sent = false;
    if (text != nullptr) {
        const std::size_t size = std::strlen(text) + 1;
        const int fd = memfd_create("keymap", MFD_CLOEXEC);
        if (fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size)) {
            wl_proxy_marshal_flags(keyboard, kKeymap, nullptr, 1, 0, kKeymapFormatXkbV1, fd,
                                   static_cast<std::uint32_t>(size));
            sent = true;
        }
        if (fd >= 0) close(fd);
        std::free(text);
    }
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return sent;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: wayland_input WIDTH HEIGHT\n";
        return 2;
    }
    const std::uint32_t width = static_cast<std::uint32_t>(std::stoul(argv[1]));
    const std::uint32_t height = static_cast<std::uint32_t>(std::stoul(argv[2]));
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::cerr << "wayland_input: no Wayland display\n";
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &globals);
    wl_display_roundtrip(display);
    const bool virtual_devices =
        globals.seat != nullptr && globals.keyboard_manager != nullptr && globals.pointer_manager != nullptr;
    if (!virtual_devices && globals.fake_input == nullptr) {
        std::cerr << "wayland_input: the compositor offers no seat with a virtual keyboard and pointer, "
                     "and no fake input\n";
        return 1;
    }
    wl_proxy* keyboard = nullptr;
    wl_proxy* pointer = nullptr;
    wl_proxy* fake = virtual_devices ? nullptr : globals.fake_input;
    if (virtual_devices) {
        keyboard = wl_proxy_marshal_flags(globals.keyboard_manager, 0, &virtual_keyboard, 1, 0, globals.seat, nullptr);
        pointer = wl_proxy_marshal_flags(globals.pointer_manager, 0, &virtual_pointer, 1, 0, globals.seat, nullptr);
        if (!SendKeymap(keyboard) || wl_display_roundtrip(display) < 0) {
            std::cerr << "wayland_input: the keyboard could not be set up\n";
            return 1;
        }
    } else {
        wl_proxy_marshal_flags(fake, kAuthenticate, nullptr, kFakeInputVersion, 0, "Puntwijzer tests",
                               "keys and clicks of the tests");
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream command(line);
        std::string verb, state;
        command >> verb;
        if (verb == "key") {
            std::uint32_t code = 0;
            command >> code >> state;
            const std::uint32_t pressed = state == "down" ? 1u : 0u;
            if (fake != nullptr) {
                wl_proxy_marshal_flags(fake, kFakeKey, nullptr, kFakeInputVersion, 0, code, pressed);
            } else {
                wl_proxy_marshal_flags(keyboard, kKey, nullptr, 1, 0, Now(), code, pressed);
            }
        } else if (verb == "move") {
            std::uint32_t x = 0, y = 0;
            command >> x >> y;
            if (fake != nullptr) {
                wl_proxy_marshal_flags(fake, kFakeMotionAbsolute, nullptr, kFakeInputVersion, 0,
                                       wl_fixed_from_int(static_cast<int>(x)), wl_fixed_from_int(static_cast<int>(y)));
            } else {
                wl_proxy_marshal_flags(pointer, kMotionAbsolute, nullptr, 1, 0, Now(), x, y, width, height);
                wl_proxy_marshal_flags(pointer, kFrame, nullptr, 1, 0);
            }
        } else if (verb == "button") {
            command >> state;
            const std::uint32_t pressed = state == "down" ? 1u : 0u;
            if (fake != nullptr) {
                wl_proxy_marshal_flags(fake, kFakeButton, nullptr, kFakeInputVersion, 0, kLeftButton, pressed);
            } else {
                wl_proxy_marshal_flags(pointer, kButton, nullptr, 1, 0, Now(), kLeftButton, pressed);
                wl_proxy_marshal_flags(pointer, kFrame, nullptr, 1, 0);
            }
        } else {
            std::cout << "error: unknown command " << verb << std::endl;
            continue;
        }
        if (command.fail() || wl_display_roundtrip(display) < 0) {
            std::cout << "error: " << line << std::endl;
            return 1;
        }
        std::cout << "ok" << std::endl;
    }
    wl_display_disconnect(display);
    return 0;
}

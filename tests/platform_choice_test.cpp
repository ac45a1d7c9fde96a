// Whether the program goes through X11 rather than Qt's own Wayland: only
// on GNOME's Wayland session with an X display, and never against the
// user's own choice.
#include "app/platform_choice.h"

#include <ostream>

#include <gtest/gtest.h>

#include "case_name.h"

namespace puntwijzer::testing {
namespace {

// One row of the table below: a session as the environment describes it, and the answer
// `PrefersX11` must give for it. The rows fill it by position, so the order of the members here
// and in `app::Session` matters.
struct ChoiceCase {
    const char* what;
    app::Session session;
    bool x11;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `ChoiceCase`; a failing case is then printed by its name.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.what; }

class PlatformChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PlatformChoice, IsX11OnlyOnGnomesWaylandWithAnXDisplay) {
    EXPECT_EQ(app::PrefersX11(GetParam().session), GetParam().x11);
}

// The rows expecting true differ from the others by one condition at a time. The desktop is a
// colon-separated list matched by whole items, ignoring case: "Budgie:gnome" counts, "GNOMEish"
// and "::" do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformChoice,
    ::testing::Values(ChoiceCase{"gnome_on_wayland", {false, "GNOME", "wayland", ":0"}, true},
                      ChoiceCase{"ubuntus_gnome", {false, "ubuntu:GNOME", "wayland", ":0"}, true},
                      ChoiceCase{"gnome_among_others_in_any_case", {false, "Budgie:gnome", "wayland", ":1"}, true},
                      ChoiceCase{"gnome_classic", {false, "GNOME-Classic:GNOME", "wayland", ":0"}, true},
                      ChoiceCase{"gnome_without_x", {false, "GNOME", "wayland", ""}, false},
                      ChoiceCase{"gnome_on_x11", {false, "GNOME", "x11", ":0"}, false},
                      ChoiceCase{"the_user_named_a_platform", {true, "GNOME", "wayland", ":0"}, false},
                      ChoiceCase{"plasma", {false, "KDE", "wayland", ":0"}, false},
                      ChoiceCase{"sway", {false, "sway", "wayland", ":0"}, false},
                      ChoiceCase{"a_name_that_only_begins_with_gnome", {false, "GNOMEish", "wayland", ":0"}, false},
                      ChoiceCase{"no_desktop_named", {false, "", "wayland", ":0"}, false},
                      ChoiceCase{"an_empty_list_item", {false, "::", "wayland", ":0"}, false}),
    CaseName());

}  // namespace
}  // namespace puntwijzer::testing

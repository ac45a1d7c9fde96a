// A held key on an X server, as this program sees it: the server is asked
// to report it as one press, further presses while it is held, and one
// release when it comes up (XKB's detectable auto-repeat). Without asking,
// each repeat comes as a release and a press, and a button clicks on the
// release. Every release is handed to the key guard as the server sends
// it, also those that Qt drops because a message box blocks the window,
// and the guard asks the server which keys are down when the program gets
// the keyboard back.
#pragma once

#include "app/key_repeat_guard.h"

namespace puntwijzer::app {

// Does so where the program runs on an X server; elsewhere nothing: other
// systems mark a held key's repeats themselves.
void WatchHeldKeysOnX11(KeyRepeatGuard& guard);

}  // namespace puntwijzer::app

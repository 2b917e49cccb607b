#pragma once

#include <cstddef>
#include <string>

#include "platform/keyboard.h"
#include "platform/text_screen.h"

namespace mwq {

// Edits one echoed line at the cursor, up to maxLength characters, until
// ENTER; then ends the line. Backspace erases the last character.
std::string ReadLine(TextScreen& screen, Keyboard& keyboard, std::size_t maxLength);

}  // namespace mwq

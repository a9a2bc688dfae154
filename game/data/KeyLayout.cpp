/*
 * Maps game actions to key codes, choosing by the layout flag where the layouts differ; the hint
 * texts are built from those same codes.
 */
#include "KeyLayout.h"

#include <string>

#include "GameData.h"

namespace game {

int KeyLayout::firstAnswerKey() { return GameData::azerty ? 'A' : 'Q'; }

int KeyLayout::secondAnswerKey() { return 'E'; }

int KeyLayout::upKey() { return GameData::azerty ? 'Z' : 'W'; }

int KeyLayout::leftKey() { return GameData::azerty ? 'Q' : 'A'; }

int KeyLayout::downKey() { return 'S'; }

int KeyLayout::rightKey() { return 'D'; }

// Parentheses make this one character repeated once; braces would make two characters.
runtime::String KeyLayout::letter(int keyCode) { return std::string(1, static_cast<char>(keyCode)); }

runtime::String KeyLayout::moveLetters() {
    return std::string{static_cast<char>(upKey()), static_cast<char>(leftKey()), static_cast<char>(downKey()),
                       static_cast<char>(rightKey())};
}

}  // namespace game

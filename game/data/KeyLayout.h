#pragma once
// The letter keys of the keyboard layout in force (GameData::azerty, read at each call): on QWERTY
// the hero moves with W A S D and Q answers a question's first choice; on AZERTY he moves with
// Z Q S D and A answers it. E answers the second choice on both. Key codes are the upper-case
// letters' character codes; the hints a window shows name the same keys.
#include "platform/runtime/String.h"

namespace game {

class KeyLayout {
public:
    // "Yes", or a speech's first option.
    static int firstAnswerKey();
    // "No", or a speech's second option.
    static int secondAnswerKey();
    static int upKey();
    static int leftKey();
    static int downKey();
    static int rightKey();
    // The letter a key hint shows for a key code of this class.
    static runtime::String letter(int keyCode);
    // The four moves' letters, up, left, down, right: "WASD" or "ZQSD".
    static runtime::String moveLetters();
};

}  // namespace game

#pragma once
// Native input queued on SDL's event queue, as a player's keyboard and pointer give it.
#include <SDL.h>

namespace testing_game {

// A key as SDL reports it: its symbol under the keyboard's layout, its place on the keyboard
// (scan code) and the modifiers held.
struct NativeKey {
    // A key of the US layout, at the place its symbol has there: the plays name most keys so.
    NativeKey(SDL_Keycode us) : sym(us), place(SDL_GetScancodeFromKey(us)) {}
    constexpr NativeKey(SDL_Keycode sym, SDL_Scancode place, Uint16 mod = KMOD_NONE)
        : sym(sym), place(place), mod(mod) {}
    // The same key with the left Shift held.
    constexpr NativeKey shifted() const { return {sym, place, static_cast<Uint16>(mod | KMOD_LSHIFT)}; }

    SDL_Keycode sym;
    SDL_Scancode place;
    Uint16 mod = KMOD_NONE;
};

// A French (AZERTY) keyboard as SDL gives it: its letters Z, Q, A on the places of W, A, Q; its
// number row's symbols & é " ' ( - è _ ç à on the places of the digits 1 ... 9, 0.
struct Azerty {
    static constexpr NativeKey Z{SDLK_z, SDL_SCANCODE_W}, Q{SDLK_q, SDL_SCANCODE_A}, S{SDLK_s, SDL_SCANCODE_S},
        D{SDLK_d, SDL_SCANCODE_D}, A{SDLK_a, SDL_SCANCODE_Q}, E{SDLK_e, SDL_SCANCODE_E};
    // The number row's key of `digit` (0 ... 9).
    static constexpr NativeKey digit(int digit) {
        constexpr SDL_Keycode row[] = {0xE0 /* à */, '&', 0xE9 /* é */, '"', '\'', '(', '-', 0xE8 /* è */, '_',
                                       0xE7 /* ç */};
        return {row[digit], digit == 0 ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + digit - 1)};
    }
};

inline void pushKey(const NativeKey& key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key.sym;
    e.key.keysym.scancode = key.place;
    e.key.keysym.mod = key.mod;
    SDL_PushEvent(&e);
}

// Alt+Enter: Return down and up with Alt held.
inline void pushAltEnter() {
    for (bool down : {true, false}) pushKey(NativeKey{SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT}, down);
}

// Motion, or a left-button press or release, at (x, y) in window pixels.
inline void pushPointer(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

}  // namespace testing_game

#pragma once
// The fades of the UI root's sprites that someone waits for. A fade may carry a follow-up (the
// death text, the run summary, a quit or an exit, the skill tree, a saved floor's build): the
// tween library drops a running tween silently when a later tween of the same property starts,
// so a follow-up is owed here instead, and is never lost: it runs once, at the end of the fade
// that carries it. A later fade of the sprite that takes over one of its properties carries it
// on (it runs at that fade's end, after the fade's own end); stopping the sprite's fades runs it
// at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/display/DisplayObject.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Function.h"
#include "tween/actuators/GenericActuator.h"
#include "tween/easing/IEasing.h"

namespace game {

class CoverFades {
public:
    // Tweens sprite towards props over seconds with ease. cleanUp runs at this fade's end only (a
    // fade-out's removal: a later fade makes it moot); followUp is owed until it has run.
    runtime::Ref<::tween::GenericActuator> fade(const runtime::Ref<framework::DisplayObject>& sprite, double seconds,
                                                const runtime::Ref<runtime::DynamicObject>& props,
                                                const runtime::Ref<::tween::IEasing>& ease,
                                                const runtime::Ref<runtime::Function>& cleanUp = nullptr,
                                                const runtime::Ref<runtime::Function>& followUp = nullptr);
    // Stops every tween of sprite as the tween library stops it (their own ends run); the
    // follow-ups its fades owe run now too.
    void stop(const runtime::Ref<framework::DisplayObject>& sprite);
    // Stops one fade without its end; the follow-ups it carries run now.
    void cancel(const runtime::Ref<::tween::GenericActuator>& fade);
    // Whether a fade of sprite still owes a follow-up.
    bool owes(const framework::DisplayObject* sprite) const;
    // What is owed, by sprite name and carrier (for the game's checks); "" when nothing.
    std::string describe() const;

private:
    struct Owed {
        const framework::DisplayObject* sprite;
        std::string spriteName;
        std::vector<std::string> properties;
        runtime::Ref<runtime::Function> followUp;
        std::uint64_t carrier;
    };
    // The book outlives neither the root nor a fade's end: the fades reach it weakly.
    struct Book {
        std::vector<Owed> owed;
        // The running fades that carry a follow-up, by actuator.
        std::vector<std::pair<const ::tween::GenericActuator*, std::uint64_t>> carriers;
        std::uint64_t nextCarrier = 1;
    };
    // Runs, once, what the fade `carrier` owes, and forgets the fade.
    static void settle(Book& book, std::uint64_t carrier);
    std::shared_ptr<Book> book_ = std::make_shared<Book>();
};

}  // namespace game

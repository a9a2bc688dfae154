/*
 * Keeps a book of follow-ups, each tagged with the number of the fade now responsible for it.
 * Starting a fade takes a new number, and taking over an older fade's debt only rewrites the tag.
 * Completion, stop and cancel all lead to settle, which removes one number's entries and then runs
 * them. The carriers list leads from an actuator back to its number, which cancel needs.
 */
#include "CoverFades.h"

#include <algorithm>

#include "tween/Tweener.h"

namespace game {

using framework::DisplayObject;
using runtime::Function;
using runtime::Ref;

namespace {

// An empty list shares nothing, so a fade without props takes over no debt.
bool shareAName(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::any_of(a.begin(), a.end(), [&](const std::string& n) { return std::find(b.begin(), b.end(), n) != b.end(); });
}

}  // namespace

Ref<::tween::GenericActuator> CoverFades::fade(const Ref<DisplayObject>& sprite, double seconds,
                                               const Ref<runtime::DynamicObject>& props,
                                               const Ref<::tween::IEasing>& ease, const Ref<Function>& cleanUp,
                                               const Ref<Function>& followUp) {
    auto actuator = ::tween::Tweener::tween(sprite, seconds, props);
    if (!actuator) return nullptr;
    Book& book = *book_;
    const std::uint64_t carrier = book.nextCarrier++;
    const std::vector<std::string> names = props ? props->fieldNames() : std::vector<std::string>{};
    // What a fade this one overwrites owed is carried on by this one.
    bool carries = false;
    // Say fade 1 moves alpha and x and owes a follow-up, then fade 2 moves alpha: the entry passes
    // to 2 and lists alpha only, so a later fade of x leaves it there. If fade 1 still completes,
    // it finds nothing to settle.
    for (Owed& o : book.owed)
        if (o.sprite == sprite.get() && shareAName(o.properties, names)) {
            o.carrier = carrier;
            o.properties = names;
            carries = true;
        }
    if (followUp) {
        // Appended behind inherited entries, so older follow-ups run first.
        book.owed.push_back({sprite.get(), sprite->get_name().str(), names, followUp, carrier});
        carries = true;
    }
    // Fades that carry nothing any more (overwritten) are forgotten.
    book.carriers.erase(std::remove_if(book.carriers.begin(), book.carriers.end(),
                                       [&](const auto& c) {
                                           return std::none_of(book.owed.begin(), book.owed.end(),
                                                               [&](const Owed& o) { return o.carrier == c.second; });
                                       }),
                        book.carriers.end());
    // Fades are listed by bare address, so stale entries must go first: a later actuator at the
    // same address could otherwise match one in cancel.
    if (carries) book.carriers.emplace_back(actuator.get(), carrier);
    if (ease) actuator->ease(ease);
    // Once the book is gone, cleanUp still runs at the fade's end but no follow-up does.
    std::weak_ptr<Book> weak = book_;
    actuator->onComplete(Function::of([weak, cleanUp, carrier] {
        if (cleanUp) (*cleanUp)();
        if (auto kept = weak.lock()) settle(*kept, carrier);
    }));
    return actuator;
}

void CoverFades::stop(const Ref<DisplayObject>& sprite) {
    if (!sprite) return;
    ::tween::Tweener::stop(sprite);
    Book& book = *book_;
    // Numbers are copied out because settle erases from owed and a follow-up may add to it. A
    // number listed twice settles nothing the second time.
    std::vector<std::uint64_t> carriers;
    for (const Owed& o : book.owed)
        if (o.sprite == sprite.get()) carriers.push_back(o.carrier);
    for (std::uint64_t c : carriers) settle(book, c);
}

void CoverFades::cancel(const Ref<::tween::GenericActuator>& fade) {
    if (!fade) return;
    ::tween::Tweener::stop(fade, runtime::Value(), false, false);
    Book& book = *book_;
    const auto it = std::find_if(book.carriers.begin(), book.carriers.end(),
                                 [&](const auto& c) { return c.first == fade.get(); });
    // A fade that carries nothing is not listed, and then nothing runs.
    if (it != book.carriers.end()) settle(book, it->second);
}

bool CoverFades::owes(const DisplayObject* sprite) const {
    return std::any_of(book_->owed.begin(), book_->owed.end(), [&](const Owed& o) { return o.sprite == sprite; });
}

std::string CoverFades::describe() const {
    std::string out;
    for (const Owed& o : book_->owed) {
        if (!out.empty()) out += "; ";
        out += (o.spriteName.empty() ? std::string("a sprite") : o.spriteName) + " owes a follow-up (fade " +
               std::to_string(o.carrier) + ")";
    }
    return out;
}

void CoverFades::settle(Book& book, std::uint64_t carrier) {
    book.carriers.erase(std::remove_if(book.carriers.begin(), book.carriers.end(),
                                       [&](const auto& c) { return c.second == carrier; }),
                        book.carriers.end());
    // Taken off the book before any runs: a follow-up may start fades of its own.
    std::vector<Ref<Function>> due;
    // Erasing each entry as it is collected means a second settle with the same number runs
    // nothing.
    for (auto it = book.owed.begin(); it != book.owed.end();) {
        if (it->carrier == carrier) {
            due.push_back(it->followUp);
            it = book.owed.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& f : due) (*f)();
}

}  // namespace game

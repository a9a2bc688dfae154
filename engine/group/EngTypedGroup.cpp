/*
 * Keeps an ordered list in which a removal normally leaves an empty position that add fills before
 * it grows the list. Loops run up to length and read through memberAt, so a list that shrinks
 * midway yields nulls instead of bad reads. update and draw open a Pass, during which letGo moves
 * departing members to left_; closing the outermost Pass releases them. Code that empties
 * positions must therefore go through letGo.
 */
#include "EngTypedGroup.h"

#include <algorithm>
#include <cstdlib>

#include "engine/util/EngRandom.h"
#include "platform/runtime/Args.h"
#include "platform/runtime/Function.h"

namespace engine {

using runtime::Ref;
using runtime::Value;

EngTypedGroup::EngTypedGroup(int size) {
    set_maxSize(std::abs(size));
    collisionType = EngCollisionType::GROUP;
}

// A member without class information matches no class.
bool EngTypedGroup::isInstance(const EngBasic* member, const runtime::ClassInfo* cls) {
    const runtime::ClassInfo* ci = member->classInfo();
    return ci && ci->isSubclassOf(cls);
}

EngTypedGroup::Pass::~Pass() {
    if (--group.passes_ > 0 || group.left_.empty()) return;
    // Released outside the list: a member's end may reach the group again.
    std::vector<Member> gone;
    gone.swap(group.left_);
}

// Outside a pass the assignment drops the group's reference at once, which may free the member.
// Inside one the reference moves to left_ first.
void EngTypedGroup::letGo(Member& slot) {
    if (passes_ > 0 && slot) left_.push_back(std::move(slot));
    slot = nullptr;
}

void EngTypedGroup::shrinkTo(std::size_t n) {
    while (members.size() > n) {
        letGo(members.back());
        members.pop_back();
    }
}

void EngTypedGroup::storeAt(int i, const Member& member) {
    // After a splice, length can exceed the list's size, so a free position may lie past its end.
    // With length 3 and two entries, position 2 first grows the list to 3.
    if (i >= static_cast<int>(members.size())) members.resize(i + 1);
    members[i] = member;
}

EngTypedGroup::Member EngTypedGroup::add(const Member& member) {
    if (!member) return nullptr;
    // A member already present keeps its position and is not stored twice.
    if (std::find(members.begin(), members.end(), member) != members.end()) return member;
    // With a, empty, c, a new member goes to position 1 and length stays 3. This works in a full
    // group too.
    int i = getFirstNull();
    if (i != -1) {
        storeAt(i, member);
        if (i >= length) length = i + 1;
        return member;
    }
    // A group at its limit still returns the member without storing it, so the result does not
    // prove that it was added.
    if (maxSize == 0 || length < maxSize) {
        members.push_back(member);
        ++length;
    }
    return member;
}

// Without a limit, this reuses a member that no longer exists or creates one. With a limit, it
// creates until length reaches maxSize, then hands out positions in rotation, whether or not the
// member is in use and whatever its class.
EngTypedGroup::Member EngTypedGroup::recycle(const runtime::ClassInfo* cls, const Ref<runtime::Array>& arguments,
                                             bool force, bool revive) {
    auto create = [&]() -> Member {
        if (!cls) return nullptr;
        const Value* args = arguments ? arguments->items.data() : nullptr;
        int argc = arguments ? arguments->length() : 0;
        // The temporary returned by create lives until this statement ends, so made holds its own
        // reference before that one goes. An object that is not an EngBasic becomes null, which
        // add ignores.
        Ref<EngBasic> made(dynamic_cast<EngBasic*>(cls->create(args, argc).get()));
        return add(made);
    };
    if (maxSize == 0) {
        Member m = getFirstAvailable(cls, force);
        if (m) {
            if (revive) m->revive();
            return m;
        }
        return create();
    }
    if (length >= maxSize) {
        Member m(memberAt(_marker));
        // With maxSize 3, successive calls take positions 0, 1, 2 and then 0 again.
        if (++_marker >= maxSize) _marker = 0;
        // An empty position at the marker hands out nothing rather than failing.
        if (m && revive) m->revive();
        return m;
    }
    return create();
}

// The member is neither killed nor destroyed. Without splice, the other positions stay put; with
// it, later members move down one, so a loop in progress passes over the next one.
EngTypedGroup::Member EngTypedGroup::remove(const Member& member, bool splice) {
    if (membersEnded_) return nullptr;
    auto it = std::find(members.begin(), members.end(), member);
    if (!member || it == members.end()) return nullptr;
    letGo(*it);
    if (splice) members.erase(it);
    return member;
}

// The position is kept, and with it the update and draw order. The new member is not searched for,
// so one already in the group would then be held twice; null empties the position.
EngTypedGroup::Member EngTypedGroup::replace(const Member& oldMember, const Member& newMember) {
    auto it = std::find(members.begin(), members.end(), oldMember);
    if (!oldMember || it == members.end()) return nullptr;
    letGo(*it);
    *it = newMember;
    return newMember;
}

// Empty positions reach compare as null pointers, so it must accept them and order them
// consistently. Members that compare equal keep their order.
void EngTypedGroup::sort(const Compare& compare, int order) {
    std::stable_sort(members.begin(), members.end(),
                     [&](const Member& a, const Member& b) { return compare(order, a.get(), b.get()) < 0; });
}

void EngTypedGroup::setAll(const std::string& name, const Value& value, bool recurse) {
    for (int i = 0; i < length; ++i) {
        Ref<EngBasic> m(memberAt(i));
        if (!m) continue;
        // A nested group passes the value on to its members and does not receive it itself. A
        // sprite group is not marked GROUP, so it gets the field like any other member.
        if (recurse && m->collisionType == EngCollisionType::GROUP)
            static_cast<EngTypedGroup*>(m.get())->setAll(name, value, true);
        else
            m->setField(name, value);
    }
}

void EngTypedGroup::callAll(const std::string& name, const Ref<runtime::Array>& arguments, bool recurse) {
    for (int i = 0; i < length; ++i) {
        Ref<EngBasic> m(memberAt(i));
        if (!m) continue;
        if (recurse && m->collisionType == EngCollisionType::GROUP) {
            static_cast<EngTypedGroup*>(m.get())->callAll(name, arguments, true);
            continue;
        }
        Value f = m->getField(name);
        // A member lacking the function raises the runtime's null-function error here, so the
        // members after it are not called.
        if (!f.function()) runtime::Thrown::text(runtime::Thrown::NULL_FUNCTION);
        f.function()->callArgs(arguments ? arguments->items.data() : nullptr, arguments ? arguments->length() : 0);
    }
}

EngTypedGroup::Member EngTypedGroup::getFirstAvailable(const runtime::ClassInfo* cls, bool force) {
    for (int i = 0; i < length; ++i) {
        EngBasic* m = memberAt(i);
        if (!m || m->exists) continue;
        if (cls && !isInstance(m, cls)) continue;
        // force demands the very class, where the test above also accepts subclasses. That test
        // has already ruled out a null classInfo.
        if (cls && force && m->classInfo()->name() != cls->name()) continue;
        return Member(m);
    }
    return nullptr;
}

int EngTypedGroup::getFirstNull() {
    for (int i = 0; i < length; ++i)
        if (!memberAt(i)) return i;
    return -1;
}

EngTypedGroup::Member EngTypedGroup::getFirstExisting() {
    for (int i = 0; i < length; ++i)
        if (EngBasic* m = memberAt(i); m && m->exists) return Member(m);
    return nullptr;
}

EngTypedGroup::Member EngTypedGroup::getFirstAlive() {
    for (int i = 0; i < length; ++i)
        if (EngBasic* m = memberAt(i); m && m->exists && m->alive) return Member(m);
    return nullptr;
}

// exists is not checked, so a dead member that still exists is found too.
EngTypedGroup::Member EngTypedGroup::getFirstDead() {
    for (int i = 0; i < length; ++i)
        if (EngBasic* m = memberAt(i); m && !m->alive) return Member(m);
    return nullptr;
}

int EngTypedGroup::countLiving() {
    int count = -1;
    for (int i = 0; i < length; ++i) {
        EngBasic* m = memberAt(i);
        if (!m) continue;
        // The first member found turns -1 into 0: a group with one dead member counts 0 living,
        // one with only empty positions gives -1.
        if (count < 0) count = 0;
        if (m->exists && m->alive) ++count;
    }
    return count;
}

int EngTypedGroup::countDead() {
    int count = -1;
    for (int i = 0; i < length; ++i) {
        EngBasic* m = memberAt(i);
        if (!m) continue;
        if (count < 0) count = 0;
        if (!m->alive) ++count;
    }
    return count;
}

EngTypedGroup::Member EngTypedGroup::getRandom(int startIndex, int endIndex) {
    if (startIndex < 0) startIndex = 0;
    // Zero or a negative end stands for the whole length.
    if (endIndex <= 0) endIndex = length;
    return EngRandom::getObject(members, startIndex, endIndex);
}

void EngTypedGroup::clear() {
    // length drops first, so a member whose release reaches back into the group finds no positions
    // in use.
    length = 0;
    shrinkTo(0);
}

Ref<EngTypedGroupIterator> EngTypedGroup::iterator(EngTypedGroupIterator::Filter filter) {
    // The iterator takes a counted reference to this group, so the group must itself be managed by
    // such references.
    return runtime::make<EngTypedGroupIterator>(Ref<runtime::Object>(this), &members, std::move(filter));
}

// Each visit holds a reference to its member, so fn may remove it without a Pass. length is read
// anew each round, so members appended by fn are visited as well.
void EngTypedGroup::forEach(const Visitor& fn) {
    for (int i = 0; i < length; ++i)
        if (Ref<EngBasic> m{memberAt(i)}) fn(m.get());
}

void EngTypedGroup::forEachAlive(const Visitor& fn) {
    for (int i = 0; i < length; ++i)
        if (Ref<EngBasic> m{memberAt(i)}; m && m->exists && m->alive) fn(m.get());
}

void EngTypedGroup::forEachDead(const Visitor& fn) {
    for (int i = 0; i < length; ++i)
        if (Ref<EngBasic> m{memberAt(i)}; m && !m->alive) fn(m.get());
}

void EngTypedGroup::forEachExists(const Visitor& fn) {
    for (int i = 0; i < length; ++i)
        if (Ref<EngBasic> m{memberAt(i)}; m && m->exists) fn(m.get());
}

void EngTypedGroup::forEachOfType(const runtime::ClassInfo* cls, const Visitor& fn) {
    for (int i = 0; i < length; ++i)
        if (Ref<EngBasic> m{memberAt(i)}; m && isInstance(m.get(), cls)) fn(m.get());
}

// Zero lifts the limit, and a negative size counts by its magnitude. Going from five members to 3
// destroys those at positions 3 and 4, then drops their positions.
int EngTypedGroup::set_maxSize(int size) {
    maxSize = std::abs(size);
    if (_marker >= maxSize) _marker = 0;
    if (maxSize == 0 || membersEnded_ || maxSize >= length) return maxSize;
    for (int i = maxSize; i < length; ++i)
        if (Ref<EngBasic> m{memberAt(i)}) m->destroy();
    shrinkTo(static_cast<std::size_t>(maxSize));
    // Taken from the list, which after a splice may hold fewer entries than maxSize.
    length = static_cast<int>(members.size());
    return maxSize;
}

void EngTypedGroup::destroy() {
    EngBasic::destroy();
    if (membersEnded_) return;
    for (int i = 0; i < length; ++i)
        if (Ref<EngBasic> m{memberAt(i)}) m->destroy();
    // Clearing alone could free a member whose update is still running; letGo parks it until the
    // pass ends.
    for (Member& m : members) letGo(m);
    members.clear();
    // Set last, so a member can still remove itself from the group during its own destroy.
    membersEnded_ = true;
}

// Members that still exist are killed before the group itself.
void EngTypedGroup::kill() {
    for (int i = 0; i < length; ++i)
        if (Ref<EngBasic> m{memberAt(i)}; m && m->exists) m->kill();
    EngBasic::kill();
}

void EngTypedGroup::update() {
    Pass pass(*this);
    // length is re-read each round, so a member appended during the pass is updated in that same
    // pass.
    for (int i = 0; i < length; ++i)
        if (EngBasic* m = memberAt(i); m && m->exists && m->active) m->update();
}

void EngTypedGroup::draw() {
    Pass pass(*this);
    for (int i = 0; i < length; ++i)
        if (EngBasic* m = memberAt(i); m && m->exists && m->visible) m->draw();
}

}  // namespace engine

using engine::EngTypedGroup;

RUNTIME_DEFINE_CLASS(EngTypedGroup, "engine.group.EngTypedGroup", engine::EngBasic, (auto& b) {
    // Writing maxSize by name runs the setter and can destroy surplus members; writing length
    // changes only the number.
    b.template field<&EngTypedGroup::length>("length")
        .template property<&EngTypedGroup::get_maxSize, &EngTypedGroup::set_maxSize>("maxSize")
        .emptyInstance()
        .constructor([](const runtime::Value* args, int argc) -> runtime::Ref<runtime::Object> {
            return runtime::make<EngTypedGroup>(runtime::Args(args, argc).integer(0));
        });
})

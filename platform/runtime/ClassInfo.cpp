/*
 * Holds the member tables of a class and the process-wide registry that finds classes by path.
 * Each table is a vector in declaration order plus a map from name to position. Instance lookups
 * walk the base chain, while static lookups stay in the class itself.
 */
#include "ClassInfo.h"

#include <map>
#include <mutex>

namespace runtime {

namespace {
// Built on first use, so classes registering from static initialisers find it ready whatever order
// those run in.
std::map<std::string, const ClassInfo*, std::less<>>& registry() {
    static std::map<std::string, const ClassInfo*, std::less<>> r;
    return r;
}
}  // namespace

ClassInfo::ClassInfo(std::string path, const ClassInfo* base) : path_(std::move(path)), base_(base) {
    // The flag is copied once, so a base must be made dynamic before its subclasses are
    // constructed. RUNTIME_DEFINE_CLASS ensures this by completing the base's staticClass() first.
    if (base_ && base_->dynamic_) dynamic_ = true;
}

std::string ClassInfo::shortName() const {
    auto dot = path_.rfind('.');
    return dot == std::string::npos ? path_ : path_.substr(dot + 1);
}

std::string ClassInfo::dottedName() const {
    std::string name;
    for (std::size_t i = 0; i < path_.size(); ++i) {
        if (path_.compare(i, 2, "::") == 0) {
            name += '.';
            // Skips the second colon, so "a::b" becomes "a.b".
            ++i;
        } else {
            name += path_[i];
        }
    }
    return name;
}

bool ClassInfo::isSubclassOf(const ClassInfo* other) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c == other) return true;
    return false;
}

int ClassInfo::indexOf(const std::vector<Member>&, const std::unordered_map<std::string, int>& idx,
                       std::string_view name) {
    auto it = idx.find(std::string(name));
    return it == idx.end() ? -1 : it->second;
}

const Member* ClassInfo::findMember(std::string_view name) const {
    // The nearest class wins, so a derived member hides a base member of the same name. The result
    // points into members_, and a later addMember may invalidate it.
    for (const ClassInfo* c = this; c; c = c->base_) {
        int i = indexOf(c->members_, c->memberIndex_, name);
        if (i >= 0) return &c->members_[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

const Member* ClassInfo::findStatic(std::string_view name) const {
    int i = indexOf(statics_, staticIndex_, name);
    return i >= 0 ? &statics_[static_cast<std::size_t>(i)] : nullptr;
}

std::vector<std::string> ClassInfo::instanceFieldNames() const {
    std::vector<std::string> out;
    for (const ClassInfo* c = this; c; c = c->base_)
        for (const Member& m : c->members_)
            if (m.listed()) out.push_back(m.name);
    return out;
}

std::vector<std::string> ClassInfo::staticNames() const {
    std::vector<std::string> out;
    for (const Member& m : statics_) out.push_back(m.name);
    return out;
}

void ClassInfo::addMember(Member m) {
    auto it = memberIndex_.find(m.name);
    if (it != memberIndex_.end()) {
        // Replacing in place keeps the member's position in the listing.
        // ClassBuilder::readOnlyProperty relies on this to swap in its shadowed copy.
        members_[static_cast<std::size_t>(it->second)] = std::move(m);
        return;
    }
    // The index is recorded first, while size() is still the new position and m.name has not been
    // moved away.
    memberIndex_[m.name] = static_cast<int>(members_.size());
    members_.push_back(std::move(m));
}

void ClassInfo::addStatic(Member m) {
    auto it = staticIndex_.find(m.name);
    if (it != staticIndex_.end()) {
        statics_[static_cast<std::size_t>(it->second)] = std::move(m);
        return;
    }
    staticIndex_[m.name] = static_cast<int>(statics_.size());
    statics_.push_back(std::move(m));
}

Ref<Object> ClassInfo::createEmpty() const { return empty_ ? empty_() : Ref<Object>(); }

Ref<Object> ClassInfo::create(const Value* args, int argc) const {
    return factory_ ? factory_(args, argc) : Ref<Object>();
}

// A later class with the same path replaces the earlier one. Just the pointer is kept, so the
// ClassInfo must outlive its use through the registry.
void ClassInfo::registerClass(const ClassInfo* ci) { registry()[ci->name()] = ci; }

const ClassInfo* ClassInfo::find(std::string_view path) {
    auto& r = registry();
    auto it = r.find(path);
    return it == r.end() ? nullptr : it->second;
}

}  // namespace runtime

#include "DynamicObject.h"

namespace runtime {

DynamicObject::DynamicObject(std::initializer_list<std::pair<std::string, Value>> fields) {
    names_.reserve(fields.size());
    if (fields.size() > INLINE) rest_.reserve(fields.size() - INLINE);
    for (const auto& f : fields) *dynamicSlot(f.first, true) = f.second;
}

Value* DynamicObject::dynamicSlot(std::string_view name, bool create) {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return &valueAt(i);
    if (!create) return nullptr;
    ++layout_;
    names_.emplace_back(name);
    if (names_.size() <= INLINE) return &first_[names_.size() - 1];
    return &rest_.emplace_back();
}

void DynamicObject::dynamicNames(std::vector<std::string>& out) const {
    out.insert(out.end(), names_.begin(), names_.end());
}

bool DynamicObject::removeField(std::string_view name) {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] != name) continue;
        names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(i));
        // The later values move down one place; the one left free past the last is cleared.
        for (; i + 1 < INLINE; ++i) first_[i] = std::move(first_[i + 1]);
        if (i < INLINE) {
            if (rest_.empty()) {
                first_[i] = Value();
            } else {
                first_[i] = std::move(rest_.front());
                rest_.erase(rest_.begin());
            }
        } else {
            rest_.erase(rest_.begin() + static_cast<std::ptrdiff_t>(i - INLINE));
        }
        ++layout_;
        return true;
    }
    return false;
}

std::string DynamicObject::toString() const {
    if (names_.empty()) return "{}";
    std::string s = "{ ";
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (i) s += ", ";
        s += names_[i] + " : " + valueAt(i).toText();
    }
    return s + " }";
}

}  // namespace runtime

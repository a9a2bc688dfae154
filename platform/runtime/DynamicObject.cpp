/*
 * Keeps a record's fields in a vector searched from the front. Adding or removing a field calls
 * moved(), which tells holders of slot pointers to fetch them again, while overwriting a value
 * changes no layout.
 */
#include "DynamicObject.h"

namespace runtime {

std::atomic<uint32_t> DynamicObject::watchedMoves_{0};

DynamicObject::DynamicObject(std::initializer_list<std::pair<std::string, Value>> fields) {
    fields_.reserve(fields.size());
    // Going through dynamicSlot makes a repeated name overwrite the earlier value instead of
    // adding a second field.
    for (const auto& f : fields) *dynamicSlot(f.first, true) = f.second;
}

Value* DynamicObject::dynamicSlot(std::string_view name, bool create) {
    for (auto& f : fields_)
        if (f.first == name) return &f.second;
    if (!create) return nullptr;
    moved();
    fields_.emplace_back(std::string(name), Value());
    return &fields_.back().second;
}

void DynamicObject::dynamicNames(std::vector<std::string>& out) const {
    for (const auto& f : fields_) out.push_back(f.first);
}

bool DynamicObject::removeField(std::string_view name) {
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        if (it->first == name) {
            // Later fields shift down one place, so an old slot pointer could now reach a
            // different field's value.
            fields_.erase(it);
            moved();
            return true;
        }
    }
    return false;
}

std::string DynamicObject::toString() const {
    if (fields_.empty()) return "{}";
    std::string s = "{ ";
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (i) s += ", ";
        s += fields_[i].first + " : " + fields_[i].second.toText();
    }
    return s + " }";
}

}  // namespace runtime

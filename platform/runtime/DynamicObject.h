#pragma once
// A plain record whose fields are created by writing them (native event records, anonymous
// objects, serialized objects). Fields keep the order of their first write. The values of the
// first few fields are kept inside the record, next to its layout word, so a writer that checks
// the layout and writes those fields touches one block of memory.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Value.h"

namespace runtime {

class DynamicObject : public Object {
public:
    DynamicObject() = default;
    DynamicObject(std::initializer_list<std::pair<std::string, Value>> fields);

    bool removeField(std::string_view name);
    std::size_t size() const { return names_.size(); }
    // The storage of an existing field (null when there is none): valid while layout() stays
    // the same, as adding or removing a field may move every field's storage.
    Value* fieldSlot(std::string_view name) { return dynamicSlot(name, false); }
    uint32_t layout() const { return layout_; }
    std::string toString() const override;  // "{ a : 1, b : x }"

protected:
    Value* dynamicSlot(std::string_view name, bool create) override;
    void dynamicNames(std::vector<std::string>& out) const override;

private:
    // The fields whose values are kept inside the record.
    static constexpr std::size_t INLINE = 3;
    Value& valueAt(std::size_t i) { return i < INLINE ? first_[i] : rest_[i - INLINE]; }
    const Value& valueAt(std::size_t i) const { return i < INLINE ? first_[i] : rest_[i - INLINE]; }

    uint32_t layout_ = 0;  // changed whenever a field is added or removed
    // The values of fields 0 to INLINE - 1 (null past the last field), then of the others.
    Value first_[INLINE];
    std::vector<Value> rest_;
    // Every field's name, in the order of first write.
    std::vector<std::string> names_;
};

}  // namespace runtime

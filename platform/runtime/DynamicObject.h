#pragma once
// A plain record whose fields are created by writing them (native event records, anonymous
// objects, serialized objects). Fields keep the order of their first write.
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
    std::size_t size() const { return fields_.size(); }
    // The storage of an existing field (null when there is none): valid while layout() stays
    // the same, as adding or removing a field may move every field's storage.
    Value* fieldSlot(std::string_view name) { return dynamicSlot(name, false); }
    uint32_t layout() const { return layout_; }
    std::string toString() const override;  // "{ a : 1, b : x }"

protected:
    Value* dynamicSlot(std::string_view name, bool create) override;
    void dynamicNames(std::vector<std::string>& out) const override;

private:
    std::vector<std::pair<std::string, Value>> fields_;
    uint32_t layout_ = 0;  // changed whenever a field is added or removed
};

}  // namespace runtime

#pragma once
// A plain record whose fields are created by writing them (native event records, anonymous
// objects, serialized objects). Fields keep the order of their first write.
#include <atomic>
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
    // the same, as adding or removing a field may move every field's storage. The record is
    // watched from then on: each later change of its layout also advances watchedMoves().
    Value* fieldSlot(std::string_view name) {
        watched_ = true;
        return dynamicSlot(name, false);
    }
    uint32_t layout() const { return layout_; }
    // Advanced whenever the layout of a record whose slots were handed out changes: a holder of
    // slots into many records looks at those records again only when it has moved.
    static uint32_t watchedMoves() { return watchedMoves_.load(std::memory_order_relaxed); }
    std::string toString() const override;  // "{ a : 1, b : x }"

protected:
    Value* dynamicSlot(std::string_view name, bool create) override;
    void dynamicNames(std::vector<std::string>& out) const override;

private:
    void moved() {
        ++layout_;
        if (watched_) watchedMoves_.fetch_add(1, std::memory_order_relaxed);
    }

    static std::atomic<uint32_t> watchedMoves_;
    std::vector<std::pair<std::string, Value>> fields_;
    uint32_t layout_ = 0;  // changed whenever a field is added or removed
    bool watched_ = false;
};

}  // namespace runtime

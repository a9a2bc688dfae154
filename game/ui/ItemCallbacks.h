#pragma once
// The item strips' callbacks where items are only shown: choosing, using and deselecting an item
// do nothing.
#include "game/data/Item.h"

namespace game {

class ItemCallbacks {
public:
    static void nullItemSelectUse(const runtime::Ref<Item>&) {}
    static void nullItemDeselect() {}
};

}  // namespace game

#pragma once
// Items of the tables in the running game: found by name, counted in the bag, named in a slot,
// found in the inventory strip, and
// each shown in one item details panel, its drawn name held against its drawn price (the coin or
// the MP icon with the figure) on the same row.
#include <sstream>
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/kit/ItemDetails.h"
#include "game/kit/ItemIcon.h"
#include "game/core/C.h"
#include "game/core/Game.h"
#include "game/root/UI.h"
#include "game/ui/ItemInventory.h"
#include "tests/game/DrawnBounds.h"

namespace testing_game {

inline runtime::Ref<game::ItemData> itemNamed(const char* name) {
    for (const auto& data : game::ItemData::ALL_ITEMS)
        if (data->name.str() == name) return data;
    return nullptr;
}

// How many of a definition the bag holds.
inline int heldOfKind(const runtime::Ref<game::ItemData>& data) {
    int n = 0;
    for (const auto& item : game::GameData::items)
        if (item->data == data) n += item->amount;
    return n;
}

// The name of what is worn in `slot`, or "".
inline std::string wornIn(int slot) {
    const auto& worn = game::GameData::equippedItems;
    return slot < static_cast<int>(worn.size()) && worn[slot] ? worn[slot]->data->name.str() : "";
}

// The inventory strip's icon of a definition, or null.
inline runtime::Ref<game::ItemIcon> stripIconOfKind(const runtime::Ref<game::ItemData>& data) {
    for (const auto& entry : game::Game::ui->inventory()->itemScroller->currentItems)
        if (auto icon = entry.cast<game::ItemIcon>(); icon && icon->item->data.get() == data.get()) return icon;
    return nullptr;
}

struct NameOverPrice {
    std::string name;
    double pixels = 0;
};

// The drawn columns of the price the panel shows: coin and figure, or MP icon and cost.
inline DrawnSpan drawnPrice(const game::ItemDetails& panel) {
    const auto& holder = panel.goldSprite->get_visible() ? panel.goldSprite : panel.mpUseSprite;
    const auto& figure = panel.goldSprite->get_visible() ? panel.goldText : panel.mpUseText;
    DrawnSpan span = drawnColumns(holder->getChildAt(0).cast<framework::Bitmap>());
    return span.add(drawnColumns(figure));
}

// The items whose name runs into the price in `panel`, and by how many pixels; the panel shows
// its former item again afterwards. `checked` counts the items shown.
inline std::vector<NameOverPrice> namesOverPrice(const runtime::Ref<game::ItemDetails>& panel, int* checked = nullptr) {
    std::vector<NameOverPrice> over;
    const auto before = panel->item;
    int n = 0;
    for (const auto& data : game::ItemData::ALL_ITEMS) {
        panel->set_item(runtime::make<game::Item>(data));
        ++n;
        const double pixels = drawnColumns(panel->nameText).overlap(drawnPrice(*panel));
        if (pixels > 0) over.push_back({data->name.str(), pixels});
    }
    panel->set_item(before);
    if (checked) *checked = n;
    return over;
}

inline std::string describe(const std::vector<NameOverPrice>& over) {
    std::ostringstream out;
    for (const auto& o : over) out << "\"" << o.name << "\" by " << o.pixels << " px; ";
    return out.str();
}

}  // namespace testing_game

namespace testing_game {

// The names of the tables as the strip's rows draw them under their icons: those whose drawn
// text is wider than the row's name width or taller than its lines.
inline std::vector<std::string> namesPastTheirRow() {
    std::vector<std::string> past;
    const int width = game::C::ITEM_SIZE + 40;
    for (const auto& data : game::ItemData::ALL_ITEMS) {
        auto icon = runtime::make<game::ItemIcon>(runtime::make<game::Item>(data), true);
        const auto& name = icon->nameText;
        const int lineHeight = name->font->height + name->lineSpacing;
        const double drawn = drawnColumns(name).width();
        if (drawn > width || name->textHeight > game::ItemIcon::NAME_LINES * lineHeight)
            past.push_back(data->name.str() + " (" + std::to_string(static_cast<int>(drawn)) + " px, " +
                           std::to_string(name->textHeight) + " px high)");
        // The name sprite may be a cached one: it leaves the icon before the icon goes.
        if (auto holder = name->get_parent()) holder->removeChild(name);
        icon->destroy();
    }
    return past;
}

}  // namespace testing_game

/*
 * Turns a list of monster ids into scroller entries and handles picking one. Building the entries
 * also fills a parallel list of monster data. A tap leads to selectItem, which clears the old
 * selection, finds the entry's position in the strip and uses it to pick the data for the
 * callback, so both lists must keep the same order. A single frame is shared and moved from entry
 * to entry.
 */
#include "MonsterScroller.h"

#include <cmath>

#include "framework/geom/Rectangle.h"
#include "game/data/MonsterData.h"
#include "game/core/PixelSmoother.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {
// The picture's own size: the idle cell, or the whole bitmap without an animation.
void pictureSize(const MonsterData& data, int& w, int& h) {
    // The demon is shown from a picture asset of its own, so its size is given here and not read
    // from idleAnim.
    if (data.id == MonsterData::DEMON_ID) {
        w = 36;
        h = 57;
    } else {
        w = data.idleAnim->width;
        h = data.idleAnim->height;
    }
}
}  // namespace

MonsterScroller::MonsterScroller(int areaWidth, const Ref<Function>& selectMonsterFunction,
                                 const Ref<Function>& deselectMonsterFunction, bool translucentBack)
    : BaseScroller(areaWidth, SCROLLER_HEIGHT, SCROLL_WIN_SIZE, SCROLL_WIN_EDGE_SIZE, ITEM_SPACING,
                   nullptr, nullptr, translucentBack),
      selectMonsterFunction(selectMonsterFunction), deselectMonsterFunction(deselectMonsterFunction) {
    // The base stores its callbacks only; they are bound once this object is whole.
    tapItemFunction = Function::method<&MonsterScroller::tapItem>(this);
    subDeselectItem = Function::method<&MonsterScroller::deselectItem>(this);
    auto box = make<framework::BitmapData>(50, 50, true, static_cast<int>(0xFFFFFFFF));
    // Leaves an opaque white border 3 pixels wide around a mostly transparent middle, so the
    // picture shows through.
    box->fillRect(make<framework::Rectangle>(3, 3, 44, 44), 0x33FFFFFF);
    selectBox = make<BitmapSprite>(box, false, true);
    selectBox->set_mouseChildren(false);
    selectBox->set_mouseEnabled(false);
}

void MonsterScroller::setMonsters(const std::vector<int>& ids) {
    monsterDatas.clear();
    std::vector<Ref<BitmapSprite>> entries;
    for (int id : ids) {
        Ref<MonsterData> data = MonsterData::findDataWithID(id);
        // An id the table no longer has (an old or edited save) gets no entry.
        if (!data) continue;
        auto entry = make<BitmapSprite>();
        Ref<BitmapSprite> pic;
        int w = 0, h = 0;
        if (data->id == MonsterData::DEMON_ID) {
            pic = make<BitmapSprite>(PixelSmoother::smoothAsset("assets/ui/demonDetailsPic.png"));
        } else {
            pic = make<BitmapSprite>(data->bmd);
            if (data->idleAnim) pic->setNewAnim(data->idleAnim);
        }
        if (data->id == MonsterData::DEMON_ID || data->idleAnim) {
            pictureSize(*data, w, h);
        } else if (data->bmd) {
            w = data->bmd->get_width();
            h = data->bmd->get_height();
        }
        pic->set_scaleX(2);
        pic->set_scaleY(2);
        // Centres the doubled picture in the 120 wide entry, as (120 - 2w) / 2 is 60 - w, and
        // stands it on y 80 whatever its height, above the name at 90. The demon, 36 by 57, lands
        // at x 24, y -34 and ends at 80.
        pic->set_x(static_cast<int>(60 - w));
        pic->set_y((40 - h) * 2);
        entry->addChild(pic);
        auto name = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, data->name, true, 120, 2, true);
        name->set_y(90);
        entry->addChild(name);
        entry->set_mouseEnabled(false);
        entry->set_visible(false);
        monsterDatas.push_back(data);
        entries.push_back(entry);
    }
    populateScroller(entries);
}

void MonsterScroller::tapItem(const Ref<framework::Event>& event) {
    // A strip that has moved by more than 2 since scrollStart was being dragged, not tapped: 3 is
    // ignored, 2 still selects.
    if (std::abs(scrollStart - scrollAmount) > 2) return;
    if (auto entry = event->get_currentTarget().cast<BitmapSprite>()) selectItem(entry, false);
}

void MonsterScroller::selectItem(const Ref<BitmapSprite>& entry, bool forceCenter) {
    deselectItem();
    selItem = entry;
    std::size_t index = 0;
    while (index < currentItems.size() && currentItems[index].get() != entry.get()) ++index;
    // An entry that is not in the strip ends the search at the strip's size and gets no select
    // callback and no frame.
    if (index >= monsterDatas.size()) return;
    const Ref<MonsterData>& data = monsterDatas[index];
    (*selectMonsterFunction)(data);
    if (auto parent = selectBox->get_parent()) parent->removeChild(selectBox);
    int w = 0, h = 0;
    pictureSize(*data, w, h);
    // The frame reaches 6 past the doubled picture on each side; (37 - h) * 2 is the picture's y
    // less 6. For the demon that is x 18, y -40, 84 wide and 126 high.
    selectBox->set_x(static_cast<int>((60 - w) * 2 * 0.5) - 6);
    selectBox->set_y((37 - h) * 2);
    selectBox->set_width(2 * w + 12);
    selectBox->set_height(2 * h + 12);
    entry->addChild(selectBox);
    const double x = entry->get_x();
    // Centres an entry near either end of the area. With areaWidth 600 that means x below 60 or
    // above 490; between them the strip stays where it is.
    if (forceCenter || x < areaWidth * 0.1 || x + 50 > areaWidth * 0.9) centerSelectedItem(entry);
}

// The selection is cleared before the callback, which runs even when nothing was selected.
void MonsterScroller::deselectItem() {
    selItem = nullptr;
    (*deselectMonsterFunction)();
}

}  // namespace game

using game::MonsterScroller;

RUNTIME_DEFINE_CLASS(MonsterScroller, "MonsterScroller", game::BaseScroller, (auto& b) {
    b.template field<&MonsterScroller::selItem>("selItem")
        .template method<&MonsterScroller::deselectItem>("deselectItem")
        .emptyInstance();
})

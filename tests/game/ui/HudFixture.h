#pragma once
// The HUD panels over the real back end (the kit's fixture), with a clean inventory and
// the tests' recording fakes for the UI root and exploration-state hooks the panels call.
#include <memory>
#include <string>
#include <vector>

#include "game/data/DataMap.h"
#include "game/data/DataUI.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/kit/ItemIcon.h"
#include "game/kit/UIColor.h"
#include "game/core/Audio.h"
#include "game/ui/HeldItemIcon.h"
#include "game/ui/EquipmentSlot.h"
#include "game/ui/HotkeyWindow.h"
#include "game/kit/HudLink.h"
#include "tests/game/data/FakeDataMap.h"
#include "tests/game/data/FakeDataUI.h"
#include "tests/game/kit/FakeHudLink.h"
#include "game/ui/ItemInventory.h"
#include "tests/game/kit/KitFixture.h"

class HudFixture : public KitFixture {
protected:
    std::shared_ptr<FakeDataUI> ui = FakeDataUI::withHeldIcons();
    std::shared_ptr<FakeDataMap> map = std::make_shared<FakeDataMap>();
    std::shared_ptr<FakeHudLink> root = std::make_shared<FakeHudLink>();

    void SetUp() override {
        KitFixture::SetUp();
        game::Game::gameWidth = 960;
        game::Game::gameHeight = 540;
        game::GameData::uiColor = game::UIColor::DARK_PURPLE_GRAY;
        game::GameData::inCave = true;
        game::GameData::items.clear();
        game::GameData::itemIcons.clear();
        game::GameData::hotkeySlotItems.clear();
        game::GameData::equippedItems.assign(10, nullptr);
        game::GameData::bestiaryMonsterIDs.clear();
        game::GameData::itemsNeedSorted = false;
        game::ItemIcon::createNameCaches();
        game::DataUI::install(ui);
        game::DataMap::install(map);
        game::HudLink::install(root);
    }

    void TearDown() override {
        game::DataUI::install(nullptr);
        game::DataMap::install(nullptr);
        game::HudLink::install(nullptr);
        game::GameData::items.clear();
        game::GameData::itemIcons.clear();
        game::GameData::hotkeySlotItems.clear();
        KitFixture::TearDown();
    }

    // A definition of its own (id = type base + n) and an item of it.
    static runtime::Ref<game::Item> item(int type, int n, const char* name, int slot = -1, bool artifact = false) {
        auto data = runtime::make<game::ItemData>(type, slot, name);
        data->id = type + n;
        data->value = 10;
        data->artifact = artifact;
        auto it = runtime::make<game::Item>(data, false);
        it->artifact = artifact;
        return it;
    }
    // Adds to the inventory; the held stack.
    static runtime::Ref<game::Item> hold(const runtime::Ref<game::Item>& it, int amount = 1) {
        return game::GameData::addItem(it, amount, false, false);
    }
};

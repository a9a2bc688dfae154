/*
 * Swaps recording fakes in for five game-wide hooks while one object lives. The members are built
 * before the constructor's body runs, so the hooks in force are saved first and the fakes
 * installed after; the destructor installs the saved ones again. Objects may nest, as long as they
 * end in the reverse order of their making. The fakes are public, so a test can reach them.
 */
#pragma once
// The tests' recording fakes of every hook the game's parts answer each other through, installed
// for a scope's life; what was installed before comes back afterwards.
#include <memory>

#include "game/data/DataAchievements.h"
#include "game/data/DataFloor.h"
#include "game/data/DataMap.h"
#include "game/data/DataUI.h"
#include "game/kit/HudLink.h"
#include "tests/game/data/FakeDataAchievements.h"
#include "tests/game/data/FakeDataFloor.h"
#include "tests/game/data/FakeDataMap.h"
#include "tests/game/data/FakeDataUI.h"
#include "tests/game/kit/FakeHudLink.h"

struct InstalledHooks {
    std::shared_ptr<FakeDataUI> ui = std::make_shared<FakeDataUI>();
    std::shared_ptr<FakeDataMap> map = std::make_shared<FakeDataMap>();
    std::shared_ptr<FakeDataFloor> floor = std::make_shared<FakeDataFloor>();
    std::shared_ptr<FakeDataAchievements> achievements = std::make_shared<FakeDataAchievements>();
    std::shared_ptr<FakeHudLink> hud = std::make_shared<FakeHudLink>();

    InstalledHooks() {
        game::DataUI::install(ui);
        game::DataMap::install(map);
        game::DataFloor::install(floor);
        game::DataAchievements::install(achievements);
        game::HudLink::install(hud);
    }
    ~InstalledHooks() {
        game::DataUI::install(before.ui);
        game::DataMap::install(before.map);
        game::DataFloor::install(before.floor);
        game::DataAchievements::install(before.achievements);
        game::HudLink::install(before.hud);
    }
    // A copy would hold the same saved hooks and reinstall them a second time when it ended.
    InstalledHooks(const InstalledHooks&) = delete;
    InstalledHooks& operator=(const InstalledHooks&) = delete;

private:
    // The initialisers call current() while before is being constructed. Moving that work after
    // the install calls would save the fakes themselves.
    struct Before {
        std::shared_ptr<game::DataUI> ui = game::DataUI::current();
        std::shared_ptr<game::DataMap> map = game::DataMap::current();
        std::shared_ptr<game::DataFloor> floor = game::DataFloor::current();
        std::shared_ptr<game::DataAchievements> achievements = game::DataAchievements::current();
        std::shared_ptr<game::HudLink> hud = game::HudLink::current();
    } before;
};

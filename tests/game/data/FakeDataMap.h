#pragma once
// The tests' one recording fake of the exploration state as the data model sees it: the battle
// flag and queued spell the test sets, every label, effect and mode written to the recorder.
#include <string>
#include <vector>

#include "DataRecorder.h"
#include "game/data/DataMap.h"

class FakeDataMap : public game::DataMap {
public:
    FakeDataMap() : r(own) {}
    explicit FakeDataMap(DataRecorder& recorder) : r(recorder) {}

    bool inBattle() override { return battle; }
    runtime::String battleMagicEffect() override { return magicEffect; }
    // The battle queues the spell until the hero's next hit.
    void useAttackSpell(const runtime::Ref<game::Item>& item) override {
        magicEffect = item->data->name;
        attackSpells.push_back(item);
        r.record("attackSpell:" + item->data->name.str());
    }
    void revealMap() override { r.record("revealMap"); }
    void startChooseTileMode(const runtime::Ref<game::Item>& item) override {
        r.record("chooseTile:" + item->data->name.str());
    }
    void useWings() override { r.record("useWings"); }
    void floatStatLabel(const runtime::String& text) override { r.record("statLabel:" + text.str()); }
    void floatRestoreLabel(const runtime::String& text, int y) override {
        r.record("restoreLabel:" + text.str() + "@" + std::to_string(y));
    }
    void playHealAnimation() override { r.record("healAnim"); }
    void floatRefusal(const runtime::String& text) override {
        refusals.push_back(text);
        r.record("refusal:" + text.str());
    }
    void addMenuEffect(const runtime::Ref<runtime::Object>& sprite) override { menuEffects.push_back(sprite); }

    DataRecorder own;
    DataRecorder& r;
    bool battle = false;
    runtime::String magicEffect = "";
    std::vector<runtime::String> refusals;
    std::vector<runtime::Ref<game::Item>> attackSpells;
    std::vector<runtime::Ref<runtime::Object>> menuEffects;
};

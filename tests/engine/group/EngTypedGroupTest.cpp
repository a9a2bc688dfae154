// Groups: holes, splicing removal, limits and the recycling ring, counts, class filters, kill
// and destroy, by-name access.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EngBasic.h"
#include "engine/group/EngGroup.h"
#include "engine/system/EngSound.h"
#include "engine/util/EngSort.h"

using engine::EngBasic;
using engine::EngGroup;
using runtime::make;
using runtime::Ref;

namespace {

class Counter : public EngBasic {
    RUNTIME_CLASS(Counter)
public:
    Counter() = default;
    explicit Counter(runtime::NoInit n) : EngBasic(n) {}
    void update() override { ++updates; }
    void draw() override { ++draws; }
    void bump(int by) { updates += by; }
    int updates = 0;
    int draws = 0;
};

class SubCounter : public Counter {
    RUNTIME_CLASS(SubCounter)
public:
    SubCounter() = default;
    explicit SubCounter(runtime::NoInit n) : Counter(n) {}
};

}  // namespace

RUNTIME_DEFINE_CLASS(Counter, "tests.engine.Counter", engine::EngBasic, (auto& b) {
    b.template field<&Counter::updates>("updates")
        .template method<&Counter::bump>("bump")
        .emptyInstance()
        .constructor([](const runtime::Value*, int) -> Ref<runtime::Object> { return make<Counter>(); });
})
RUNTIME_DEFINE_CLASS(SubCounter, "tests.engine.SubCounter", Counter, (auto& b) {
    b.emptyInstance().constructor([](const runtime::Value*, int) -> Ref<runtime::Object> { return make<SubCounter>(); });
})

TEST(EngTypedGroup, HolesAreFilledAndSplicingKeepsTheLength) {
    auto g = make<EngGroup>();
    EXPECT_EQ(g->countLiving(), -1);  // no member at all: -1, not 0
    Ref<EngBasic> a = make<EngBasic>(), b = make<EngBasic>();
    EXPECT_EQ(g->add(a), a);
    EXPECT_EQ(g->length, 1);
    EXPECT_EQ(g->add(a), a);  // present already
    EXPECT_EQ(g->length, 1);
    EXPECT_EQ(g->add(nullptr), nullptr);
    g->remove(a);
    EXPECT_EQ(g->memberAt(0), nullptr);
    g->add(b);  // fills position 0 again
    EXPECT_EQ(g->memberAt(0), b.get());
    EXPECT_EQ(g->length, 1);

    // Splicing out the only member leaves length 1 over an empty array.
    EXPECT_EQ(g->remove(b, true), b);
    EXPECT_TRUE(g->members.empty());
    EXPECT_EQ(g->length, 1);
    EXPECT_EQ(g->getFirstNull(), 0);
    EXPECT_EQ(g->countLiving(), -1);
    g->add(a);
    EXPECT_EQ(g->memberAt(0), a.get());
    EXPECT_EQ(g->length, 1);
    EXPECT_EQ(g->remove(b), nullptr);  // not present

    a->kill();
    EXPECT_EQ(g->countLiving(), 0);
    EXPECT_EQ(g->countDead(), 1);
    EXPECT_EQ(g->replace(a, b), b);
    EXPECT_EQ(g->memberAt(0), b.get());
    EXPECT_EQ(g->replace(a, b), nullptr);
}

TEST(EngTypedGroup, LimitedGroupRefusesAndRecyclesInARing) {
    auto g = make<EngGroup>(3);
    Ref<EngBasic> m[3] = {make<Counter>(), make<Counter>(), make<Counter>()};
    for (auto& x : m) g->add(x);
    Ref<EngBasic> extra = make<Counter>();
    EXPECT_EQ(g->add(extra), extra);  // returned but not added
    EXPECT_EQ(g->length, 3);
    m[1]->kill();
    for (int expected : {0, 1, 2, 0}) {
        auto r = g->recycle(&Counter::staticClass());
        EXPECT_EQ(r, m[expected]);
        EXPECT_TRUE(r->alive && r->exists);
    }

    // Shrinking destroys the members past the new size.
    auto big = make<EngGroup>();
    std::vector<Ref<EngBasic>> five;
    for (int i = 0; i < 5; ++i) five.push_back(big->add(make<Counter>()));
    EXPECT_EQ(big->set_maxSize(2), 2);
    EXPECT_EQ(big->length, 2);
    EXPECT_TRUE(five[1]->exists);
    EXPECT_FALSE(five[2]->exists);
    EXPECT_FALSE(five[4]->exists);
    big->set_maxSize(0);
    EXPECT_EQ(big->length, 2);
    EXPECT_TRUE(five[0]->exists);
}

TEST(EngTypedGroup, UnlimitedRecycleRevivesOrMakes) {
    auto g = make<EngGroup>();
    auto made = g->recycle(&Counter::staticClass());
    ASSERT_TRUE(dynamic_cast<Counter*>(made.get()));
    EXPECT_EQ(g->length, 1);
    EXPECT_EQ(g->recycle(), nullptr);  // nothing free and no class
    auto sub = g->add(make<SubCounter>());
    sub->kill();
    // Without force a free subclass member serves; with force only the exact class does.
    EXPECT_EQ(g->getFirstAvailable(&Counter::staticClass(), true), nullptr);
    EXPECT_EQ(g->getFirstAvailable(&Counter::staticClass()), sub);
    auto again = g->recycle(&Counter::staticClass(), nullptr, true);
    EXPECT_NE(again, sub);
    EXPECT_EQ(g->length, 3);
    EXPECT_EQ(g->recycle(&Counter::staticClass()), sub);
    EXPECT_TRUE(sub->exists && sub->alive);
}

TEST(EngTypedGroup, LoopsKillDestroyAndByName) {
    auto g = make<EngGroup>();
    auto inner = make<EngGroup>();
    Ref<Counter> a = make<Counter>(), b = make<Counter>(), c = make<Counter>();
    g->add(a);
    g->add(inner);
    inner->add(b);
    g->add(c);
    c->active = false;
    c->visible = false;
    g->update();
    g->draw();
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 1);
    EXPECT_EQ(c->updates, 0);
    EXPECT_EQ(c->draws, 0);

    g->setAll("updates", 10);  // recurses into the inner group
    EXPECT_EQ(b->updates, 10);
    auto args = make<runtime::Array>();
    args->push(5);
    g->callAll("bump", args);
    EXPECT_EQ(a->updates, 15);
    EXPECT_EQ(b->updates, 15);
    g->setAll("visible", true);
    EXPECT_TRUE(c->visible);

    int seen = 0;
    g->forEachOfType(&Counter::staticClass(), [&](EngBasic*) { ++seen; });
    EXPECT_EQ(seen, 2);  // the inner group is no Counter

    // The default sort order reaches the compare function as -1.
    int orderSeen = 0;
    g->sort([&](int order, EngBasic*, EngBasic*) { orderSeen = order; return 0; });
    EXPECT_EQ(orderSeen, engine::EngSort::ASCENDING);

    // kill: members first, then the group; revive brings back only the group.
    g->kill();
    EXPECT_FALSE(a->alive || b->alive || g->alive);
    g->revive();
    EXPECT_TRUE(g->alive);
    EXPECT_FALSE(a->alive);

    g->destroy();
    EXPECT_FALSE(g->hasMembers());
    EXPECT_FALSE(b->exists);
    EXPECT_EQ(g->remove(a), nullptr);
    g->destroy();  // a second destroy only clears exists
    EXPECT_EQ(EngGroup::resolveGroup(g.get()), g.get());
    EXPECT_EQ(EngGroup::resolveGroup(a.get()), nullptr);
}

TEST(EngTypedGroup, DebugTextOfABasic) {
    auto b = make<EngBasic>();
    b->visible = false;
    EXPECT_EQ(b->toString(), "(active: true | visible: false | alive: true | exists: true)");
}

namespace {

// A member that, in its update or draw, does something to its group that lets go of it (and
// perhaps of the others), then goes on writing its own fields; it logs when it is freed.
class Leaver : public EngBasic {
public:
    Leaver(std::vector<std::string>& log, std::string name, std::function<void(Leaver*)> act)
        : log_(log), name_(std::move(name)), act_(std::move(act)) {}
    ~Leaver() override { log_.push_back(name_ + " freed"); }
    void update() override { run("update"); }
    void draw() override { run("draw"); }

private:
    void run(const char* pass) {
        log_.push_back(name_ + " " + pass);
        if (act_) act_(this);
        visible = !visible;  // a freed member would be written here (the sanitizer reports it)
        visible = !visible;
        log_.push_back(name_ + " done");
    }
    std::vector<std::string>& log_;
    std::string name_;
    std::function<void(Leaver*)> act_;
};

}  // namespace

// A member may leave its group during its own update or draw: it is kept until the pass ends,
// whichever way it leaves, and the others are visited as before.
TEST(EngTypedGroup, MembersLeavingDuringAPassAreFreedWhenItEnds) {
    using Act = std::function<void(EngGroup*, Leaver*)>;
    const struct {
        const char* name;
        Act act;
        std::vector<std::string> log;  // after "a update", "b update", "b done" and "c update"…
    } cases[] = {
        {"removed", [](EngGroup* g, Leaver* me) { g->remove(Ref<EngBasic>(me)); }, {"c done", "b freed"}},
        // Spliced out, c moves into b's position and is passed over, as the loop always did.
        {"spliced", [](EngGroup* g, Leaver* me) { g->remove(Ref<EngBasic>(me), true); }, {"b freed"}},
        {"replaced", [](EngGroup* g, Leaver* me) { g->replace(Ref<EngBasic>(me), make<EngBasic>()); },
         {"c done", "b freed"}},
        {"cleared", [](EngGroup* g, Leaver*) { g->clear(); }, {"c freed", "b freed", "a freed"}},
        {"shrunk", [](EngGroup* g, Leaver*) { g->set_maxSize(1); }, {"c freed", "b freed"}},
        {"destroyed", [](EngGroup* g, Leaver*) { g->destroy(); }, {"a freed", "b freed", "c freed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool drawing : {false, true}) {
            std::vector<std::string> log;
            auto g = make<EngGroup>();
            g->add(make<Leaver>(log, "a", nullptr));
            g->add(make<Leaver>(log, "b", [&](Leaver* me) { c.act(g.get(), me); }));
            g->add(make<Leaver>(log, "c", nullptr));
            drawing ? g->draw() : g->update();
            const std::string pass = drawing ? " draw" : " update";
            std::vector<std::string> expected = {"a" + pass, "a done", "b" + pass, "b done"};
            // Only the removed member and the replaced one leave c in its position.
            if (c.log.front() == "c done") expected.push_back("c" + pass);
            expected.insert(expected.end(), c.log.begin(), c.log.end());
            EXPECT_EQ(log, expected);
            log.clear();
            g = nullptr;  // the rest go with the group
        }
    }
}

// A member's update that takes its nested group out of the outer group: the nested group is
// kept until the outer pass ends.
TEST(EngTypedGroup, NestedGroupLeavingDuringItsOwnPassIsKept) {
    std::vector<std::string> log;
    auto outer = make<EngGroup>();
    Ref<EngGroup> inner = make<EngGroup>();
    outer->add(inner);
    EngGroup* held = inner.get();
    inner->add(make<Leaver>(log, "x", [&](Leaver*) { outer->remove(Ref<EngBasic>(held)); }));
    inner->add(make<Leaver>(log, "y", nullptr));
    inner = nullptr;  // held by outer only
    outer->update();
    EXPECT_EQ(log, (std::vector<std::string>{"x update", "x done", "y update", "y done", "x freed", "y freed"}));
    EXPECT_EQ(outer->memberAt(0), nullptr);
}

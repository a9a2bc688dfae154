#pragma once
// A message window's OK clicked while another waits to follow it: frame by frame, until the next
// one stands shown in full, the cover under them stays up at its half dark and no two message
// windows are drawn at once.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/kit/MessageWindow.h"
#include "game/root/UI.h"
#include "game/root/UIHud.h"
#include "tests/game/PlayToTown.h"

namespace testing_game {

// The message windows drawn on the over layer now.
inline int messageWindowsDrawn() {
    const auto& layer = game::Game::ui->overLayer;
    int drawn = 0;
    for (int i = 0; i < layer->get_numChildren(); ++i) {
        auto child = layer->getChildAt(i);
        if (child.cast<game::MessageWindow>() && child->get_visible() && child->get_alpha() > 0) ++drawn;
    }
    return drawn;
}

// Clicks OK of the message window up now and watches the hand-over to `next` (null: whichever
// comes) until that one is shown in full and a click would no longer make a double click with the
// OK's (the second half of one leaves the window the first brought up).
inline GameDriver& okThenWatchHandOver(GameDriver& d, const std::string& what,
                                       std::function<runtime::Ref<game::MessageWindow>()> next) {
    struct Seen {
        double lowestCover = 1;
        int mostDrawn = 0;
        int frames = 0;
    };
    auto seen = std::make_shared<Seen>();
    clickButton(d, "OK of " + what, [] { return firstButtonOf(game::Game::ui->messageWindow); });
    d.until(
        "the next message after " + what + " is shown in full",
        [seen, next] {
            ++seen->frames;
            auto* u = game::Game::ui.get();
            const auto& cover = u->overBlack2;
            seen->lowestCover = std::min(seen->lowestCover, cover->get_parent() && cover->get_visible() ? cover->get_alpha() : 0.0);
            seen->mostDrawn = std::max(seen->mostDrawn, messageWindowsDrawn());
            const auto shown = u->messageWindow;
            return u->messageWinOpen && shown && (!next || shown == next()) && shownFully(shown);
        },
        [seen, what] {
            EXPECT_GE(seen->lowestCover, 0.5) << "the cover went down between " << what << " and the next";
            EXPECT_EQ(seen->mostDrawn, 1) << "two message windows drawn at once after " << what;
        },
        120);
    constexpr int interval = game::UIHud::DOUBLE_CLICK_MS * 60 / 1000;
    return d.until("a double click's interval after the OK of " + what, [seen] { return ++seen->frames > interval; });
}

}  // namespace testing_game

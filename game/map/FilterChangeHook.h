#pragma once
// The answer to the palette smoother's filter change: the progress goes to the UI root's loading
// screen, the end to the exploration state.
#include "game/core/FilterChangeLink.h"

namespace game {

class FilterChangeHook : public FilterChangeLink {
public:
    void filterProgress(double done) override;
    void filterChangeFinished() override;
};

}  // namespace game

#pragma once
// Where the palette smoother reports a filter change re-rendering the cached pictures: its
// progress (for the loading screen) and its end (for the exploration state). Installed by the
// shell; nothing is reported while none is installed.
#include "Installable.h"

namespace game {

class FilterChangeLink : public Installable<FilterChangeLink> {
public:
    virtual ~FilterChangeLink() = default;
    // The share of pictures re-rendered so far, 0 to 1.
    virtual void filterProgress(double done) = 0;
    virtual void filterChangeFinished() = 0;
};

}  // namespace game

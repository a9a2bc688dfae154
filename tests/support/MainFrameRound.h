#pragma once
// One main frame of the real back end opened by a test. The framework opens one a process; when
// the round ends the marks of the closed frame are put back (the root clip emptied, the stage's
// exit and the framework's start forgotten), so the next test of the same program opens its own.
// Tweens start afresh at both ends (their frame listener goes on the new stage, not on one that
// an earlier test made), unless the round keeps the tweens in flight: then only their listener is
// forgotten.
#include "framework/Lib.h"
#include "framework/display/MovieClip.h"
#include "framework/display/Stage.h"
#include "tween/Tweener.h"
#include "tween/actuators/SimpleActuator.h"

class MainFrameRound {
public:
    explicit MainFrameRound(bool keepTweens = false) : keepTweens_(keepTweens) { forgetTweens(); }
    MainFrameRound(const MainFrameRound&) = delete;
    MainFrameRound& operator=(const MainFrameRound&) = delete;
    ~MainFrameRound() {
        framework::Lib::get_current()->removeChildren();
        framework::Lib::isInit_ = false;
        framework::Lib::mainFrame_ = runtime::Value();
        framework::Stage::exiting_ = false;
        forgetTweens();
    }

private:
    void forgetTweens() const {
        if (!keepTweens_) tween::Tweener::reset();
        tween::SimpleActuator::addedEvent = false;
    }

    bool keepTweens_;
};

/*
 * Runs the game from stage events. Being added to the stage triggers create, which makes the first
 * state and only then starts listening for frames. An unpaused frame turns the elapsed time into
 * steps, through an accumulator or as one variable step, and ends in draw. State changes take two
 * phases: a reset or a request fills _requestedState, and update carries out the switch once it
 * differs from _state. Time step, switches and service lists are shared through the statics of
 * EngG.
 */
#include "EngGame.h"

#include <algorithm>

#include "engine/EngG.h"
#include "engine/EngState.h"
#include "engine/system/EngSplash.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/frontEnds/VCRFrontEnd.h"
#include "engine/system/layer/TileSheetExt.h"
#include "engine/text/PxBitmapFont.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/util/EngArrayUtil.h"
#include "framework/Lib.h"
#include "framework/display/MovieClip.h"
#include "framework/display/Stage.h"
#include "framework/events/Event.h"
#include "framework/events/FocusEvent.h"

namespace engine {

using runtime::Function;
using runtime::Ref;

EngGame::EngGame(int gameSizeX, int gameSizeY, const runtime::ClassInfo* initialState, double zoom, int updateFramerate,
                 int drawFramerate, bool skipSplash, bool startFullscreen)
    : framework::Sprite("EngGame") {
    _startFullscreen = startFullscreen;
    _inputContainer = runtime::make<framework::Sprite>();
    EngG::init(this, gameSizeX, gameSizeY, zoom);
    EngG::set_updateFramerate(updateFramerate);
    EngG::set_drawFramerate(drawFramerate);
    // The accumulator starts with one whole step in it, so the first frame that measures any time
    // at all already runs a step before it draws.
    _accumulator = _stepMS;
    _skipSplash = skipSplash;
    _initialState = initialState ? initialState : &EngState::staticClass();
    addEventListener(framework::Event::ADDED_TO_STAGE, Function::method<&EngGame::create>(this));
}

// Does nothing until there is a stage. Once there is one, the listener is removed so that the
// set-up runs a single time, and keep holds the game alive during the call.
void EngGame::create(const Ref<framework::Event>&) {
    Ref<framework::Stage> stage = get_stage();
    if (!stage) return;
    Ref<EngGame> keep(this);
    removeEventListener(framework::Event::ADDED_TO_STAGE, Function::method<&EngGame::create>(this));
    // Taken here so that the first frame measures its time from this point and not from zero.
    _total = framework::Lib::getTimer();
    EngG::set_fullscreen(_startFullscreen);
    stage->set_scaleMode(framework::StageScaleMode::NO_SCALE);
    stage->set_align(framework::StageAlign::TOP_LEFT);
    stage->set_frameRate(EngG::drawFramerate);
    addChild(_inputContainer);
    stage->addEventListener(framework::FocusEvent::FOCUS_OUT, Function::method<&EngGame::onFocusLost>(this));
    stage->addEventListener(framework::FocusEvent::FOCUS_IN, Function::method<&EngGame::onFocus>(this));
    // doResetGame only fills _requestedState; switchState then makes it current. Both must come
    // before the ENTER_FRAME listener is added, because update and draw use _state without a null
    // test.
    doResetGame();
    switchState();
    stage->addEventListener(framework::Event::ENTER_FRAME, Function::method<&EngGame::onEnterFrame>(this));
    stage->addEventListener(framework::Event::RESIZE, Function::method<&EngGame::onResize>(this));
    Ref<framework::Stage> root = framework::Lib::get_current()->get_stage();
    resizeGame(root->get_stageWidth(), root->get_stageHeight());
}

void EngGame::onFocus(const Ref<framework::Event>&) {
    // The first focus event is only noted: it returns before the signal is sent and before
    // _lostFocus is cleared.
    if (!_onFocusFiredOnce) {
        _onFocusFiredOnce = true;
        return;
    }
    _lostFocus = false;
    EngG::signals->focusGained->dispatch0();
    // With autoPause off the game kept running, so only the state is told. Otherwise the frame
    // rate, the sound and the inputs are brought back from what onFocusLost did.
    if (!EngG::autoPause) {
        _state->onFocus();
        return;
    }
    if (Ref<framework::Stage> stage = get_stage()) stage->set_frameRate(EngG::drawFramerate);
    EngG::sound->onFocus();
    for (std::size_t i = 0; i < EngG::inputs->list.size(); ++i)
        if (IEngInput* input = InputFrontEnd::asInput(EngG::inputs->list[i].get())) input->onFocus();
}

void EngGame::onFocusLost(const Ref<framework::Event>&) {
    _lostFocus = true;
    EngG::signals->focusLost->dispatch0();
    if (!EngG::autoPause) {
        _state->onFocusLost();
        return;
    }
    // The stage keeps sending frames at this low rate while paused, and onEnterFrame returns early
    // on them.
    if (Ref<framework::Stage> stage = get_stage()) stage->set_frameRate(focusLostFramerate);
    EngG::sound->onFocusLost();
    for (std::size_t i = 0; i < EngG::inputs->list.size(); ++i)
        if (IEngInput* input = InputFrontEnd::asInput(EngG::inputs->list[i].get())) input->onFocusLost();
}

void EngGame::onResize(const Ref<framework::Event>&) {
    Ref<framework::Stage> root = framework::Lib::get_current()->get_stage();
    int width = root ? root->get_stageWidth() : 0;
    int height = root ? root->get_stageHeight() : 0;
    EngG::bitmap->onContext();
    if (_state) _state->onResize(width, height);
    for (std::size_t i = 0; i < EngG::plugins->list.size(); ++i)
        if (Ref<EngPlugin> p = EngG::plugins->list[i]; p->exists) p->onResize(width, height);
    // The state, the plugins and the signal's listeners hear of the new size before resizeGame
    // lets the scale mode measure it.
    EngG::signals->gameResized->dispatch2(width, height);
    resizeGame(width, height);
}

void EngGame::resizeGame(int width, int height) {
    EngG::_scaleMode->onMeasure(width, height);
    // The container is a child of the game, so the inverse scale cancels the game's own: a game
    // scale of 2 gives 0.5 here. It is read after onMeasure so that a scale changed there counts.
    _inputContainer->set_scaleX(1 / get_scaleX());
    _inputContainer->set_scaleY(1 / get_scaleY());
}

void EngGame::onEnterFrame(const Ref<framework::Event>&) {
    Ref<EngGame> keep(this);
    int now = framework::Lib::getTimer();
    _elapsedMS = now - _total;
    ticks = now;
    // Updated before the pause tests, so time spent paused is dropped and not made up for by a
    // burst of steps on return.
    _total = now;
    if (_lostFocus && EngG::autoPause) return;
    if (EngG::vcr->paused) {
        // While the recorder is paused, a requested step lets one frame through and is used up. A
        // pending state switch also gets through.
        if (EngG::vcr->stepRequested) EngG::vcr->stepRequested = false;
        else if (_state == _requestedState) return;
    }
    if (EngG::fixedTimestep) {
        _accumulator += _elapsedMS;
        // Caps the backlog, so one slow frame can't demand an unlimited number of steps.
        if (_accumulator > _maxAccumulation) _accumulator = _maxAccumulation;
        // With a 16 ms step, 16 ms held over and a 33 ms frame, the sum of 49 runs three steps
        // (49, 33, 17) and leaves 1. The test is strict, so exactly one step's worth stays for the
        // next frame. The step must be above zero for the loop to end.
        while (_accumulator > _stepMS) {
            step();
            _accumulator -= _stepMS;
        }
    } else {
        step();
    }
    draw();
}

// Takes effect on _requestedState and the EngG services at once; the old state stays current until
// update switches.
void EngGame::resetGame() { doResetGame(); }

void EngGame::doResetGame() {
    EngG::signals->gameReset->dispatch0();
    // The splash goes first, with the initial state noted as its successor. Setting _skipSplash
    // sends later resets down the other branch.
    if (!_skipSplash && !EngSplash::nextState) {
        EngSplash::nextState = _initialState;
        _requestedState = runtime::make<EngSplash>();
        _skipSplash = true;
    } else {
        // The state is made from its class record, and the cast gives null if that class isn't an
        // EngState. With no splash successor set, the next switchState also announces the game
        // start.
        _requestedState = Ref<EngState>(dynamic_cast<EngState*>(_initialState->create(nullptr, 0).get()));
        if (!EngSplash::nextState) _gameJustStarted = true;
    }
    EngG::reset();
}

// Shared services are cleared and listeners told while the old state still exists; it is then
// destroyed before the new one is created. A state requested during create waits for the next
// update.
void EngGame::switchState() {
    PxBitmapFont::clearStorage();
    EngG::bitmap->clearCache();
    EngG::cameras->reset();
    EngG::inputs->reset();
    EngG::sound->destroy(false);
    for (std::size_t i = 0; i < EngG::plugins->list.size(); ++i)
        if (Ref<EngPlugin> p = EngG::plugins->list[i]; p->exists) p->onStateSwitch();
    EngG::signals->stateSwitched->dispatch0();
    if (Ref<EngState> old = _state) old->destroy();
    _state = _requestedState;
    _state->create();
    if (_gameJustStarted) gameStart();
}

void EngGame::gameStart() {
    EngG::signals->gameStarted->dispatch0();
    _gameJustStarted = false;
}

void EngGame::step() {
    // Handled before update, so the state switch can follow within the same step.
    if (_resetGame) {
        doResetGame();
        _resetGame = false;
    }
    update();
}

void EngGame::update() {
    if (!_state->active || !_state->exists) return;
    if (_state != _requestedState) switchState();
    EngG::signals->preUpdate->dispatch0();
    if (EngG::fixedTimestep) {
        EngG::elapsed = EngG::timeScale * _stepSeconds;
    } else {
        EngG::elapsed = EngG::timeScale * (_elapsedMS / 1000.0);
        // The cap is scaled too, so it limits real time: a 250 ms frame at timeScale 0.5 gives
        // 0.05, not 0.125.
        if (EngG::elapsed > EngG::maxElapsed * EngG::timeScale) EngG::elapsed = EngG::maxElapsed * EngG::timeScale;
    }
    // Inputs come first, so plugins and the state see this step's input.
    updateInput();
    EngG::sound->update();
    for (std::size_t i = 0; i < EngG::plugins->list.size(); ++i)
        if (Ref<EngPlugin> p = EngG::plugins->list[i]; p->exists && p->active) p->update();
    // The temporary reference keeps the state alive through the call even if _state is replaced
    // meanwhile.
    Ref<EngState>(_state)->tryUpdate();
    EngG::cameras->update();
    EngG::signals->postUpdate->dispatch0();
    // Swipes last for one step: whatever the state didn't read by now is gone.
    EngArrayUtil::clearArray(EngG::swipes);
}

void EngGame::updateInput() {
    for (std::size_t i = 0; i < EngG::inputs->list.size(); ++i)
        if (IEngInput* input = InputFrontEnd::asInput(EngG::inputs->list[i].get())) input->update();
}

void EngGame::draw() {
    if (!_state->visible || !_state->exists) return;
    EngG::signals->preDraw->dispatch0();
    TileSheetExt::_DRAWCALLS = 0;
    // Plugins and the state draw between lock and render; unlock comes only after the cameras have
    // rendered.
    EngG::cameras->lock();
    for (std::size_t i = 0; i < EngG::plugins->list.size(); ++i)
        if (Ref<EngPlugin> p = EngG::plugins->list[i]; p->exists && p->visible) p->draw();
    Ref<EngState>(_state)->draw();
    EngG::cameras->render();
    EngG::cameras->unlock();
    EngG::signals->postDraw->dispatch0();
}

}  // namespace engine

using engine::EngGame;

RUNTIME_DEFINE_CLASS(EngGame, "engine.EngGame", framework::Sprite, (auto& b) {
    b.template field<&EngGame::focusLostFramerate>("focusLostFramerate")
        .template field<&EngGame::ticks>("ticks")
        .template method<&EngGame::resetGame>("resetGame")
        .emptyInstance();
})

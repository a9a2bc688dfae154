/*
 * Turns short sound names into asset ids and plays them through the engine's front end, effects
 * and music each scaled by their own global volume. A track with an intro is started and stopped
 * at once while the intro plays; the intro's completion callback then plays the waiting track. The
 * fade works by lowering the global music volume itself, so it saves the old value first and
 * restores it at the end. Without a front end, requests to play or load do nothing.
 */
#include "Audio.h"

#include <memory>

#include "game/core/Game.h"
#include "engine/EngG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "framework/assets/Assets.h"

namespace game {

using engine::EngG;
using engine::EngSound;
using runtime::Ref;
using runtime::String;

namespace {

// Null when there is no sound front end or it holds no music, so callers test the result.
Ref<EngSound> engineMusic() { return EngG::sound ? EngG::sound->music : nullptr; }

// Stops the intro with the engine's stop. An auto-destroying sound is reset by it and may be
// reused by the front end for another sound, so it is forgotten here.
void stopIntro() {
    if (!Audio::introSound) return;
    Ref<EngSound> intro = Audio::introSound;
    // The flag is read before the stop, because the stop resets the sound.
    bool reused = intro->autoDestroy;
    intro->stop();
    if (reused) Audio::introSound = nullptr;
}

// Loads the track as the engine's music and plays it.
void startTrack(const String& name, double volume, bool loop) {
    Ref<framework::Sound> sound = framework::Assets::getSound(Audio::resolvePath(name, true), false);
    // The caller must have checked EngG::sound. A global volume of 0.5 and a track volume of 0.8
    // play at 0.4.
    EngG::sound->playMusic(runtime::Value(sound), Audio::globalMusicVolume * volume, loop);
}

}  // namespace

String Audio::resolvePath(const String& name, bool music) {
    if (!music) return String("assets/audio/oggs/" + name.toText() + ".ogg");
    return String((Game::mobile ? "assets/audio/oggs/musicShort/" : "assets/audio/oggs/musicLong/") + name.toText() +
                  ".ogg");
}

void Audio::playSound(const String& name, double volume, bool looped, bool autoDestroy,
                      const Ref<runtime::Function>& onComplete, bool music) {
    if (!EngG::sound) return;
    if (!music) {
        EngG::sound->play(resolvePath(name), volume * globalSoundVolume, looped, autoDestroy, onComplete);
        return;
    }
    // When a sound that resets itself at its end completes, introSound lets go of it before the
    // front end can reuse it.
    auto played = std::make_shared<EngSound*>(nullptr);
    Ref<runtime::Function> done = onComplete;
    if (autoDestroy && !looped) {
        // The caller's callback runs first and may start another intro. Comparing with the sound
        // this call started keeps that newer one from being forgotten. The pointer is shared
        // because play returns it only after the callback has been built.
        done = runtime::Function::of([onComplete, played] {
            if (onComplete) (*onComplete)();
            if (introSound && introSound.get() == *played) introSound = nullptr;
        });
    }
    introSound = EngG::sound->play(resolvePath(name, true), volume * globalMusicVolume, looped, autoDestroy, done);
    *played = introSound.get();
}

void Audio::loadSound(const String& name) {
    if (EngG::sound) EngG::sound->cache(resolvePath(name));
}

void Audio::playMusic(const String& name, const String& introName, double volume, bool loop) {
    if (!EngG::sound) return;
    if (name == musicPlaying) {
        if (Ref<EngSound> music = engineMusic()) music->set_volume(globalMusicVolume * volume);
        return;
    }
    if (Ref<EngSound> music = engineMusic()) {
        music->stop();
        music->destroy();
    }
    if (introSound) {
        Ref<EngSound> intro = introSound;
        introSound = nullptr;
        intro->destroy();
    }
    musicPlaying = name;
    // An empty name ends here, after the old track and intro were destroyed, which leaves silence.
    if (name == "") return;
    musicVolume = volume;
    loopMusic = loop;
    if (!introName.isNull() && !(introName == "")) {
        loopToPlay = name;
        playSound(introName, volume, false, true, runtime::Function::of<&Audio::playMusicLoopAfterIntro>(), true);
        // Loading the track now leaves the intro's callback only a play call to make. The stop
        // keeps the track from sounding under the intro.
        startTrack(name, volume, loop);
        if (Ref<EngSound> music = engineMusic()) music->stop();
    } else {
        startTrack(name, volume, loop);
    }
}

void Audio::playMusicLoopAfterIntro() {
    if (Ref<EngSound> music = engineMusic()) music->play();
}

double Audio::set_globalMusicVolume(double value) {
    globalMusicVolume = value;
    if (Ref<EngSound> music = engineMusic()) music->set_volume(value);
    if (introSound) Ref<EngSound>(introSound)->set_volume(value);
    return globalMusicVolume;
}

void Audio::fadeOutMusic(int frames) {
    if (globalMusicVolume == 0) return;
    globalMusicVolumeTemp = globalMusicVolume;
    // frames must be at least 1, as updateFade divides by it.
    fadeFrame = frames;
    totalFadeFrames = frames;
    fading = true;
}

void Audio::updateFade() {
    --fadeFrame;
    // With 4 frames and a volume of 0.8 the calls set 0.6, 0.4, 0.2 and 0; the fourth also stops
    // the music.
    set_globalMusicVolume(static_cast<double>(fadeFrame) / totalFadeFrames * globalMusicVolumeTemp);
    if (fadeFrame <= 0) {
        if (Ref<EngSound> music = engineMusic()) music->stop();
        stopIntro();
        // Restored only after both sounds have stopped, so the jump back to full volume is not
        // heard.
        set_globalMusicVolume(globalMusicVolumeTemp);
        fading = false;
    }
}

}  // namespace game

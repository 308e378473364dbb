/*
 * Turns a component's play, stop and volume calls into calls on the Audio service, remembering the
 * voice ids it gets back. One id is kept for the source's own clip and a list for its one-shots; 0
 * means none. The service is looked up again on each call, so no pointer to it is stored.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace rot {

Audio* AudioSource::audio() {
    Audio* a = engine().service<Audio>();
    if (!a) {
        // The flag is shared by all sources, so the warning comes once per process, not once per
        // source.
        static bool warned = false;
        if (!warned) log::warning("audio: no Audio service; sources play nothing");
        warned = true;
    }
    return a;
}

float AudioSource::effectiveVolume() const {
    return mute_ ? 0.0f : volume_;
}

void AudioSource::setVolume(float volume) {
    volume_ = Audio::clampVolume(volume);
    if (voice_)
        if (Audio* a = audio()) a->setVolume(voice_, effectiveVolume());
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (Audio* a = engine().service<Audio>()) {
        if (voice_) a->setVolume(voice_, effectiveVolume());
        for (VoiceId v : oneShots_) a->setVolume(v, effectiveVolume());
    }
}

void AudioSource::play() {
    Audio* a = audio();
    if (!a) return;
    // Stopping comes before the active check, so play() on a disabled source still ends the old
    // voice.
    a->stop(voice_);
    voice_ = 0;
    if (!isActiveAndEnabled()) return;
    voice_ = a->play(clip_, effectiveVolume(), loop_);
}

void AudioSource::stop() {
    Audio* a = engine().service<Audio>();
    if (a) {
        a->stop(voice_);
        for (VoiceId v : oneShots_) a->stop(v);
    }
    voice_ = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() {
    Audio* a = engine().service<Audio>();
    return a && voice_ && a->isPlaying(voice_);
}

void AudioSource::playOneShot(std::string_view clip, float volumeScale) {
    Audio* a = audio();
    if (!a || !isActiveAndEnabled()) return;
    // Finished one-shots are dropped here, which keeps the list from growing with each sound
    // played.
    std::erase_if(oneShots_, [a](VoiceId v) { return !a->isPlaying(v); });
    const VoiceId v =
        a->play(clip, effectiveVolume() * Audio::clampVolume(volumeScale), false, true);
    if (v) oneShots_.push_back(v);
}

void AudioSource::onDisable() {
    stop();
}

}  // namespace rot

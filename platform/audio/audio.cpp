/*
 * Stands between sound sources and the backend: it checks clip names, clamps volumes and drops
 * calls for voice 0, then forwards the rest. The constructor makes sure a backend exists, so no
 * method tests for null.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/clip_name.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace rot {

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<RecordingAudioBackend>();
}

float Audio::clampVolume(float volume) {
    // NaN needs its own test because std::clamp would return it unchanged. Infinities clamp
    // normally, to 0 or 1.
    if (std::isnan(volume)) return 0;
    return std::clamp(volume, 0.0f, 1.0f);
}

VoiceId Audio::play(std::string_view clip, float volume, bool loop, bool oneShot) {
    if (!isSafeClipName(clip)) {
        // Cut, and with control bytes shown as '?', so a hostile name can't garble the log.
        std::string shown(clip.substr(0, 64));
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
        // replaced as well.
        for (char& ch : shown)
            if (static_cast<unsigned char>(ch) < 0x20) ch = '?';
        log::warning("audio: refused clip name \"" + shown + "\"");
        return 0;
    }
    return backend_->play({std::string(clip), clampVolume(volume), loop, oneShot});
}

void Audio::stop(VoiceId voice) {
    if (voice) backend_->stop(voice);
}

bool Audio::isPlaying(VoiceId voice) {
    return voice && backend_->isPlaying(voice);
}

void Audio::setVolume(VoiceId voice, float volume) {
    if (voice) backend_->setVolume(voice, clampVolume(volume));
}

void Audio::setListenerVolume(float volume) {
    // The clamped value is stored, so listenerVolume() reports what the backend was given: a
    // request for 1.5 reads back as 1.
    listenerVolume_ = clampVolume(volume);
    backend_->setListenerVolume(listenerVolume_);
}

void Audio::beginFrame(Engine& engine) {
    backend_->update(engine.time());
}

}  // namespace rot

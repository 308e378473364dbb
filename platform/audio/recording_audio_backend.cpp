/*
 * Logs plays, stops and volume changes as events and works out from a settable clock which voices
 * still play. Stops and volume changes for unknown ids leave no event.
 */
#include "platform/audio/recording_audio_backend.h"

namespace rot {

VoiceId RecordingAudioBackend::play(const PlayRequest& r) {
    const VoiceId id = ++next_;
    voices_[id] = {r.clip, now_, r.loop, false};
    events_.push_back({Event::Kind::Play, id, r.clip, r.volume, r.loop, r.oneShot});
    return id;
}

void RecordingAudioBackend::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    events_.push_back({Event::Kind::Stop, voice, it->second.clip, 0, it->second.loop, false});
    // Only stop() removes a voice; one that has run out stays in the map, so stopping it later
    // still records a Stop event.
    voices_.erase(it);
}

bool RecordingAudioBackend::isPlaying(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    if (it->second.loop) return true;
    // The length is looked up at query time, so setClipLength() also affects voices already
    // started.
    auto len = lengths_.find(it->second.clip);
    const double length = len == lengths_.end() ? defaultLength_ : len->second;
    // The end is exclusive: started at 2.0 with length 1.0, a voice no longer plays at 3.0.
    return now_ < it->second.start + length;
}

void RecordingAudioBackend::setVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    events_.push_back(
        {Event::Kind::Volume, voice, it->second.clip, volume, it->second.loop, false});
}

std::vector<RecordingAudioBackend::Event> RecordingAudioBackend::plays() const {
    std::vector<Event> out;
    for (const Event& e : events_)
        if (e.kind == Event::Kind::Play) out.push_back(e);
    return out;
}

int RecordingAudioBackend::playingCount() {
    int n = 0;
    for (const auto& [id, v] : voices_) n += isPlaying(id) ? 1 : 0;
    return n;
}

}  // namespace rot

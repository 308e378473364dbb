/*
 * Sums the running voices into a caller's buffer and drops the ones that have ended. start() lists
 * a voice, mix() or advance() moves its frame position on, and the same call erases it once a
 * non-looping clip is used up, so playing() only asks whether the id is still listed. The voice
 * list and the listener volume are shared between threads and touched only under the mutex.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace rot {

VoiceId AudioMixer::start(ClipSamples clip, float volume, bool loop) {
    // A clip shorter than one frame would make clipFrames() 0, which advance() divides by for a
    // looping voice. The 0 returned means no voice.
    if (!clip || clip->size() < static_cast<size_t>(channels_)) return 0;
    std::lock_guard lock(mutex_);
    // A counter that comes round to 0 steps once more, because 0 is the "no voice" id.
    const VoiceId id = ++next_ == 0 ? ++next_ : next_;
    voices_.push_back({id, std::move(clip), 0, volume, loop});
    return id;
}

void AudioMixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool AudioMixer::playing(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(),
                       [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::setVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = volume;
}

void AudioMixer::setListenerVolume(float volume) {
    std::lock_guard lock(mutex_);
    listener_ = volume;
}

void AudioMixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    const size_t ch = static_cast<size_t>(channels_);
    const size_t n = static_cast<size_t>(frames) * ch;
    // Voices are added with +=, so the buffer must start at zero; it also stays silent where no
    // voice reaches.
    std::fill(out, out + n, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.clip;
        const size_t total = clipFrames(v);
        const float gain = v.volume * listener_;
        // A one-shot leaves the loop at its last frame, while a looping voice wraps inside the
        // buffer without a gap. With total 3, a start at frame 2 and 5 frames to fill, a loop
        // plays 2, 0, 1, 2, 0 and is left at frame 1.
        for (size_t f = 0; f < static_cast<size_t>(frames) && v.frame < total; ++f) {
            for (size_t c = 0; c < ch; ++c) out[f * ch + c] += s[v.frame * ch + c] * gain;
            if (++v.frame == total && v.loop) v.frame = 0;
        }
    }
    // Looping voices have already wrapped below their total, so this takes only finished ones.
    std::erase_if(voices_, [this](const Voice& v) { return v.frame >= clipFrames(v); });
    // Clamped once after the whole sum, so that loud voices can still cancel each other out first.
    for (size_t i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::advance(int64_t frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const size_t total = clipFrames(v);
        // Reducing frames by the clip length first keeps the sum small: total 100, frame 90 and
        // 250 frames give (90 + 50) % 100 = 40.
        if (v.loop)
            v.frame = (v.frame + static_cast<size_t>(frames % static_cast<int64_t>(total))) % total;
        else
            v.frame = std::min(total, v.frame + static_cast<size_t>(frames));
    }
    std::erase_if(voices_, [this](const Voice& v) { return !v.loop && v.frame >= clipFrames(v); });
}

std::vector<float> generateTone(std::string_view clip, int sampleRate, int channels,
                                float seconds) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : clip) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // The remainder is 0 to 659, so the pitch lies between 330 and 989 Hz and is the same each
    // time for a given name.
    const float pitch = 330.0f + static_cast<float>(hash % 660u);
    const int frames = std::max(1, static_cast<int>(seconds * static_cast<float>(sampleRate)));
    // The attack lasts 1/200 second, 220 frames at 44100 Hz; at least 1, since it is a divisor
    // below.
    const int attack = std::max(1, sampleRate / 200);
    std::vector<float> out(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    constexpr float kTwoPi = 6.28318530718f;
    for (int f = 0; f < frames; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(sampleRate);
        // Rises from zero over the attack and falls in a straight line towards zero at the end, so
        // the tone doesn't click at either edge.
        const float envelope = std::min(1.0f, static_cast<float>(f) / static_cast<float>(attack)) *
                               (1.0f - static_cast<float>(f) / static_cast<float>(frames));
        const float s = 0.25f * envelope * std::sin(kTwoPi * pitch * t);
        for (int c = 0; c < channels; ++c)
            out[static_cast<size_t>(f) * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                s;
    }
    return out;
}

}  // namespace rot

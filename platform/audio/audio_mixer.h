// AudioMixer: adds the playing voices into one interleaved float stream.
//
// Clips are interleaved float samples with the mixer's channel count and rate. The SDL backend
// calls mix() from the audio thread and everything else from the main thread; a mutex keeps
// them apart.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace rot {

using ClipSamples = std::shared_ptr<const std::vector<float>>;

class AudioMixer {
  public:
    explicit AudioMixer(int channels) : channels_(channels > 0 ? channels : 1) {}

    VoiceId start(ClipSamples clip, float volume, bool loop);
    void stop(VoiceId voice);
    bool playing(VoiceId voice) const;
    void setVolume(VoiceId voice, float volume);
    void setListenerVolume(float volume);

    // Writes frames frames of the mix into out (frames * channels floats), each in -1..1.
    void mix(float* out, int frames);
    // Moves every voice on by frames frames without output (a device-less backend keeps time).
    void advance(int64_t frames);

  private:
    struct Voice {
        VoiceId id = 0;
        ClipSamples clip;
        size_t frame = 0;
        float volume = 1;
        bool loop = false;
    };
    size_t clipFrames(const Voice& v) const {
        return v.clip->size() / static_cast<size_t>(channels_);
    }

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    float listener_ = 1;
    int channels_;
    VoiceId next_ = 0;
};

// A short tone standing in for a clip that has no file: its pitch comes from a hash of the name,
// so different clips sound different. seconds long at sampleRate, interleaved for channels.
std::vector<float> generateTone(std::string_view clip, int sampleRate, int channels,
                                float seconds = 0.15f);

}  // namespace rot

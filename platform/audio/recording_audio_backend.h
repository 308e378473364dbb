// RecordingAudioBackend: an AudioBackend for tests that plays nothing and records everything.
//
// A voice plays until stopped (looping ones) or until its clip's length has passed in game time
// (update() or setTime()); a clip's length is what setClipLength() gave, else the default length.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace rot {

class RecordingAudioBackend : public AudioBackend {
  public:
    struct Event {
        enum class Kind { Play, Stop, Volume };
        Kind kind = Kind::Play;
        VoiceId voice = 0;
        std::string clip;
        float volume = 0;
        bool loop = false;
        bool oneShot = false;
    };

    VoiceId play(const PlayRequest& request) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setListenerVolume(float volume) override { listenerVolume_ = volume; }
    void update(double gameTime) override { now_ = gameTime; }

    void setClipLength(const std::string& clip, double seconds) { lengths_[clip] = seconds; }
    void setDefaultLength(double seconds) { defaultLength_ = seconds; }
    void setTime(double seconds) { now_ = seconds; }

    const std::vector<Event>& events() const { return events_; }
    // Only the plays, in order.
    std::vector<Event> plays() const;
    void clear() { events_.clear(); }
    float listenerVolume() const { return listenerVolume_; }
    // Voices playing now.
    int playingCount();

  private:
    struct Voice {
        std::string clip;
        double start = 0;
        bool loop = false;
        bool stopped = false;
    };
    std::vector<Event> events_;
    std::map<VoiceId, Voice> voices_;
    std::map<std::string, double> lengths_;
    double defaultLength_ = 1.0;
    double now_ = 0;
    float listenerVolume_ = 1;
    VoiceId next_ = 0;
};

}  // namespace rot

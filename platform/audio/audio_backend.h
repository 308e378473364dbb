// AudioBackend: where sounds are played. The SDL backend makes them heard; the recording backend
// lets tests see them.
//
// A play starts a new voice and returns its id (never 0; 0 means nothing plays). Ids of voices
// that ended stay valid to pass: stop() and setVolume() then do nothing and isPlaying() is false.
// Every function is called on the main thread.
#pragma once

#include <cstdint>
#include <string>

namespace rot {

using VoiceId = uint32_t;

struct PlayRequest {
    std::string clip;  // a safe clip name (see clip_name.h)
    float volume = 1;  // 0..1, before the listener volume
    bool loop = false;
    bool oneShot = false;  // a fire-and-forget sound of a source
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts the clip on a new voice. Returns its id, or 0 when it can't be played.
    virtual VoiceId play(const PlayRequest& request) = 0;
    virtual void stop(VoiceId voice) = 0;
    // True while the voice sounds (a looping voice until stopped).
    virtual bool isPlaying(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // The global volume every voice is multiplied by, 0..1.
    virtual void setListenerVolume(float volume) = 0;
    // Once a frame, with the game time in seconds.
    virtual void update(double gameTime) { (void)gameTime; }
};

}  // namespace rot

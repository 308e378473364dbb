// Audio: the engine's sound service. It owns one AudioBackend and holds the global listener
// volume.
//
// Add it with Engine::addSystem(), which also makes it the service AudioSource components find
// with engine().service<Audio>(); as a system it tells the backend the game time every frame.
// Clip names are checked here (clip_name.h): an unsafe name is logged and plays nothing.
#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/audio_backend.h"
#include "platform/core/engine_system.h"

namespace rot {

class Audio : public EngineSystem {
  public:
    // A null backend is replaced by one that records (and so plays nothing).
    explicit Audio(std::unique_ptr<AudioBackend> backend);

    AudioBackend& backend() { return *backend_; }

    // Starts a clip; volume is clamped to 0..1 (NaN: 0). Returns the voice, or 0 when the name is
    // refused or the backend can't play it.
    VoiceId play(std::string_view clip, float volume, bool loop, bool oneShot = false);
    void stop(VoiceId voice);
    bool isPlaying(VoiceId voice);
    void setVolume(VoiceId voice, float volume);

    // The global volume, clamped to 0..1; NaN gives 0.
    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }

    // Clamps a volume to 0..1; NaN gives 0.
    static float clampVolume(float volume);

    // EngineSystem
    void beginFrame(Engine& engine) override;

  private:
    std::unique_ptr<AudioBackend> backend_;
    float listenerVolume_ = 1;
};

}  // namespace rot

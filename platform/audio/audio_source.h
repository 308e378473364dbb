// AudioSource: a component that plays clips by name through the engine's Audio service.
//
// play() plays the source's clip (from the start, also when it already plays); stop() ends it
// and every one-shot of the source; so does switching the source or its object off, and
// destroying it. Volume is clamped to 0..1 (NaN: 0); a muted source plays at volume 0. Without
// an Audio service the source logs once and plays nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/component.h"

namespace rot {

class Audio;

class AudioSource final : public Component {
  public:
    const std::string& clip() const { return clip_; }
    // Takes effect at the next play().
    void setClip(std::string clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool mute() const { return mute_; }
    void setMute(bool mute);

    // Plays the clip from its start. An unsafe or empty clip name is logged and plays nothing.
    void play();
    void stop();
    // True while the source's clip plays (one-shots not counted).
    bool isPlaying();
    // Plays another clip once at volume() * volumeScale, alongside whatever the source plays.
    void playOneShot(std::string_view clip, float volumeScale = 1);

  protected:
    void onDisable() override;

  private:
    Audio* audio();
    float effectiveVolume() const;

    std::string clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
};

}  // namespace rot

// SdlAudioBackend: plays clips on the SDL audio device.
//
// A clip "name" is <assetsDir>/sounds/name.wav when that file exists (any format SDL_LoadWAV
// reads, converted to the device format); otherwise a short generated tone whose pitch comes
// from the name, so a player still hears that something happened. Loaded clips are cached.
// Having no audio device (SDL_AUDIODRIVER=dummy gives a silent one; a missing driver gives
// none) is not an error: the backend logs once and plays silently, keeping time so isPlaying()
// still follows each clip's length.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_mixer.h"

namespace rot {

class SdlAudioBackend : public AudioBackend {
  public:
    // Opens the default audio device (initialising SDL's audio subsystem); never throws.
    explicit SdlAudioBackend(std::filesystem::path assetsDir);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // True when an SDL audio device is open (also the dummy driver's).
    bool hasDevice() const { return device_ != 0; }
    int sampleRate() const { return rate_; }
    // How long the clip plays, in seconds (loading it); 0 for a name that is refused.
    double clipSeconds(const std::string& clip);

    VoiceId play(const PlayRequest& request) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setListenerVolume(float volume) override;
    void update(double gameTime) override;

    // Larger WAV files are not loaded (a tone plays instead).
    static constexpr uintmax_t kMaxWavBytes = 64u * 1024u * 1024u;
    // At most this many clips stay cached; clips no voice plays go first.
    static constexpr size_t kMaxCachedClips = 256;

  private:
    ClipSamples load(const std::string& clip);
    ClipSamples loadWav(const std::filesystem::path& path);
    void keepSilentTime();

    std::filesystem::path soundsDir_;
    uint32_t device_ = 0;  // SDL_AudioDeviceID
    bool sdlAudioInit_ = false;
    int rate_ = 44100;
    int channels_ = 2;
    std::unique_ptr<AudioMixer> mixer_;
    std::map<std::string, ClipSamples> cache_;
    double silentClock_ = -1;  // steady-clock seconds at the last silent advance
};

}  // namespace rot

/*
 * Loads clips, caches them and hands them to an AudioMixer, which the SDL audio thread drains
 * through mixCallback(). When no device could be opened, device_ stays 0 and keepSilentTime()
 * moves the mixer on by elapsed real time instead, so voices still end. Exactly one of the two
 * paths drives the mixer. The cache is used without a lock, since the callback reaches only the
 * mixer.
 */
#include "platform/audio/sdl_audio_backend.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <system_error>

#include "platform/audio/clip_name.h"
#include "platform/base/log.h"

namespace rot {
namespace {

void mixCallback(void* user, Uint8* stream, int len) {
    auto* mixer = static_cast<AudioMixer*>(user);
    // len is in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    mixer->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

// The steady clock never runs backwards, so setting the system time can't disturb silent playback.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

SdlAudioBackend::SdlAudioBackend(std::filesystem::path assetsDir)
    : soundsDir_(std::move(assetsDir) / "sounds"), mixer_(std::make_unique<AudioMixer>(2)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::info(std::string("audio: no audio device (") + SDL_GetError() + "); playing silently");
        return;
    }
    // Set before the device is opened, so the destructor balances the init even when opening
    // fails.
    sdlAudioInit_ = true;
    SDL_AudioSpec want{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels_);
    want.samples = 1024;
    want.callback = mixCallback;
    want.userdata = mixer_.get();
    SDL_AudioSpec have{};
    // Allowing no changes (the 0) makes SDL convert to the device's own format itself, so the
    // callback gets the wanted layout and have needn't be checked.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        log::info(std::string("audio: no audio device (") + SDL_GetError() + "); playing silently");
        return;
    }
    // SDL opens a device paused; the callback runs only from here on.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // The callback holds a raw pointer to the mixer. Closing the device ends the callbacks before
    // mixer_, a member, is destroyed after this body.
    if (device_) SDL_CloseAudioDevice(device_);
    if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipSamples SdlAudioBackend::loadWav(const std::filesystem::path& path) {
    std::error_code ec;
    // The size is checked first, so an oversized file is never read into memory.
    const uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec || bytes > kMaxWavBytes) {
        log::warning("audio: " + path.filename().string() + " is too large or unreadable");
        return nullptr;
    }
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &spec, &buf, &len)) {
        log::warning("audio: can't read " + path.filename().string() + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // Negative means failure; 0 means the samples already have the target format, which cvt.needed
    // reports below.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels_), rate_) < 0) {
        log::warning("audio: can't convert " + path.filename().string() + ": " + SDL_GetError());
        SDL_FreeWAV(buf);
        return nullptr;
    }
    cvt.len = static_cast<int>(len);
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len *
    // len_mult, and not just for the input.
    std::vector<Uint8> work(static_cast<size_t>(len) *
                            static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), buf, len);
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        log::warning("audio: can't convert " + path.filename().string() + ": " + SDL_GetError());
        return nullptr;
    }
    // After a conversion len_cvt holds the real result size, which can be smaller than the work
    // buffer.
    const size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;
    auto samples = std::make_shared<std::vector<float>>(outBytes / sizeof(float));
    std::memcpy(samples->data(), work.data(), samples->size() * sizeof(float));
    if (samples->size() < static_cast<size_t>(channels_)) return nullptr;  // an empty file
    return samples;
}

ClipSamples SdlAudioBackend::load(const std::string& clip) {
    if (auto it = cache_.find(clip); it != cache_.end()) return it->second;
    // A use count of 1 means that only the cache holds the samples. Clips still held by a mixer
    // voice stay.
    if (cache_.size() >= kMaxCachedClips)
        std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
    ClipSamples samples;
    const std::filesystem::path path = soundsDir_ / (clip + ".wav");
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) samples = loadWav(path);
    if (!samples)
        samples = std::make_shared<std::vector<float>>(generateTone(clip, rate_, channels_));
    // Tones are cached like files, so a missing file isn't looked for again while its entry stays.
    cache_[clip] = samples;
    return samples;
}

double SdlAudioBackend::clipSeconds(const std::string& clip) {
    // The name check must come before load(), which builds a path from the name.
    if (!isSafeClipName(clip)) return 0;
    const ClipSamples s = load(clip);
    // Samples per channel over the rate: 13230 samples / 2 / 44100 = 0.15 seconds.
    return static_cast<double>(s->size()) / channels_ / rate_;
}

void SdlAudioBackend::keepSilentTime() {
    // With a device, mix() already moves the voices; advancing here too would count time twice.
    if (device_) return;
    const double now = steadySeconds();
    // The first call only sets the starting point, as silentClock_ is still negative. Later ones
    // advance by the time since the last: 0.5 seconds is 22050 frames.
    if (silentClock_ >= 0) mixer_->advance(static_cast<int64_t>((now - silentClock_) * rate_));
    silentClock_ = now;
}

VoiceId SdlAudioBackend::play(const PlayRequest& r) {
    if (!isSafeClipName(r.clip)) {
        log::warning("audio: refused a clip name");
        return 0;
    }
    // Brings the clock up to date before the voice exists, so that time from before its start
    // isn't taken off its length.
    keepSilentTime();
    return mixer_->start(load(r.clip), r.volume, r.loop);
}

void SdlAudioBackend::stop(VoiceId voice) {
    mixer_->stop(voice);
}

bool SdlAudioBackend::isPlaying(VoiceId voice) {
    // Without a device, voices that have run out are erased only by this advance, so it comes
    // before the question.
    keepSilentTime();
    return mixer_->playing(voice);
}

void SdlAudioBackend::setVolume(VoiceId voice, float volume) {
    mixer_->setVolume(voice, volume);
}

void SdlAudioBackend::setListenerVolume(float volume) {
    mixer_->setListenerVolume(volume);
}

// The game time is ignored: silent playback follows real time, as a device would.
void SdlAudioBackend::update(double) {
    keepSilentTime();
}

}  // namespace rot

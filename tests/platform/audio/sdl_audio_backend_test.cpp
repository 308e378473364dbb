/*
 * Runs the SDL backend for real, once with SDL's dummy driver and once with a driver name that
 * does not exist. The fixture writes one good and one broken WAV into a temporary sounds folder,
 * which the backend is given the parent of. Unlike tests stepped by a game clock, these wait in
 * real time for voices to end. The driver is chosen through an environment variable that must be
 * set before the backend is built.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/sdl_audio_backend.h"
#include "platform/base/log.h"

namespace rot {
namespace {

namespace fs = std::filesystem;

// A 16-bit mono PCM WAV of the given length.
void writeWav(const fs::path& path, int rate, float seconds) {
    // For 22050 Hz and 0.5 s this gives 11025 frames and, at two bytes each, 22050 bytes of data.
    const uint32_t frames = static_cast<uint32_t>(static_cast<float>(rate) * seconds);
    const uint32_t dataBytes = frames * 2;
    std::ofstream f(path, std::ios::binary);
    // Copies the integer's bytes as they lie in memory, so the header is right only on a
    // little-endian machine, the order WAV uses.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    // A sawtooth from 0 to 49 * 300 = 14700, which stays inside the signed 16-bit range.
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i % 50) * 300));
}

class SdlAudio : public ::testing::Test {
  protected:
    SdlAudio() {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("rotlan_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir / "sounds");
        writeWav(dir / "sounds" / "beep.wav", 22050, 0.5f);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a backend reads it.
        std::ofstream(dir / "sounds" / "broken.wav") << "not a wav";
        log::setStderr(false);
        log::setSink([this](log::Level, std::string_view l) { lines.emplace_back(l); });
    }
    ~SdlAudio() override {
        log::setSink(nullptr);
        log::setStderr(true);
        fs::remove_all(dir);
    }
    static bool waitUntilSilent(SdlAudioBackend& backend, VoiceId v) {
        // Polls for at most 300 * 10 ms, about 3 s, so a voice that never ends fails the test
        // instead of hanging it.
        for (int i = 0; i < 300 && backend.isPlaying(v); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !backend.isPlaying(v);
    }
    fs::path dir;
    std::vector<std::string> lines;
};

TEST_F(SdlAudio, DummyDriverPlaysGeneratedToneAndLoadedWav) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioBackend backend(dir);
    EXPECT_TRUE(backend.hasDevice());
    // The WAV is resampled and widened to the device format; its length stays.
    EXPECT_NEAR(backend.clipSeconds("beep"), 0.5, 0.01);
    EXPECT_NEAR(backend.clipSeconds("no_such_clip"), 0.15, 0.01);
    EXPECT_NEAR(backend.clipSeconds("broken"), 0.15, 0.01);  // unreadable: a tone instead
    // A refused name has length 0 and gets no substitute tone, unlike a missing or unreadable
    // file.
    EXPECT_EQ(backend.clipSeconds("../beep"), 0.0);

    const VoiceId tone = backend.play({"no_such_clip", 1.0f, false, false});
    ASSERT_NE(tone, 0u);
    EXPECT_TRUE(backend.isPlaying(tone));
    EXPECT_TRUE(waitUntilSilent(backend, tone));

    const VoiceId loop = backend.play({"beep", 0.5f, true, false});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(backend.isPlaying(loop));
    backend.setListenerVolume(0);
    backend.stop(loop);
    EXPECT_FALSE(backend.isPlaying(loop));
    EXPECT_EQ(backend.play({"a/b", 1.0f, false, false}), 0u);
}

TEST_F(SdlAudio, MissingDriverIsNotAnError) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    // The driver name is read during construction, so the variable can be set back to dummy
    // straight afterwards for whatever runs next in this process.
    SdlAudioBackend backend(dir);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(backend.hasDevice());
    // Counted before anything is played, so the single line comes from construction.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no audio device"), std::string::npos);
    const VoiceId v = backend.play({"click", 1.0f, false, false});
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(backend.isPlaying(v));  // silent, but it keeps time
    EXPECT_TRUE(waitUntilSilent(backend, v));
}

}  // namespace
}  // namespace rot

/*
 * Drives AudioSource and the Audio system against a recording backend, so plays and stops can be
 * read back as events without a sound device. The fixture gives Audio to the engine and keeps a
 * raw pointer to the backend inside it. Tests act on a source, then compare what the source
 * reports with what reached the backend. Game time moves only when a test calls engine.frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_name.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace rot {
namespace {

using Kind = RecordingAudioBackend::Event::Kind;

class AudioTest : public ::testing::Test {
  protected:
    AudioTest() {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The pointer is taken before the move empties backend. It stays valid as long as engine
        // does, since engine owns Audio and Audio owns the backend.
        rec = backend.get();
        audio = &engine.addSystem(std::make_unique<Audio>(std::move(backend)));
        log::setStderr(false);
        log::setSink([this](log::Level, std::string_view l) { lines.emplace_back(l); });
    }
    ~AudioTest() override {
        // lines is destroyed before engine, so the sink must be gone before the members are torn
        // down.
        log::setSink(nullptr);
        log::setStderr(true);
    }
    AudioSource& source(std::string clip) {
        auto& s = engine.create("Speaker").add<AudioSource>();
        s.setClip(std::move(clip));
        return s;
    }

    Engine engine;
    RecordingAudioBackend* rec = nullptr;
    Audio* audio = nullptr;
    std::vector<std::string> lines;
};

TEST_F(AudioTest, SourcePlaysRestartsAndStops) {
    auto& music = source("theme");
    music.setLoop(true);
    music.setVolume(0.5f);
    music.play();
    ASSERT_EQ(rec->plays().size(), 1u);
    const auto first = rec->plays()[0];
    EXPECT_EQ(first.clip, "theme");
    EXPECT_EQ(first.volume, 0.5f);
    EXPECT_TRUE(first.loop);
    EXPECT_FALSE(first.oneShot);
    EXPECT_TRUE(music.isPlaying());

    music.play();  // from the start again: the old voice stops, a new one starts
    ASSERT_EQ(rec->events().size(), 3u);
    EXPECT_EQ(rec->events()[1].kind, Kind::Stop);
    EXPECT_EQ(rec->events()[1].voice, first.voice);
    EXPECT_EQ(rec->events()[2].kind, Kind::Play);

    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(rec->playingCount(), 0);
}

TEST_F(AudioTest, IsPlayingFollowsClipLengthInGameTime) {
    // After 0.1 s the 0.25 s clip is still running; after 0.1 + 0.2 = 0.3 s it has ended, with no
    // real waiting.
    rec->setClipLength("click", 0.25);
    auto& click = source("click");
    click.play();
    engine.frame(0.1);
    EXPECT_TRUE(click.isPlaying());
    engine.frame(0.2);
    EXPECT_FALSE(click.isPlaying());
}

TEST_F(AudioTest, OneShotsMuteAndVolumeClamp) {
    auto& s = source("theme");
    s.setVolume(2.0f);
    EXPECT_EQ(s.volume(), 1.0f);
    // Comparisons with NaN are false, so a plain range check could let it through; the rule here
    // is that it becomes 0.
    s.setVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s.volume(), 0.0f);
    s.setVolume(0.8f);
    s.playOneShot("hit", 0.5f);
    s.setMute(true);
    s.playOneShot("hit");
    const auto plays = rec->plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[0].oneShot);
    // A one-shot's volume is the source volume times the argument: 0.8 * 0.5 = 0.4. Muting does
    // not suppress the play, which is still recorded, with volume 0.
    EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
    EXPECT_EQ(plays[1].volume, 0.0f);
    EXPECT_FALSE(s.isPlaying());  // one-shots are not the source's clip
    s.stop();                     // but stop ends them too
    EXPECT_EQ(rec->playingCount(), 0);
}

TEST_F(AudioTest, DestroyedOrDisabledSourceStops) {
    auto& a = source("theme");
    // Both clips loop, so neither can end by running out, and a drop in the count comes from
    // destroying or disabling.
    a.setLoop(true);
    a.play();
    auto& b = source("rain");
    b.setLoop(true);
    b.play();
    EXPECT_EQ(rec->playingCount(), 2);
    // Playback stops at the call itself, before another frame runs.
    engine.destroy(a.gameObject());
    EXPECT_EQ(rec->playingCount(), 1);
    b.setEnabled(false);
    EXPECT_EQ(rec->playingCount(), 0);
    b.play();  // a switched-off source plays nothing
    EXPECT_EQ(rec->playingCount(), 0);
    engine.frame(0.02);
}

TEST_F(AudioTest, ListenerVolumeClamps) {
    const std::vector<std::pair<float, float>> table = {
        {0.0f, 0.0f},
        {1.0f, 1.0f},
        {0.5f, 0.5f},
        {-1.0f, 0.0f},
        {7.0f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& [in, want] : table) {
        audio->setListenerVolume(in);
        EXPECT_EQ(audio->listenerVolume(), want) << in;
        // The backend must receive the clamped value, not the raw one.
        EXPECT_EQ(rec->listenerVolume(), want) << in;
    }
}

TEST_F(AudioTest, UnsafeClipNamesPlayNothing) {
    // The explicit length 3 keeps the NUL inside the name, where a plain literal would end at "a".
    // The last name holds only plain letters, so its length is what gets it refused.
    const std::vector<std::string> bad = {
        "../secret", "a/b", "a\\b", "..", std::string("a\0b", 3), "", std::string(200, 'x')};
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        log::resetLimits();  // each name is counted, not just the first few of the kind
        EXPECT_FALSE(isSafeClipName(name));
        auto& s = source(name);
        s.play();
        s.playOneShot(name);
    }
    EXPECT_TRUE(rec->events().empty());
    // One line for play and one for playOneShot: 7 names make 14 lines.
    EXPECT_EQ(lines.size(), 2 * bad.size());
    for (const std::string& l : lines) EXPECT_EQ(l.find('\0'), std::string::npos);
    EXPECT_TRUE(isSafeClipName("btn_click-2.v1"));
}

TEST(AudioNoService, SourceWithoutAudioServiceIsQuiet) {
    // With no Audio system added, play has to do nothing and leave the source not playing.
    Engine engine;
    auto& s = engine.create("Speaker").add<AudioSource>();
    s.setClip("theme");
    s.play();
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace rot

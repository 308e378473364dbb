/*
 * Runs the whole program, from the command line to the exit code. runProgram prepares the data
 * folder, log, settings and picture backend, then assembles an engine from them, registers the
 * scenes and loads the first one. After that it runs frames until a screenshot, a time limit, the
 * input system or the script asks it to stop. The order matters: later steps use what earlier ones
 * opened, and the engine must be gone before the things it points to.
 */
#include "app/program.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/input_script.h"
#include "app/options.h"
#include "app/settings_keys.h"
#include "app/start_scene.h"
#include "app/toolkit_scene.h"
#include "game/build_settings.h"
#include "menu/menu_scene.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/base/random.h"
#include "platform/cloud/local_saved_games.h"
#include "platform/core/frame_clock.h"
#include "platform/draw/render_system.h"
#include "platform/input/input.h"
#include "platform/net/socket_io_client.h"
#include "platform/render/null_backend.h"
#include "platform/render/offscreen_backend.h"
#include "platform/render/sdl_window_backend.h"
#include "platform/runtime/engine_setup.h"
#include "platform/settings/sqlite_settings_store.h"
#include "scenes/game_scene.h"
#include "world/avatar/menu_preview.h"

namespace rot::app {

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

// A build may name its own assets folder; if that is not a directory on this machine, the relative
// path "assets" is used, which depends on the working directory.
std::filesystem::path defaultAssetsDir() {
#ifdef ROTLAN_ASSETS_DIR
    if (std::filesystem::is_directory(ROTLAN_ASSETS_DIR)) return ROTLAN_ASSETS_DIR;
#endif
    return "assets";
}

// Code 2 is used for a command line or script that cannot be used, and 1 for something that failed
// on the machine, such as the data folder, the display or a screenshot.
int fail(int code, const std::string& message) {
    std::fprintf(stderr, "rotlan: %s\n", message.c_str());
    return code;
}

// Returns null on failure with the reason in error. Without --headless the result is an
// SdlWindowBackend, and runProgram casts on the strength of that.
std::unique_ptr<gfx::RenderBackend> makeBackend(const Options& o, std::string* error) {
    if (o.headless) {
        // An input script may take pictures ("shot"), so it needs real pixels too.
        if (o.screenshot.empty() && o.inputScript.empty())
            return std::make_unique<gfx::NullBackend>(kWindowWidth, kWindowHeight);
        auto off = gfx::OffscreenBackend::create(kWindowWidth, kWindowHeight);
        if (!off) *error = "cannot make the offscreen picture";
        return off;
    }
    return gfx::SdlWindowBackend::create("rotlan", kWindowWidth, kWindowHeight, error);
}

}  // namespace

int runProgram(const std::vector<std::string>& args) {
    const ParseResult parsed = parseOptions(args);
    if (parsed.error) {
        std::fprintf(stderr, "rotlan: %s\n%s", parsed.error->c_str(), usageText());
        return 2;
    }
    const Options& o = parsed.options;
    // Help is answered before the data folder is touched, so asking for it creates no files.
    if (o.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }

    const std::filesystem::path dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
    // The folder must be ready before this point is passed, because the log and the settings
    // database are both opened in it.
    if (auto why = prepareDataDir(dataDir))
        return fail(1, "cannot use the data folder " + dataDir.string() + ": " + *why);
    log::openFile(dataDir / "rotlan.log");

    std::string error;
    auto settings = SqliteSettingsStore::open(dataDir / "settings.db", &error);
    if (!settings) return fail(1, "cannot open the settings: " + error);
    // The store can open and still leave a message; that is logged and the start goes on.
    if (!error.empty()) log::warning("settings: " + error);
    // These are applied before the token is read below, so that a userToken given with --set is
    // the one the log is told to hide.
    for (const std::string& assignment : o.settings)
        if (auto why = applySettingAssignment(*settings, assignment))
            return fail(2, "--set: " + *why);
    // The access key never reaches the log, whatever prints it.
    log::addSecret(settings->getString("userToken"));

    auto backend = makeBackend(o, &error);
    if (!backend) return fail(1, error + " (no display? run with --headless, or under xvfb-run)");

    SystemUnixClock unixClock;
    SeededRandom random;
    // A copy, so that overrides change this run's values and not the shared constant.
    BuildSettings build = buildSettings();
    for (const std::string& assignment : o.buildOverrides)
        if (auto why = applyBuildOverride(build, assignment)) return fail(2, "--build: " + *why);
    {
        // The inner block destroys the engine before the settings store, clock, random source and
        // build settings declared outside it, which it reaches through pointers or references, and
        // before the log is closed.
        Engine engine;
        EngineParts parts;
        parts.assetsRoot = o.assetsDir.empty() ? defaultAssetsDir() : o.assetsDir;
        if (!o.headless) {
            // The window pointer has to be taken here, since backend is empty once it is moved
            // into parts below.
            parts.window = static_cast<gfx::SdlWindowBackend*>(backend.get())->window();
            parts.sdlInput = true;
            parts.audio = std::make_unique<SdlAudioBackend>(parts.assetsRoot);
        } else {
            parts.audio = std::make_unique<RecordingAudioBackend>();  // silent
        }
        parts.backend = std::move(backend);
        parts.settings = settings.get();
        parts.unixClock = &unixClock;
        parts.random = &random;
        SocketIoOptions netOptions;
        netOptions.caFile = o.caFile.string();
        // The options are captured by value, so the factory does not depend on the local
        // netOptions.
        parts.sockets = [netOptions] { return makeSocketIoClient(netOptions); };
        assembleEngine(engine, std::move(parts));
        engine.provide(build);
        // Our local stand-in for the sign-in and saved-games service: files in the data folder.
        auto& savedGames = engine.addSystem(std::make_unique<cloud::LocalSavedGames>(
            cloud::LocalSavedGames::Options{dataDir / "saved-games", build.cloudSignInFails}));
        engine.provide<cloud::SavedGames>(savedGames);
        InputScriptSystem* script = nullptr;
        // The script is read and checked in full before a scene loads, so a bad line ends the
        // program before any action has run.
        if (!o.inputScript.empty()) {
            std::vector<ScriptAction> actions;
            std::ifstream in(o.inputScript);
            if (!in) return fail(2, "cannot read the input script " + o.inputScript.string());
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            if (auto why = parseInputScript(text, actions)) return fail(2, "input script: " + *why);
            script = &engine.addSystem(std::make_unique<InputScriptSystem>(std::move(actions)));
        }

        world::registerMenuPreviewTemplate(engine);
        registerMenuScene(engine);
        scenes::registerGameScene(engine);
        registerStartScene(engine);
        registerToolkitScene(engine);
        const std::string first = o.scene.empty() ? "Lobby" : o.scene;
        // The name can be checked only now, after the registrations above have filled the list of
        // scenes.
        if (!engine.hasScene(first)) return fail(2, "no scene named \"" + first + "\"");
        // The menu runs at the rate the game scene's settings last chose; the game scene sets
        // it again at each start.
        engine.setTargetFrameRate(settings->getInt("setFps"));
        engine.loadSceneNow(first);

        RenderSystem* render = engine.service<RenderSystem>();
        // Headless, the picture is only ever seen by the screenshots.
        if (o.headless) render->setDrawOnlyForScreenshots(true);
        bool screenshotWritten = false, screenshotOk = false;
        RealFrameClock clock;
        FrameRunner runner(engine, clock);
        const double startedAt = clock.now();
        bool quit = false;
        while (!quit) {
            // The request goes out just before the wanted frame runs: with --frames 30 that is
            // when frameCount() is 29. Equality makes it happen for one frame count only.
            if (!o.screenshot.empty() && engine.frameCount() + 1 == o.frames)
                render->requestScreenshot(o.screenshot, [&](bool ok) {
                    screenshotWritten = true;
                    screenshotOk = ok;
                });
            runner.runOneFrame();
            // The loop waits for the callback rather than the request, so the program does not
            // stop before the result of the writing is known.
            if (screenshotWritten) quit = true;
            if (o.quitAfterSeconds > 0 && clock.now() - startedAt >= o.quitAfterSeconds)
                quit = true;
            if (engine.service<Input>()->quitRequested()) quit = true;
            if (script && script->quitRequested()) quit = true;
        }
        // screenshotOk starts as false, so a run that ends before its picture, for example through
        // a short --quit-after, also reports a failure and returns 1.
        if (!o.screenshot.empty()) {
            if (!screenshotOk)
                return fail(1, "could not write the screenshot " + o.screenshot.string());
            log::info("screenshot written to " + o.screenshot.string());
        }
    }
    log::closeFile();
    return 0;
}

}  // namespace rot::app

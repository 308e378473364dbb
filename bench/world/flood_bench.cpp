// A faulty or hostile server's flood: 100 000 bad player records over UDP against the same number
// of good ones, through the game scene's frame loop (queued datagrams drained by the fixed steps,
// at most 16 or 36 a step), with the log written to a file as the program writes it. Prints the
// frame-loop time of each run and how much the log grew. Measures only; asserts nothing.
//
// The datagrams go straight into the UDP queue: the receive thread's own rate is udp_bench's.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/world/crowd_scene.h"
#include "game/udp/udp_module.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRecords = 100'000;
constexpr int kCrowd = 36;
constexpr int64_t kFirstId = 10'000'000;
constexpr size_t kBatch = 600;  // below the 700 that would reload the scene

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// One record of the crowd at a position that changes with `n`.
std::string goodRecord(int n) {
    return "[\"1\"," + std::to_string(kFirstId + n % kCrowd) + "," + number(n % 7) + "," +
           number(n % 5) + "]";
}

struct Kind {
    const char* name;
    int recordsPerDatagram;
    std::function<std::string(int)> datagram;
};

std::string list(int first, int count, const std::function<std::string(int)>& record) {
    std::string text = R"({"T":"pl","l":[)";
    for (int i = 0; i < count; ++i) {
        if (i) text += ",";
        text += record(first + i);
    }
    return text + "]}";
}

const std::string kPadding(40, 'x');

std::vector<Kind> kinds() {
    return {
        {"good \"p\" datagrams", 1,
         [](int n) {
             return R"({"m":"1","i":)" + std::to_string(kFirstId + n % kCrowd) + R"(,"x":)" +
                    number(n % 7) + R"(,"y":)" + number(n % 5) + R"(,"T":"p"})";
         }},
        {"bad \"p\": mask not a text", 1,
         [](int n) {
             return R"({"m":5,"i":)" + std::to_string(kFirstId + n % kCrowd) + R"(,"pad":")" +
                    kPadding + R"(","T":"p"})";
         }},
        {"bad \"p\": a value of the wrong type", 1,
         [](int n) {
             return R"({"m":"1","i":)" + std::to_string(kFirstId + n % kCrowd) +
                    R"(,"x":"east","y":[1],"T":"p"})";
         }},
        {"bad \"p\": not JSON", 1,
         [](int n) { return R"({"m":"1","i":)" + std::to_string(n) + R"(,"x":,"T":"p"})"; }},
        {"bad \"p\": nested 200 deep", 1,
         [](int) {
             return R"({"m":)" + std::string(200, '[') + std::string(200, ']') + R"(,"T":"p"})";
         }},
        {"good \"pl\" of 1000 records", 1000,
         [](int n) { return list(n * 1000, 1000, goodRecord); }},
        {"bad \"pl\" of 1000 records (empty masks)", 1000,
         [](int n) {
             return list(n * 1000, 1000, [](int i) {
                 return "[\"\"," + std::to_string(kFirstId + i % kCrowd) + ",\"" + kPadding + "\"]";
             });
         }},
    };
}

uintmax_t logBytes(const fs::path& file) {
    uintmax_t total = 0;
    for (const fs::path& p : {file, fs::path(file.string() + ".1")}) {
        std::error_code ec;
        const uintmax_t n = fs::file_size(p, ec);
        if (!ec) total += n;
    }
    return total;
}

struct Scene : rot::bench::CrowdScene {
    Scene() : CrowdScene(kCrowd, kFirstId) {}
};

}  // namespace

int main(int argc, char** argv) {
    const bool showLog = argc > 1 && std::string(argv[1]) == "--show-log";
    const fs::path dir = fs::temp_directory_path() / ("rotlan-flood-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path logFile = dir / "rotlan.log";
    rot::log::setStderr(false);
    if (!rot::log::openFile(logFile)) {
        std::printf("cannot open %s\n", logFile.c_str());
        return 1;
    }

    // The frame loop's own cost with the crowd and nothing to drain, per frame.
    double idleFrameMs = 0;
    {
        Scene scene;
        rot::Engine& e = scene.harness.engine();
        constexpr int kIdle = 3000;
        const auto start = Clock::now();
        for (int i = 0; i < kIdle; ++i) e.frame(e.fixedStep());
        idleFrameMs =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kIdle;
    }
    std::printf("idle frame with %d avatars: %.1f us\n", kCrowd, idleFrameMs * 1000.0);
    std::printf("%-42s %8s %10s %18s %10s\n", "100 000 records as", "frames", "loop ms",
                "beyond idle us/rec", "log bytes");
    for (const Kind& kind : kinds()) {
        Scene scene;
        rot::Engine& e = scene.harness.engine();
        rot::game::UdpQueue& queue = scene.controller->module<rot::game::UdpModule>()->queueData;
        const int datagrams = kRecords / kind.recordsPerDatagram;
        std::vector<std::string> texts;
        texts.reserve(static_cast<size_t>(datagrams));
        for (int n = 0; n < datagrams; ++n) texts.push_back(kind.datagram(n));

        rot::log::flush();
        const uintmax_t logBefore = logBytes(logFile);
        Clock::duration loop{};
        int frames = 0;
        size_t next = 0;
        while (next < texts.size() || queue.size() > 0) {
            while (next < texts.size() && queue.size() < kBatch) queue.push(texts[next++]);
            const auto start = Clock::now();
            e.frame(e.fixedStep());
            loop += Clock::now() - start;
            ++frames;
        }
        rot::log::flush();
        const double ms = std::chrono::duration<double, std::milli>(loop).count();
        const double beyond = (ms - frames * idleFrameMs) * 1000.0 / kRecords;
        std::printf("%-42s %8d %10.1f %18.3f %10ju\n", kind.name, frames, ms, beyond,
                    logBytes(logFile) - logBefore);
    }
    rot::log::closeFile();
    if (showLog) std::system(("cat '" + logFile.string() + "'").c_str());
    fs::remove_all(dir);
    return 0;
}

// The helpers on the per-message and per-datagram path.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "tests/support/object_records.h"

namespace {

void BM_FormatFloatG7(benchmark::State& state) {
    // The value grows by 0.37 on each pass, so the formatter meets changing digits instead of one
    // repeated number.
    float v = 120.5f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rot::formatFloatG7(v));
        v += 0.37f;
    }
}
BENCHMARK(BM_FormatFloatG7);

// Uses the same start and step as the G7 case, so the two timings can be compared directly.
void BM_FormatFloatShortest(benchmark::State& state) {
    float v = 120.5f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rot::formatFloatShortest(v));
        v += 0.37f;
    }
}
BENCHMARK(BM_FormatFloatShortest);

void BM_ParseAndReadMessage(benchmark::State& state) {
    const std::string text =
        R"({"id":123456789,"x":120.5,"y":-80.25,"r":1,"name":"Игрок","hp":100,"items":[1,2,3]})";
    for (auto _ : state) {
        auto doc = rot::parseJson(text);
        // The reads are timed together with the parse, and DoNotOptimize keeps the compiler from
        // dropping results that nothing else uses.
        benchmark::DoNotOptimize(rot::getId(*doc, "id"));
        benchmark::DoNotOptimize(rot::getFloat(*doc, "x"));
        benchmark::DoNotOptimize(rot::getInt(*doc, "hp"));
        benchmark::DoNotOptimize(rot::getString(*doc, "name"));
    }
}
BENCHMARK(BM_ParseAndReadMessage);

// The body of an "objectsNearbyL" update of 2 000 living objects, as the world benchmark's
// neighbourhood sends it: compact records of a mask text and numbers, some of 17 digits.
std::string livingUpdate(int round) {
    const char* const types[] = {"zombie", "Wolf",  "Dog",   "turret", "bat1",
                                 "flag",   "tree1", "wallH", "dr1",    "g2"};
    rot::Json list = rot::Json::array();
    for (int i = 0; i < 2000; ++i) {
        const std::string type = types[i % 10];
        // The round changes the values but not the set of keys. In round 1, hp is 0.2 + 0.1, which
        // as a double prints as 0.30000000000000004; in round 2 it is 0.4 and stays short.
        // Positions fill a grid 50 wide and 40 high, shifted by 0.5 in x on odd rounds.
        std::vector<std::pair<std::string, rot::Json>> v = {{"id", 5'000'000 + i},
                                                            {"x", i % 50 + 0.5 * (round % 2)},
                                                            {"y", i / 50},
                                                            {"hp", 0.2 + 0.1 * (round % 5)},
                                                            {"h", 20 + round % 5}};
        if (type == "zombie" || type == "Wolf" || type == "bat1") v.emplace_back("r", round % 9);
        if (type == "turret") v.insert(v.end(), {{"an", round % 4}, {"a", round % 2}});
        if (type == "Dog") v.emplace_back("name", "Rex");
        if (type == "dr1") v.emplace_back("o", 7);
        if (type == "g2") v.insert(v.end(), {{"wi", 3}, {"ar", 1 + round % 4}});
        list.push_back(rot::test::objectRecord(v));
    }
    return rot::Json{{"l", list}}.dump();
}

// The parse alone of the two update bodies (one with a 17-digit number in each record, one
// without); items are records.
void BM_ParseObjectUpdates(benchmark::State& state) {
    // Both bodies are built before the loop, so building and dumping the JSON is not timed.
    const std::string bodies[2] = {livingUpdate(1), livingUpdate(2)};
    for (auto _ : state) {
        for (const std::string& text : bodies) {
            auto body = rot::parseJson(text);
            benchmark::DoNotOptimize(body);
        }
    }
    // Each iteration parses two bodies of 2000 records, hence 4000 items. The bytes counter below
    // describes the first body only, the one with the long numbers.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 4000);
    state.counters["bytes/record"] = static_cast<double>(bodies[0].size()) / 2000;
}
BENCHMARK(BM_ParseObjectUpdates)->Unit(benchmark::kMicrosecond);

void BM_LogLineWithSecret(benchmark::State& state) {
    // Output to stderr is turned off so that the timing leaves out terminal writing. The logger's
    // settings are shared by the whole process, so the secret is cleared and stderr turned on
    // again after the loop.
    rot::log::setStderr(false);
    rot::log::addSecret("0123456789abcdef0123456789abcdef");
    // The line contains the registered secret once, so every call has a match to deal with.
    const std::string line =
        R"([SocketIO] srvMsg received: {"token":"0123456789abcdef0123456789abcdef","a":1})";
    for (auto _ : state) rot::log::info(line);
    rot::log::clearSecrets();
    rot::log::setStderr(true);
}
BENCHMARK(BM_LogLineWithSecret);

}  // namespace

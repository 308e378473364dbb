// The helpers on the per-message and per-datagram path.
#include <benchmark/benchmark.h>

#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/base/log.h"

namespace {

void BM_FormatFloatG7(benchmark::State& state) {
    float v = 120.5f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rot::formatFloatG7(v));
        v += 0.37f;
    }
}
BENCHMARK(BM_FormatFloatG7);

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
        benchmark::DoNotOptimize(rot::getId(*doc, "id"));
        benchmark::DoNotOptimize(rot::getFloat(*doc, "x"));
        benchmark::DoNotOptimize(rot::getInt(*doc, "hp"));
        benchmark::DoNotOptimize(rot::getString(*doc, "name"));
    }
}
BENCHMARK(BM_ParseAndReadMessage);

void BM_LogLineWithSecret(benchmark::State& state) {
    rot::log::setStderr(false);
    rot::log::addSecret("0123456789abcdef0123456789abcdef");
    const std::string line =
        R"([SocketIO] srvMsg received: {"token":"0123456789abcdef0123456789abcdef","a":1})";
    for (auto _ : state) rot::log::info(line);
    rot::log::clearSecrets();
    rot::log::setStderr(true);
}
BENCHMARK(BM_LogLineWithSecret);

}  // namespace

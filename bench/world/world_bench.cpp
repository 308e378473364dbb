// Player records decoded per second from the two channels, and the motion step of a crowd.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/base/json.h"
#include "platform/base/log.h"
#include "world/motion/avatar_motion.h"
#include "world/records/compact_record.h"

namespace {

using rot::Json;
using rot::world::RecordKind;

// A typical mix: one full record per six, the rest position and state updates.
std::string playerRecord(int i) {
    // Ids step by 7919 from 10000000, so records of one list have distinct ids, and up to 200
    // records they all stay eight digits long.
    const std::string id = std::to_string(10000000 + i * 7919);
    const std::string x = std::to_string(120.25 + i * 1.5);
    const std::string y = std::to_string(-80.5 + i * 0.75);
    // Of every six indexes, 0 gives a full record, 2 and 4 a state update, and 1, 3 and 5 a bare
    // position: 36 records hold 6, 12 and 18 of them.
    if (i % 6 == 0) {
        return R"(["91111111111",)" + id + "," + x + "," + y +
               R"(,"AK47",1,0,12,3,4,5,"hello there","Player)" + std::to_string(i) +
               R"(","RU",77,2,15,1,2,3,"blue",5,0,0,1,0,"",0,87.5,100,20])";
    }
    if (i % 2 == 0) return R"(["1000000001",)" + id + "," + x + "," + y + ",91.5,100,0]";
    return R"(["1",)" + id + "," + x + "," + y + "]";
}

// Builds the list's text once, then times parsing and decoding together; nothing is applied to a
// scene.
void BM_DecodePlayersNearbyL(benchmark::State& state) {
    rot::log::setStderr(false);
    const int records = static_cast<int>(state.range(0));
    std::string body = R"({"l":[)";
    for (int i = 0; i < records; ++i) {
        if (i) body += ",";
        body += playerRecord(i);
    }
    body += "]}";
    int64_t decoded = 0;
    for (auto _ : state) {
        auto json = rot::parseJson(body);
        // The callback takes each record as it is decoded and only marks its id as used, so the
        // compiler can't drop the work.
        auto r = rot::world::decodeRecordList(
            *json, RecordKind::Player,
            [](rot::world::DecodedRecord&& rec) { benchmark::DoNotOptimize(rec.id); });
        // The items rate rests on the decoder's own count, so a record that failed to decode would
        // not raise it.
        decoded += static_cast<int64_t>(r.decoded);
    }
    state.SetItemsProcessed(decoded);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_DecodePlayersNearbyL)->Arg(36)->Arg(200);

// A UDP "p" datagram: the record as an object, its type member last.
std::string udpDatagram(int i) {
    Json list = *rot::parseJson(playerRecord(i));
    Json object = Json::object();
    // List positions become member names: record 1 turns into "0":"1", "1":10007919, "2":121.75,
    // "3":-79.75. "T" stays last in insertion order and in key order, as digits sort before
    // letters.
    for (size_t k = 0; k < list.size(); ++k) object[std::to_string(k)] = list[k];
    object["T"] = "p";
    return rot::dumpJson(object);
}

// 36 datagrams are six full turns of the record mix; the callers build them before timing starts.
std::vector<std::string> udpDatagrams() {
    std::vector<std::string> datagrams;
    for (int i = 0; i < 36; ++i) datagrams.push_back(udpDatagram(i));
    return datagrams;
}

// From the datagram text straight to the state record.
void BM_DecodeUdpPlayerDatagramText(benchmark::State& state) {
    rot::log::setStderr(false);
    const std::vector<std::string> datagrams = udpDatagrams();
    size_t next = 0;
    int64_t decoded = 0;
    for (auto _ : state) {
        auto rec = rot::world::decodeRecordText(datagrams[next], RecordKind::Player);
        benchmark::DoNotOptimize(rec);
        decoded += rec ? 1 : 0;
        // One datagram per iteration, wrapping after the last, so the time is an average over the
        // mix.
        next = (next + 1) % datagrams.size();
    }
    state.SetItemsProcessed(decoded);
}
BENCHMARK(BM_DecodeUdpPlayerDatagramText);

// The same through a parsed JSON tree, as when the dispatcher has parsed the datagram already.
void BM_DecodeUdpPlayerDatagramTree(benchmark::State& state) {
    rot::log::setStderr(false);
    const std::vector<std::string> datagrams = udpDatagrams();
    size_t next = 0;
    int64_t decoded = 0;
    for (auto _ : state) {
        // The parse stays inside the timed loop, so the gap to the text benchmark is the cost of
        // going through the tree.
        auto json = rot::parseJson(datagrams[next]);
        auto rec = rot::world::decodeRecord(*json, RecordKind::Player);
        benchmark::DoNotOptimize(rec);
        decoded += rec ? 1 : 0;
        next = (next + 1) % datagrams.size();
    }
    state.SetItemsProcessed(decoded);
}
BENCHMARK(BM_DecodeUdpPlayerDatagramTree);

// Decoding alone, from an already parsed position update.
void BM_DecodeParsedPositionRecord(benchmark::State& state) {
    // Index 1 is odd, so this is the shortest record: mask, id, x and y.
    const Json record = *rot::parseJson(playerRecord(1));
    for (auto _ : state) {
        auto rec = rot::world::decodeRecord(record, RecordKind::Player);
        benchmark::DoNotOptimize(rec);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_DecodeParsedPositionRecord);

// One fixed step of 36 remote avatars: running state, facing and travel.
void BM_MotionStep36Avatars(benchmark::State& state) {
    struct Avatar {
        rot::Vec3 container;
        rot::Vec2 xy2;
        rot::world::AvatarMotion motion;
        rot::world::FacingState facing;
        // Carried from step to step: the next run decision takes it as input.
        bool running = false;
    };
    std::vector<Avatar> crowd(36);
    for (int i = 0; i < 36; ++i) {
        Avatar& a = crowd[static_cast<size_t>(i)];
        a.container = {i * 3.0f, i * 2.0f, 1000};
        a.motion.begin(a.container);
        // Avatar 4 starts at (12, 8) and heads for (17, 4); x is always at least 1 off, so no
        // avatar starts on its target.
        a.xy2 = {a.container.x + (i % 3) * 4.0f + 1, a.container.y - (i % 5)};
        a.motion.setDest(a.container, {a.xy2.x, a.xy2.y, 1000 + 0.01f * a.xy2.y},
                         rot::world::moveTimeFromTick(1));
    }
    int step = 0;
    for (auto _ : state) {
        for (Avatar& a : crowd) {
            // Decided from the position before this step's travel. Any kind other than Run or Stop
            // leaves the animation and the flag as they were; direction is read only for Run.
            auto run = rot::world::runStepFromMotion(a.container.xy(), a.xy2, a.running);
            if (run.kind == rot::world::RunStep::Kind::Run) {
                a.running = true;
                a.facing.setAnimation(run.direction->runText, run.direction->way);
            } else if (run.kind == rot::world::RunStep::Kind::Stop) {
                a.running = false;
                a.facing.setAnimation("none", 1);
            }
            a.facing.tick();
            a.container = a.motion.step(a.container, a.xy2, 0.02f, false);
        }
        // The count is raised first, so the first new targets come after the tenth step. Ten steps
        // of 0.02 add up to the 0.2 given to each new move.
        if (++step % 10 == 0) {  // a new target every server tick
            for (Avatar& a : crowd) {
                a.xy2 = {a.xy2.x + 1, a.xy2.y + 0.5f};
                a.motion.setDest(a.container, {a.xy2.x, a.xy2.y, 1000}, 0.2f);
            }
        }
        benchmark::DoNotOptimize(crowd.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 36);
}
BENCHMARK(BM_MotionStep36Avatars);

}  // namespace

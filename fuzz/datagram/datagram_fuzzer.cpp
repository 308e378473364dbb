// UDP datagrams from the game server: the envelope ("T" / "title", lists "l"), dispatch by type
// and the queue drain of one fixed step. The input holds one datagram per line.
//
// Checked: dispatch never lets a handler's exception out; a "p" datagram taken as text (unparsed)
// gives the records the parsed datagram gives; the type it reports is the one it handled; the
// drain takes 16 datagrams a step (or all that wait, when fewer) and every datagram once.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "game/datagram_dispatch.h"
#include "game/udp_queue.h"
#include "platform/base/json.h"
#include "world/records/compact_record.h"

namespace {

using rot::Json;
using rot::game::DatagramTargets;
using rot::world::RecordKind;

// What the handlers were given, one line per call, to compare two dispatches.
struct Calls {
    std::vector<std::string> lines;
};

void record(Calls& calls, std::string_view what,
            const std::optional<rot::world::DecodedRecord>& r) {
    // Undecodable records are dropped by the registries; only applied ones are compared.
    if (r) calls.lines.push_back(std::string(what) + rot::dumpJson(r->fields));
}

DatagramTargets targetsFor(Calls& calls, bool withText) {
    DatagramTargets t;
    t.PlayersNearbyProcessor = [&calls](const Json& d) {
        record(calls, "p ", rot::world::decodeRecord(d, RecordKind::Player));
    };
    if (withText) {
        t.PlayersNearbyText = [&calls](std::string_view text) {
            record(calls, "p ", rot::world::decodeRecordText(text, RecordKind::Player));
        };
    }
    t.ObjectsNearbyProcessor = [&calls](const Json& d) {
        record(calls, "o ", rot::world::decodeRecord(d, RecordKind::Object));
    };
    // Handlers written the plain way: reading with nlohmann's throwing accessors, and one that
    // throws on its own, so the dispatcher's guard is exercised.
    t.CheckIDs = [&calls](const Json& d) {
        calls.lines.push_back("i " + std::to_string(d.at("l").at(0).get<int64_t>()));
    };
    t.CheckDeleteIDs = [&calls](const Json& d) {
        calls.lines.push_back("d " + std::to_string(rot::getArray(d, "l") ? 1 : 0));
    };
    t.speedAndAmmo = [&calls](const Json& d) {
        calls.lines.push_back("pd " + std::to_string(rot::getFloat(d, "sp").value_or(0)) + " " +
                              std::to_string(rot::getInt(d, "a").value_or(0)));
    };
    t.bcProcessor = [](const Json& d) {
        if (rot::has(d, "m")) throw std::runtime_error("bc handler failed");
    };
    t.ConnectionProcessor = [&calls](const Json& d) {
        calls.lines.push_back("c " + rot::getString(d, "status").value_or("?"));
    };
    t.udpPing = [&calls] { calls.lines.push_back("ping"); };
    return t;
}

void checkOne(std::string_view datagram) {
    Calls withText, treeOnly;
    std::string typeA = "unset", typeB = "unset";
    const std::string a = rot::game::dispatchDatagram(datagram, targetsFor(withText, true), &typeA);
    const std::string b =
        rot::game::dispatchDatagram(datagram, targetsFor(treeOnly, false), &typeB);
    ROT_FUZZ_CHECK(a.empty() || typeA == a, datagram);
    ROT_FUZZ_CHECK(b.empty() || typeB == b, datagram);
    if (a == "p" && b.empty()) {
        // Taken as text but not JSON: nothing may have been applied.
        ROT_FUZZ_CHECK(withText.lines.empty(), datagram);
        return;
    }
    ROT_FUZZ_CHECK(a == b, datagram);
    ROT_FUZZ_CHECK(withText.lines == treeOnly.lines, datagram);
}

void checkDrain(const std::vector<std::string_view>& datagrams) {
    rot::game::UdpQueue queue;
    for (std::string_view d : datagrams) queue.push(std::string(d));
    Calls calls;
    const DatagramTargets targets = targetsFor(calls, true);
    size_t total = 0;
    while (queue.size() > 0) {
        const size_t before = queue.size();
        const size_t handled = rot::game::drainUdpQueue(queue, targets);
        ROT_FUZZ_CHECK(queue.size() == before - handled, std::to_string(before));
        ROT_FUZZ_CHECK(handled == std::min<size_t>(before, 16), std::to_string(before));
        total += handled;
    }
    ROT_FUZZ_CHECK(total == datagrams.size(), std::to_string(total));
}

// Datagrams read from one input.
constexpr size_t kMaxDatagrams = 40;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = rot::fuzz::asText(data, size);
    std::vector<std::string_view> datagrams;
    for (size_t start = 0;;) {
        // The last datagram takes the rest: a step's worth and more is enough to check the drain.
        const size_t end =
            datagrams.size() + 1 < kMaxDatagrams ? text.find('\n', start) : std::string_view::npos;
        datagrams.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    for (std::string_view d : datagrams) checkOne(d);
    checkDrain(datagrams);
    return 0;
}

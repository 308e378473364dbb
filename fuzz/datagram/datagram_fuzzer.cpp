// UDP datagrams from the game server: the envelope ("T" / "title", lists "l"), dispatch by type
// through the event binder and the queue drain of one fixed step. The input holds one datagram
// per line.
//
// Checked: dispatch never lets a handler's exception out, and the handlers after a throwing one
// still run; a record datagram taken as text (unparsed) applies what the parsed datagram applies;
// the type it reports is the one it handled; the drain takes 16 datagrams a step (or all that
// wait, when fewer) and every datagram once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "game/event_binder.h"
#include "game/udp/datagram_dispatch.h"
#include "game/udp/udp_queue.h"
#include "platform/base/json.h"
#include "world/records/compact_record.h"

namespace {

using rot::Json;
using rot::world::RecordKind;

// What the handlers were given, one line per call, to compare two dispatches.
using Calls = std::vector<std::string>;

void applied(Calls& calls, std::string_view what,
             const std::optional<rot::world::DecodedRecord>& r) {
    // Undecodable records are dropped by the registries; only applied ones are compared.
    if (r) calls.push_back(std::string(what) + rot::dumpJson(r->toJson()));
}

// The handlers the world and game modules bind, reduced to what they decode, plus two written
// the plain way (nlohmann's throwing accessors, a throw of its own) before a handler that must
// still run. `withText` adds the unparsed record paths.
rot::game::EventBinder bindingsFor(Calls& calls, bool withText) {
    rot::game::EventBinder b;
    b.beginModule("fuzz");
    struct Records {
        const char* type;
        RecordKind kind;
        bool list;
    };
    for (const Records r :
         {Records{"p", RecordKind::Player, false}, Records{"o", RecordKind::Object, false},
          Records{"pl", RecordKind::Player, true}, Records{"ol", RecordKind::Object, true}}) {
        const std::string line = std::string(r.type) + " ";
        const RecordKind kind = r.kind;
        if (r.list) {
            b.datagram(r.type, [&calls, line, kind](const Json& d) {
                rot::world::decodeRecordList(
                    d, kind, [&](rot::world::DecodedRecord&& rec) { applied(calls, line, rec); });
            });
            continue;
        }
        b.datagram(r.type, [&calls, line, kind](const Json& d) {
            applied(calls, line, rot::world::decodeRecord(d, kind));
        });
        if (withText) {
            b.datagramText(r.type, [&calls, line, kind](std::string_view text) {
                applied(calls, line, rot::world::decodeRecordText(text, kind));
            });
        }
    }
    b.datagram("i", [&calls](const Json& d) {
        // A double read (a number beyond int64 would make an integer read undefined); a text or
        // a missing element throws.
        calls.push_back("i " + rot::dumpJson(Json(d.at("l").at(0).get<double>())));
    });
    b.datagram("bc", [](const Json& d) {
        if (rot::has(d, "m")) throw std::runtime_error("bc handler failed");
    });
    for (const char* type : {"i", "bc"}) {
        b.datagram(type,
                   [&calls, type](const Json&) { calls.push_back(std::string(type) + " after"); });
    }
    b.datagram("pd", [&calls](const Json& d) {
        calls.push_back("pd " + std::to_string(rot::getFloat(d, "sp").value_or(0)) + " " +
                        std::to_string(rot::getInt(d, "a").value_or(0)));
    });
    b.datagram("c", [&calls](const Json& d) {
        calls.push_back("c " + rot::getString(d, "status").value_or("?"));
    });
    b.datagram("ping", [&calls](const Json&) { calls.push_back("ping"); });
    b.ignoreDatagram("d");
    return b;
}

// Two binders made once, each writing its own calls.
struct Bound {
    Calls calls;
    rot::game::EventBinder binder;
    explicit Bound(bool withText) : binder(bindingsFor(calls, withText)) {}
};

void checkOne(std::string_view datagram) {
    static Bound textAndTree(true), treeOnlyBound(false);
    Calls& withText = textAndTree.calls;
    Calls& treeOnly = treeOnlyBound.calls;
    withText.clear();
    treeOnly.clear();
    std::string typeA = "unset", typeB = "unset";
    const std::string a = rot::game::dispatchDatagram(datagram, textAndTree.binder, &typeA);
    const std::string b = rot::game::dispatchDatagram(datagram, treeOnlyBound.binder, &typeB);
    ROT_FUZZ_CHECK(a.empty() || typeA == a, datagram);
    ROT_FUZZ_CHECK(b.empty() || typeB == b, datagram);
    // Every handler of a type runs, a throwing one included.
    const size_t after = std::count(treeOnly.begin(), treeOnly.end(), b + " after");
    ROT_FUZZ_CHECK(after == (b == "i" || b == "bc" ? 1u : 0u), datagram);
    if ((a == "p" || a == "o") && b.empty()) {
        // Taken as text but not JSON: nothing may have been applied.
        ROT_FUZZ_CHECK(withText.empty(), datagram);
        return;
    }
    ROT_FUZZ_CHECK(a == b, datagram);
    ROT_FUZZ_CHECK(withText == treeOnly, datagram);
}

void checkDrain(const std::vector<std::string_view>& datagrams) {
    rot::game::UdpQueue queue;
    for (std::string_view d : datagrams) queue.push(std::string(d));
    static Bound bound(true);
    bound.calls.clear();
    const rot::game::EventBinder& bindings = bound.binder;
    size_t total = 0;
    while (queue.size() > 0) {
        const size_t before = queue.size();
        const size_t handled = rot::game::drainUdpQueue(queue, bindings);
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

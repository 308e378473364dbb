/*
 * Turns fuzz input into a list of scene steps, one per line, and back, and mutates that list so
 * that most results still parse. A mutation parses the input, tries up to three changes and writes
 * the list out again; a cross-over splices a range of one list into another. Step names come from
 * the shared vocabulary, and new member names from a process-wide list that grows as payloads are
 * mutated. When the written list is empty or does not fit, the mutator falls back to libFuzzer's
 * byte mutation.
 */
#include "fuzz/support/scene_input.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <random>

#include "platform/base/json.h"

// Defined by libFuzzer itself: mutates the buffer in place and returns the new size, at most
// maxSize.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace rot::fuzz {

namespace {

// The step letters the parser accepts; a line starting with another one is dropped.
constexpr std::string_view kKinds = "vedDcsft";

// These kinds are written as a name and a text, the others as one integer. The parser and the
// writer both ask here, so they agree on the form of a line.
bool takesName(char kind) {
    return kind == 'e' || kind == 'd' || kind == 'D' || kind == 'c';
}

// Cuts the first word off `rest` together with one space, so further spaces stay in the text: "a
// b" gives "a" and leaves " b". Without a space the whole of `rest` is the word.
std::string_view nextWord(std::string_view& rest) {
    const size_t space = rest.find(' ');
    const std::string_view word = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    return word;
}

// The whole text must be the number: an empty text, "12x", "+5" and a value beyond 64 bits all
// give nullopt.
std::optional<int64_t> readNumber(std::string_view text) {
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Depends on the bytes alone, so a name hashes the same in each run, which std::hash does not
// promise. The product wraps modulo 2^64.
uint64_t fnv1a(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

using Rng = std::minstd_rand;

// Draws from 0 to n - 1. For n == 0 it returns 0, because n - 1 would wrap to the largest size_t;
// a caller that uses the result as an index must rule out an empty list itself.
size_t below(Rng& rng, size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng);
}

// `from` must not be empty, since index 0 would then be out of range. The reference points into
// `from`.
template <class T>
const T& pick(Rng& rng, const std::vector<T>& from) {
    return from[below(rng, from.size())];
}

// Keys seen in the payloads mutated so far: a mutation adds them where they were not.
std::vector<std::string>& seenKeys() {
    // Kept for the whole process, so a mutation depends on the payloads seen before it as well as
    // on its seed.
    static std::vector<std::string> keys;
    return keys;
}

void learnKeys(const Json& j, int depth = 0) {
    if (depth > 8) return;
    auto& keys = seenKeys();
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // The limits bound the memory and the linear search for duplicates. A key that is not
            // stored still has its value walked below.
            if (keys.size() < 4096 && it.key().size() < 40 &&
                std::find(keys.begin(), keys.end(), it.key()) == keys.end())
                keys.push_back(it.key());
            learnKeys(it.value(), depth + 1);
        }
    } else if (j.is_array()) {
        for (const Json& e : j) learnKeys(e, depth + 1);
    }
}

// Values at the edges of what the readers take: float and integer limits, ids beyond 53 bits,
// empty, long and markup texts, every JSON type.
Json interestingValue(Rng& rng) {
    // 1 << 24 and the number after it mark where a float stops holding every integer: 16777217
    // rounds to 16777216.
    static constexpr int64_t kSmall[] = {0,
                                         -1,
                                         1,
                                         2,
                                         -2,
                                         3,
                                         5,
                                         10,
                                         100,
                                         255,
                                         256,
                                         1000,
                                         65535,
                                         65536,
                                         -32768,
                                         1 << 24,
                                         (1 << 24) + 1,
                                         -2147483648LL,
                                         2147483647};
    // Half of the draws end here; the other half choose evenly among the 30 rows below, the
    // default being row 29.
    if (below(rng, 2)) return kSmall[below(rng, std::size(kSmall))];
    switch (below(rng, 30)) {
        case 0:
            return 0;
        case 1:
            return -1;
        case 2:
            return 1;
        case 3:
            return 0.5;
        case 4:
            return -0.5;
        case 5:
            return 1e10;
        case 6:
            return -1e10;
        case 7:
            return 3.4028234e38;
        case 8:
            // Finite as a double but beyond the range of a float.
            return 1e39;
        case 9:
            return -1e300;
        case 10:
            return 2147483647;
        case 11:
            return int64_t{2147483648};
        case 12:
            return int64_t{-2147483649};
        case 13:
            // 2^53 + 1, the first positive integer a double cannot hold.
            return int64_t{9007199254740993};
        case 14:
            return INT64_MAX;
        case 15:
            return UINT64_MAX;
        case 16:
            return "";
        case 17:
            return "x";
        case 18:
            return std::string(300, 'W');
        case 19:
            return "<color=#ff0000>r</color><b>b";
        case 20:
            return "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
        case 21:
            // The explicit length keeps the zero byte; built from the literal alone, the string
            // would end after "a".
            return std::string("a\0b", 3);
        case 22:
            return "1";
        case 23:
            return "-1.5e3";
        case 24:
            return true;
        case 25:
            return false;
        case 26:
            return nullptr;
        case 27:
            return Json::array();
        case 28:
            return Json::object();
        default:
            return Json::array({0, 1, 2});
    }
}

// Every node of a tree, up to a number of them, in document order.
void collect(Json& j, std::vector<Json*>& out, int depth = 0) {
    // Both limits keep a large or deep payload cheap to mutate. The pointers collected here hold
    // only until the tree changes shape.
    if (out.size() >= 512 || depth > 16) return;
    out.push_back(&j);
    if (j.is_object() || j.is_array())
        for (Json& e : j) collect(e, out, depth + 1);
}

// Makes at most one change, because a change may invalidate the other collected pointers. The root
// is collected first, so `nodes` is never empty, but `leaves` is for a payload such as {}. When
// there are leaves, two draws in three are limited to them.
void mutateNode(Json& root, Rng& rng) {
    std::vector<Json*> nodes;
    collect(root, nodes);
    std::vector<Json*> leaves;
    for (Json* n : nodes)
        if (!n->is_structured()) leaves.push_back(n);
    // Values more often than containers: most handlers check one value at a time.
    Json& n = *pick(rng, !leaves.empty() && below(rng, 3) ? leaves : nodes);
    switch (below(rng, 10)) {
        case 0:
        case 1:
            n = interestingValue(rng);
            return;
        case 2:  // a number nudged, or a text read as a number and back
            if (n.is_number_integer()) {
                const int64_t v = n.get<int64_t>();
                // INT64_MAX steps down and INT64_MIN stays as it is, since v + 1 and -v would
                // overflow.
                n = below(rng, 2) ? (v < INT64_MAX ? v + 1 : v - 1) : (v == INT64_MIN ? v : -v);
            } else if (n.is_number()) {
                n = n.get<double>() * (below(rng, 2) ? -1.0 : 1000.0);
            } else if (n.is_string()) {
                // The same text gives the same number, from 0 to 999.
                n = static_cast<int64_t>(fnv1a(n.get<std::string>()) % 1000);
            } else {
                n = interestingValue(rng);
            }
            return;
        case 3:  // the type swapped: a number as its text, a text as a number
            if (n.is_number()) {
                n = dumpJson(n);
            } else if (n.is_string()) {
                // The text "1" becomes the number 1, and a text holding an array becomes that
                // array; one that does not parse, such as "x", becomes 7.
                if (auto parsed = parseJson(n.get<std::string>()))
                    n = *parsed;
                else
                    n = 7;
            } else {
                n = dumpJson(n);
            }
            return;
        case 4:  // a member or an element removed
            if (n.is_object() && !n.empty()) {
                auto it = n.begin();
                std::advance(it, static_cast<long>(below(rng, n.size())));
                n.erase(it.key());
            } else if (n.is_array() && !n.empty()) {
                n.erase(n.begin() + static_cast<long>(below(rng, n.size())));
            }
            return;
        case 5:  // a member added, a known key with a value from elsewhere
            if (n.is_object()) {
                const auto& keys = seenKeys();
                const std::string key = keys.empty() ? "id" : pick(rng, keys);
                // The conditional yields a copy, so picking `n` itself or an ancestor nests a
                // finite copy. A key the object already has gets its value replaced.
                n[key] = below(rng, 2) ? interestingValue(rng) : *pick(rng, nodes);
            } else if (n.is_array()) {
                n.push_back(n.empty() ? interestingValue(rng) : n[below(rng, n.size())]);
            }
            return;
        case 6:  // an array made long, or its elements repeated
            // The size limit stops repeated growth: just under 2000 bytes become about 80,000 at
            // most. Whatever fails the test is wrapped in a one-element array instead.
            if (n.is_array() && !n.empty() && dumpJson(n).size() < 2000) {
                const size_t times = below(rng, 2) ? 2 : 40;
                // Appending to the array while iterating over it would invalidate the iterators,
                // so the elements come from a copy. With times == 2, [1,2] becomes [1,2,1,2]; with
                // 40 it has 80 elements.
                Json copy = n;
                for (size_t i = 1; i < times; ++i)
                    for (const Json& e : copy) n.push_back(e);
            } else {
                n = Json::array({n});
            }
            return;
        case 7:  // a subtree copied over another
            // The copy is complete before `n` loses its old value, so the source may lie inside
            // `n` or contain it.
            n = Json(*pick(rng, nodes));
            return;
        case 8:  // an object's members reordered (records are read by position)
            if (n.is_object() && n.size() > 1) {
                Json reordered = Json::object();
                std::vector<std::string> keys;
                for (auto it = n.begin(); it != n.end(); ++it) keys.push_back(it.key());
                std::shuffle(keys.begin(), keys.end(), rng);
                for (const auto& k : keys) reordered[k] = n[k];
                n = std::move(reordered);
            } else if (n.is_array() && n.size() > 1) {
                // The drawn index may be 0, which leaves the array unchanged.
                std::swap(n[0], n[below(rng, n.size())]);
            }
            return;
        default:  // wrapped in an array or an object
            // 5 becomes [5] or {"l":[5]}, the second being the form of a list envelope.
            n = below(rng, 2) ? Json::array({n}) : Json{{"l", Json::array({n})}};
            return;
    }
}

// The payload's text mutated as bytes (libFuzzer's mutations and dictionary) in place.
void mutateBytes(std::string& text, size_t room) {
    if (text.empty()) text = "{";
    const size_t size = text.size();
    // The added bytes give the mutation space to grow, and the returned size cuts off what it left
    // unused. A 10-byte text with room for 256 ends at 266 bytes or fewer.
    text.resize(size + room);
    text.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(text.data()), size, text.size()));
}

// Never makes a 'v' step; those come from the input and have their number redrawn in
// mutateSteps().
SceneStep newStep(Rng& rng) {
    SceneVocabulary& v = vocabulary();
    SceneStep s;
    switch (below(rng, 8)) {
        case 0:
        case 1:
        case 2:
            s.kind = 'e';
            s.name = v.events.empty() ? "welcome" : pick(rng, v.events);
            s.text = "{}";
            break;
        case 3:
            if (!v.datagrams.empty()) {
                s.kind = below(rng, 2) ? 'd' : 'D';
                s.name = pick(rng, v.datagrams);
                s.text = "{}";
                break;
            }
            // Without datagrams this draw becomes a 'c' step, and without confirms as well an 's'
            // step, so a step results whatever the vocabulary holds.
            [[fallthrough]];
        case 4:
            if (!v.confirms.empty()) {
                s.kind = 'c';
                s.name = pick(rng, v.confirms);
                s.text = std::to_string(below(rng, 5));
                break;
            }
            [[fallthrough]];
        case 5:
            s.kind = 's';
            // From 1 to 3 or from 1 to 50, so small numbers are favoured and 0 is never drawn.
            s.number = static_cast<int64_t>(1 + below(rng, below(rng, 2) ? 3 : 50));
            break;
        case 6:
            s.kind = 'f';
            s.number = static_cast<int64_t>(below(rng, 2) ? below(rng, 20) : below(rng, 1001));
            break;
        default:
            s.kind = 't';
            s.number =
                static_cast<int64_t>(below(rng, 2) ? 1000 * below(rng, 20) : below(rng, 3'600'000));
            break;
    }
    return s;
}

// Any kind other than 'e' and 'c' gets the datagram names, so callers check takesName() first.
const std::vector<std::string>& namesFor(char kind) {
    SceneVocabulary& v = vocabulary();
    if (kind == 'e') return v.events;
    if (kind == 'c') return v.confirms;
    return v.datagrams;
}

// Only these steps have their text written out; a change to the text of another kind would be
// lost.
bool hasPayload(const SceneStep& s) {
    return s.kind == 'e' || s.kind == 'd' || s.kind == 'D' || s.kind == 'c';
}

// The payload of an event or datagram step changed by structure; bytes when it is no JSON.
void mutatePayload(SceneStep& s, Rng& rng, size_t room) {
    if (s.kind == 'c') {
        s.text = dumpJson(interestingValue(rng));
        // A string value loses its outer quotes, so "x" is stored as a bare x, while escapes
        // inside it stay. Other values keep their JSON text.
        if (s.text.size() > 1 && s.text.front() == '"')
            s.text = s.text.substr(1, s.text.size() - 2);
        return;
    }
    // An empty text counts as {}, so an event without data can gain members again.
    std::optional<Json> payload = parseJson(s.text.empty() ? "{}" : s.text);
    if (!payload) {
        mutateBytes(s.text, room);
        return;
    }
    learnKeys(*payload);
    // Each call collects the nodes afresh, as the previous change may have moved or removed them.
    for (size_t n = 1 + below(rng, 2); n > 0; --n) mutateNode(*payload, rng);
    s.text = dumpJson(*payload);
}

// One change to the step list; false when it found nothing to change.
bool mutateSteps(std::vector<SceneStep>& steps, Rng& rng, size_t room) {
    // Of the 20 draws, 0 to 2 insert a step, 3 to 7 change the list or one step, 8 to 10 mutate a
    // payload as bytes, and 11 to 19 mutate it by structure. An empty list always gets an
    // insertion, so the index drawn below is valid.
    const size_t choice = below(rng, 20);
    if (steps.empty() || choice < 3) {
        steps.insert(steps.begin() + static_cast<long>(below(rng, steps.size() + 1)), newStep(rng));
        return true;
    }
    const size_t at = below(rng, steps.size());
    SceneStep& s = steps[at];
    switch (choice) {
        case 3:
            steps.erase(steps.begin() + static_cast<long>(at));
            return true;
        case 4: {  // copied elsewhere
            const SceneStep copy = s;
            steps.insert(steps.begin() + static_cast<long>(below(rng, steps.size() + 1)), copy);
            return true;
        }
        case 5:
            std::swap(s, steps[below(rng, steps.size())]);
            return true;
        case 6:
            if (takesName(s.kind) && !namesFor(s.kind).empty()) {
                s.name = pick(rng, namesFor(s.kind));
                return true;
            }
            return false;
        case 7:
            if (s.kind == 'd' || s.kind == 'D') {
                s.kind = s.kind == 'd' ? 'D' : 'd';
                return true;
            }
            if (s.kind == 'e' && !s.text.empty()) {
                s.text.clear();  // the event without data
                return true;
            }
            if (s.kind == 'v') {
                s.number =
                    static_cast<int64_t>(below(rng, static_cast<size_t>(vocabulary().variants)));
                return true;
            }
            if (!hasPayload(s)) {
                // The number comes from a new step of a random kind, so an 'f' step may receive
                // one drawn for 't'.
                s.number = newStep(rng).number;
                return true;
            }
            return false;
        default: {
            // Most changes go to payloads: pick one of the steps that have one.
            std::vector<size_t> payloads;
            for (size_t i = 0; i < steps.size(); ++i)
                if (hasPayload(steps[i])) payloads.push_back(i);
            if (payloads.empty()) return false;
            SceneStep& p = steps[pick(rng, payloads)];
            if (choice < 11)
                mutateBytes(p.text, room);
            else
                mutatePayload(p, rng, room);
            return true;
        }
    }
}

size_t copyOut(const std::string& text, uint8_t* out, size_t maxSize) {
    // All or nothing: a cut text could end in the middle of a step. A result of 0 means either too
    // long or empty, and nothing has been written.
    if (text.size() > maxSize) return 0;
    std::memcpy(out, text.data(), text.size());
    return text.size();
}

}  // namespace

// Lines that do not fit the format are skipped rather than failing the input, and only kept steps
// count towards maxSteps. The line "e profile {}" gives kind 'e', name "profile" and text "{}"; "s
// 3" gives the number 3, and "s 3x" is dropped.
std::vector<SceneStep> parseSceneInput(std::string_view input, size_t maxSteps) {
    std::vector<SceneStep> steps;
    while (!input.empty() && steps.size() < maxSteps) {
        const size_t nl = input.find('\n');
        std::string_view line = input.substr(0, nl);
        // A last line without a line break is still read; emptying `input` then ends the loop.
        input = nl == std::string_view::npos ? std::string_view() : input.substr(nl + 1);
        if (line.size() < 2 || line[1] != ' ' || kKinds.find(line[0]) == std::string_view::npos)
            continue;
        SceneStep s;
        s.kind = line[0];
        std::string_view rest = line.substr(2);
        if (takesName(s.kind)) {
            s.name = std::string(nextWord(rest));
            s.text = std::string(rest);
        } else {
            auto n = readNumber(rest);
            if (!n) continue;
            s.number = *n;
        }
        steps.push_back(std::move(s));
    }
    return steps;
}

// A step that came from parseSceneInput() reads back the same. An empty text still leaves the
// space after the name, which nextWord() removes.
std::string writeSceneInput(const std::vector<SceneStep>& steps) {
    std::string out;
    for (const SceneStep& s : steps) {
        out += s.kind;
        out += ' ';
        if (takesName(s.kind)) {
            // A name or text may not hold the line's own separators.
            std::string name = s.name, text = s.text;
            std::replace(name.begin(), name.end(), ' ', '_');
            std::replace(name.begin(), name.end(), '\n', '_');
            std::replace(text.begin(), text.end(), '\n', ' ');
            out += name;
            out += ' ';
            out += text;
        } else {
            out += std::to_string(s.number);
        }
        out += '\n';
    }
    return out;
}

// A known name stands for itself; another is mapped by its hash, so it reaches the same entry as
// long as the list is unchanged. The result may refer to `name` itself, so the argument must
// outlive its use. With nothing known the result is an empty string.
const std::string& resolve(const std::string& name, const std::vector<std::string>& known) {
    static const std::string none;
    if (known.empty()) return none;
    if (std::find(known.begin(), known.end(), name) != known.end()) return name;
    return known[fnv1a(name) % known.size()];
}

// The lists may be empty when a mutation runs: newStep() then names its events "welcome" and makes
// no datagram or confirm steps.
SceneVocabulary& vocabulary() {
    static SceneVocabulary v;
    return v;
}

size_t mutateSceneInput(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    Rng rng(seed);
    // One mutation in five works on the raw bytes, which can also break the line format.
    if (below(rng, 5) == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::vector<SceneStep> steps =
        parseSceneInput(std::string_view(reinterpret_cast<const char*>(data), size));
    // A payload's byte mutation may grow into the space left, by 256 bytes at most; a full input
    // leaves it none.
    const size_t room = maxSize > size ? std::min<size_t>(maxSize - size, 256) : 0;
    // Only changes that took effect count. The limit of 8 tries ends the loop when draws keep
    // finding nothing to change.
    for (size_t n = 1 + below(rng, 3), tries = 0; n > 0 && tries < 8; ++tries)
        if (mutateSteps(steps, rng, room)) --n;
    const size_t written = copyOut(writeSceneInput(steps), data, maxSize);
    // With 0 written, `data` still holds the input, so the byte mutation starts from that.
    return written ? written : LLVMFuzzerMutate(data, size, maxSize);
}

size_t crossOverSceneInputs(const uint8_t* a, size_t aSize, const uint8_t* b, size_t bSize,
                            uint8_t* out, size_t maxOutSize, unsigned seed) {
    Rng rng(seed);
    std::vector<SceneStep> first =
        parseSceneInput(std::string_view(reinterpret_cast<const char*>(a), aSize));
    const std::vector<SceneStep> second =
        parseSceneInput(std::string_view(reinterpret_cast<const char*>(b), bSize));
    // The range [from, to) may be empty: with 5 steps, from == 2 allows `to` from 2 to 5.
    const size_t from = below(rng, second.size() + 1);
    const size_t to = from + below(rng, second.size() - from + 1);
    const size_t at = below(rng, first.size() + 1);
    // Half of the time the rest of the first list is dropped and the range ends the result;
    // otherwise the range lands between its two halves.
    if (below(rng, 2)) first.erase(first.begin() + static_cast<long>(at), first.end());
    first.insert(first.begin() + static_cast<long>(std::min(at, first.size())),
                 second.begin() + static_cast<long>(from), second.begin() + static_cast<long>(to));
    return copyOut(writeSceneInput(first), out, maxOutSize);
}

}  // namespace rot::fuzz

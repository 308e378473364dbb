// The input of the scene fuzz targets: a script of what the servers send, one step a line.
//
//   v N            the start variant (settings the scene starts with); first line only
//   e NAME JSON    a socket.io event; no JSON: an event without data
//   d TYPE JSON    a UDP datagram, the object JSON with "T": TYPE standing last
//   D TYPE JSON    the same with "T" first
//   c TYPE VALUE   a confirm window of TYPE holding VALUE, accepted
//   s N            N frames of one fixed step each (1..50); the events before it arrive in the
//   first f MS           one frame of MS milliseconds (0..1000) t MS           the Unix clock jumps
//   by MS (-86400000..86400000)
//
// Names and types are resolved against what the scene registered when it runs (see resolve), so
// a byte mutation of a name still reaches a handler and a new window's events need no change
// here. Lines that fit none of these are skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rot::fuzz {

struct SceneStep {
    char kind = 's';     // one of v e d D c s f t
    std::string name;    // e, d, D, c
    std::string text;    // the JSON payload (e, d, D) or the value (c)
    int64_t number = 1;  // v, s, f, t
};

// Steps read from an input; at most `maxSteps`.
std::vector<SceneStep> parseSceneInput(std::string_view input, size_t maxSteps = 128);
// The input text of steps (parseSceneInput(writeSceneInput(s)) == s for steps it reads).
std::string writeSceneInput(const std::vector<SceneStep>& steps);

// `name` when it is in `known`; else the entry its hash picks; "" when `known` is empty.
const std::string& resolve(const std::string& name, const std::vector<std::string>& known);

// The names a mutation may put into a step, per kind, filled by the target at its start.
struct SceneVocabulary {
    std::vector<std::string> events;
    std::vector<std::string> datagrams;
    std::vector<std::string> confirms;
    int variants = 1;
};
SceneVocabulary& vocabulary();

// A mutation of a scene input into `data` (size `size`, room for `maxSize`), as libFuzzer's
// custom mutator: steps added, removed, moved or copied, names swapped for registered ones, JSON
// payloads changed by structure (values, types, keys, array lengths), or bytes as libFuzzer does.
size_t mutateSceneInput(uint8_t* data, size_t size, size_t maxSize, unsigned seed);
// A cross-over of two scene inputs: steps of the first with a run of the second's spliced in.
size_t crossOverSceneInputs(const uint8_t* a, size_t aSize, const uint8_t* b, size_t bSize,
                            uint8_t* out, size_t maxOutSize, unsigned seed);

}  // namespace rot::fuzz

// libFuzzer's custom mutation hooks for the scene targets: mutations that keep the input a script
// of steps (scene_input.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/support/scene_input.h"

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned seed) {
    return rot::fuzz::mutateSceneInput(data, size, maxSize, seed);
}

extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* a, size_t aSize, const uint8_t* b,
                                            size_t bSize, uint8_t* out, size_t maxOutSize,
                                            unsigned seed) {
    return rot::fuzz::crossOverSceneInputs(a, aSize, b, bSize, out, maxOutSize, seed);
}

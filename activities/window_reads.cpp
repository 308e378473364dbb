/*
 * Reads typed values out of event JSON, and applies numbers and removals to UI parts. The readers
 * differ only in the getter they pass to readOrLog, which decides what is logged. For bars,
 * barFraction makes a fraction from two numbers and setFillScale bounds it before it reaches the
 * transform.
 */
#include "activities/window_reads.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace rot::activities {

namespace {

// Far wider than any screen, small enough that the drawing stays finite.
constexpr float kMaxFillScale = 1000;

void logWrongType(const Json& d, std::string_view key, std::string_view where,
                  std::string_view wanted) {
    log::warningWith([&] {
        return std::string(where) + ": \"" + std::string(key) + "\" is not " + std::string(wanted) +
               ": " + previewJson(d[std::string(key)], 80);
    });
}

// T is an optional or a pointer, and both test false when the read found nothing. has() then
// separates a missing key, which stays silent, from a value of the wrong type, which is logged.
template <class T, class Read>
T readOrLog(const Json& d, std::string_view key, std::string_view where, std::string_view wanted,
            Read read) {
    T v = read(d, key);
    if (!v && has(d, key)) logWrongType(d, key, where, wanted);
    return v;
}

}  // namespace

std::string textIn(const Json& d, std::string_view key, std::string_view where) {
    return readOrLog<std::optional<std::string>>(d, key, where, "a text", getString).value_or("");
}

std::optional<int> wholeIn(const Json& d, std::string_view key, std::string_view where) {
    return readOrLog<std::optional<int32_t>>(d, key, where, "a number", getInt);
}

std::string wholeText(const Json& d, std::string_view key, std::string_view where) {
    const std::optional<int> v = wholeIn(d, key, where);
    return v ? std::to_string(*v) : std::string();
}

std::optional<float> floatIn(const Json& d, std::string_view key, std::string_view where) {
    return readOrLog<std::optional<float>>(d, key, where, "a number", getFloat);
}

const Json* listIn(const Json& d, std::string_view key, std::string_view where) {
    return readOrLog<const Json*>(d, key, where, "a list", getArray);
}

const Json* objectIn(const Json& d, std::string_view key, std::string_view where) {
    return readOrLog<const Json*>(d, key, where, "an object", getObject);
}

bool isObjectOrLog(const Json& d, std::string_view what, std::string_view where) {
    if (d.is_object()) return true;
    log::warningWith([&] {
        return std::string(where) + ": " + std::string(what) +
               " is not an object: " + previewJson(d, 80);
    });
    return false;
}

void setFillScale(const ObjectHandle& fill, float fraction) {
    GameObject* o = fill.get();
    if (!o) return;
    // NaN has to go first: std::clamp works by comparing, and ordered comparisons with NaN are
    // false, so it would come through unchanged. Infinity needs no such step and ends at 1000 or
    // -1000.
    if (std::isnan(fraction)) fraction = 0;
    fraction = std::clamp(fraction, -kMaxFillScale, kMaxFillScale);
    o->transform().localScale = {fraction, 1, 1};
}

float barFraction(float a, float b) {
    // 3 of 4 gives 0.75. This test catches 5 / 0, which would be infinite; the NaN test below
    // catches infinity divided by infinity.
    if (b == 0) return 0;
    const float f = a / b;
    return std::isnan(f) ? 0 : f;
}

void clearChildren(const ObjectHandle& holder, std::string_view keep) {
    GameObject* o = holder.get();
    if (!o) return;
    // destroy() detaches at once: walk a copy.
    const std::vector<GameObject*> children = o->children();
    for (GameObject* c : children)
        if (keep.empty() || c->name() != keep) o->engine().destroy(*c);
}

}  // namespace rot::activities

/*
 * Makes and checks account keys: a seed of random parts and the time is hashed to 32 hexadecimal
 * digits, the form isAccessKey tests for.
 */
#include "menu/access_key.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "platform/base/clock.h"
#include "platform/base/guid.h"
#include "platform/base/md5.h"
#include "platform/base/secure_random.h"

namespace rot::menu {

namespace {

// An even draw from 0..1000: values of the top, incomplete block are drawn again.
uint32_t evenDraw0To1000() {
    constexpr uint32_t kSpan = 1001;
    // The largest multiple of 1001 that fits is 4294966676. The 620 values from there up would
    // make the remainders 0 to 619 slightly likelier than the rest.
    constexpr uint32_t kLimit = UINT32_MAX - (UINT32_MAX % kSpan);
    uint32_t v = secureRandomUint32();
    while (v >= kLimit) v = secureRandomUint32();
    return v % kSpan;
}

// "12/27/2026 3:02:43 PM": the en-US general date and time.
std::string usDateTime(const std::tm& t) {
    // Hours 0 and 12 both print as 12, so 0:05 becomes 12:05 AM and 15:02 becomes 3:02 PM.
    const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", t.tm_mon + 1, t.tm_mday,
                  t.tm_year + 1900, hour12, t.tm_min, t.tm_sec, t.tm_hour < 12 ? "AM" : "PM");
    return buf;
}

}  // namespace

std::string CreateMD5(std::string_view text) {
    return md5HexUpper(text);
}

std::string randomKeySeed() {
    std::string seed = newGuid();
    for (int i = 0; i < 10; ++i) seed += std::to_string(evenDraw0To1000());
    seed += newGuid();
    seed += usDateTime(utcNow());
    return seed;
}

std::string randomHash() {
    return CreateMD5(randomKeySeed());
}

// Lower-case digits fail, in keeping with the upper-case output of CreateMD5.
bool isAccessKey(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

}  // namespace rot::menu

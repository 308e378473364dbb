/*
 * Trims blanks, takes one optional sign, then reads digits until a character that is no digit ends
 * it with nullopt.
 */
#include "items/craft_amount.h"

#include <cctype>

namespace rot::items {

std::optional<int> craftAmountOf(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return 1;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Counted only up to 100: anything larger is outside the range just the same.
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Growth stops once value passes 99, so the int can't overflow: "12345" goes 1, 12, 123
        // and stays 123, while the characters after that are still checked.
        if (value <= kMaxCraftAmount) value = value * 10 + (c - '0');
    }
    if (negative || value < 1 || value > kMaxCraftAmount) return 1;
    return value;
}

}  // namespace rot::items

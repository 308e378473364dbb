// Compact object records for tests and benchmarks: the mask is worked out from the keys given,
// the values follow in key-list order. objectRecord({{"id", 5}, {"type", "tree1"}, {"x", 1}})
// gives ["52", 5, 1, "tree1"] (triple one: id and x; triple two: type).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/json.h"
#include "world/records/record_keys.h"

namespace rot::test {

inline Json objectRecord(const std::vector<std::pair<std::string, Json>>& values) {
    std::vector<std::string> keys;
    for (std::size_t start = 0; start <= world::strStructObj.size();) {
        std::size_t comma = world::strStructObj.find(',', start);
        if (comma == std::string_view::npos) comma = world::strStructObj.size();
        keys.emplace_back(world::strStructObj.substr(start, comma - start));
        start = comma + 1;
    }
    auto find = [&](const std::string& key) -> const Json* {
        for (const auto& [k, v] : values)
            if (k == key) return &v;
        return nullptr;
    };
    std::string mask;
    Json record = Json::array({""});
    for (std::size_t t = 0; t < keys.size(); t += 3) {
        bool in[3] = {};
        for (std::size_t k = 0; k < 3 && t + k < keys.size(); ++k) in[k] = find(keys[t + k]);
        const int bits = (in[0] ? 1 : 0) | (in[1] ? 2 : 0) | (in[2] ? 4 : 0);
        constexpr char kDigit[8] = {'0', '2', '3', '5', '4', '6', '7', '1'};
        mask += kDigit[bits];
        for (std::size_t k = 0; k < 3 && t + k < keys.size(); ++k)
            if (in[k]) record.push_back(*find(keys[t + k]));
    }
    while (mask.size() > 1 && mask.back() == '0') mask.pop_back();
    record[0] = mask;
    return record;
}

}  // namespace rot::test

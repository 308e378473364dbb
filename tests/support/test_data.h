// Files of expected values kept under tests/data.
#pragma once

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace rot::test {

// The non-empty lines of tests/data/<name>, in order; empty when the file is missing.
inline std::vector<std::string> testDataLines(std::string_view name) {
    std::ifstream in(std::string(ROTLAN_SOURCE_DIR) + "/tests/data/" + std::string(name));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace rot::test

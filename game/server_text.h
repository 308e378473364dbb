// How server texts are shown: "<br>" stands for a line break.
#pragma once

#include <string>

namespace rot::game {

// Every "<br>" of a server text as a line break ("\r\n").
inline std::string withLineBreaks(std::string s) {
    for (size_t at = s.find("<br>"); at != std::string::npos; at = s.find("<br>", at + 2))
        s.replace(at, 4, "\r\n");
    return s;
}

}  // namespace rot::game

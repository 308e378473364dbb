// A ping service for tests: it records every started ping, and the test finishes them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ping/ping_service.h"

namespace rot::test {

class FakePingService final : public PingService {
  public:
    struct Started {
        std::string address;
        std::shared_ptr<Ping> ping;
    };
    std::shared_ptr<const Ping> start(std::string_view address) override {
        auto ping = std::make_shared<Ping>();
        started.push_back({std::string(address), ping});
        return ping;
    }
    // Finishes the oldest unfinished ping of `address`; false when there is none.
    bool answer(std::string_view address, int millis) {
        for (Started& s : started)
            if (s.address == address && !s.ping->done()) {
                s.ping->finish(millis);
                return true;
            }
        return false;
    }
    std::vector<std::string> addresses() const {
        std::vector<std::string> out;
        for (const Started& s : started) out.push_back(s.address);
        return out;
    }
    std::vector<Started> started;
};

}  // namespace rot::test

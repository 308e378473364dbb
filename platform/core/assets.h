// AssetLoader: loads templates by address, asynchronously, as a content system does.
//
// An address is registered with the template it yields and how many frames a load takes (at least
// one: a load never completes in the frame it was asked for). load() gives a handle that is
// Pending, then Succeeded or Failed; an unknown address fails. release() is safe on any handle:
// pending, failed, released or null. Tests use setFailing() and frame counts for late or failed
// loads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace rot {

struct AssetHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const AssetHandle&) const = default;
};

enum class LoadStatus { None, Pending, Succeeded, Failed };

class AssetLoader {
  public:
    void registerAddress(std::string address, std::string templateName, int framesToLoad = 1);
    void setFailing(std::string_view address, bool failing);

    AssetHandle load(std::string_view address);
    LoadStatus status(AssetHandle handle) const;
    // The loaded template's name; "" unless the load succeeded.
    std::string templateName(AssetHandle handle) const;
    void release(AssetHandle handle);
    size_t liveLoads() const { return loads_.size(); }
    size_t releasedCount() const { return released_; }

    // Called by the engine once per frame.
    void tick();

  private:
    struct Address {
        std::string templateName;
        int frames = 1;
        bool failing = false;
    };
    struct Load {
        std::string address;
        int framesLeft = 0;
        LoadStatus status = LoadStatus::Pending;
    };
    std::unordered_map<std::string, Address> addresses_;
    std::unordered_map<uint32_t, Load> loads_;
    uint32_t nextId_ = 1;
    size_t released_ = 0;
};

}  // namespace rot

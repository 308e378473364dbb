// Keeps an environment variable's value and puts it back when the test ends.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace rot::test {

class SavedEnv {
  public:
    explicit SavedEnv(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) value_ = v;
    }
    ~SavedEnv() {
        if (value_)
            setenv(name_, value_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> value_;
};

}  // namespace rot::test

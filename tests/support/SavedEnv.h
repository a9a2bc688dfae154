#pragma once
// An environment variable's value kept when made and put back (or removed again) when destroyed,
// so a test that points it elsewhere leaves the program's own value to the tests after it.
#include <cstdlib>
#include <optional>
#include <string>

class SavedEnv {
public:
    explicit SavedEnv(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) value_ = v;
    }
    SavedEnv(const SavedEnv&) = delete;
    SavedEnv& operator=(const SavedEnv&) = delete;
    ~SavedEnv() {
        if (value_) ::setenv(name_.c_str(), value_->c_str(), 1);
        else ::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> value_;
};

#pragma once
// A log of calls, as "name" or "name:argument", shared by the recording fakes of one test.
#include <string>
#include <vector>

class DataRecorder {
public:
    std::vector<std::string> calls;
    void record(const std::string& call) { calls.push_back(call); }
    int count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls) n += c == call;
        return n;
    }
};

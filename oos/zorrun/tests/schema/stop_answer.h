#pragma once

// The user's STOP as a test answers it: every poll after the first few;
// the operations' begins and ends are noted in order.

#include "runtime/zor_stop.h"

#include <string>
#include <vector>

class Test_stop_after final : public Zor_stop_interface {
public:
    explicit Test_stop_after(int polls) : polls_(polls) {}
    void begin(const char* reason) override { calls.push_back(std::string("begin ") + reason); }
    void end(const char* reason) override { calls.push_back(std::string("end ") + reason); }
    zor_boolean requested(const char*) override { return --polls_ < 0; }
    std::vector<std::string> calls;

private:
    int polls_;
};

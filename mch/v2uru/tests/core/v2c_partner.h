#pragma once

// A linked-mode partner for the tests: it records what it is told ("run
// NAME", "send TEXT", "wait TEXT") and answers as set.

#include "v2uru_core/s_linked_mode.h"

#include <string>
#include <vector>

class V2c_recording_partner : public V2uru_partner_interface {
public:
    bool master_found() override { return true; }
    bool is_connected() override { return connected; }
    int run_procedure(const char* name) override
    {
        said.push_back(std::string("run ") + name);
        return std::string(name) == "from_update_mokra" ? import_result : 0;
    }
    void send(const char* text) override { said.push_back(std::string("send ") + text); }
    bool send_and_wait(const char* text) override
    {
        said.push_back(std::string("wait ") + text);
        return answer;
    }
    bool connected = true;
    bool answer = true;        // TRANDONE
    int import_result = 0;     // of "from_update_mokra"
    std::vector<std::string> said;
};

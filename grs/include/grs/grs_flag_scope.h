#pragma once
// Keeps a driver flag at a value for a scope and restores it on every exit.

#include <cstdint>

class grs_flag_scope {
public:
    grs_flag_scope(uint8_t& flag, uint8_t during) : ref(flag), saved(flag) { flag = during; }
    ~grs_flag_scope() { ref = saved; }
    grs_flag_scope(const grs_flag_scope&) = delete;
    grs_flag_scope& operator=(const grs_flag_scope&) = delete;

private:
    uint8_t& ref;
    uint8_t saved;
};

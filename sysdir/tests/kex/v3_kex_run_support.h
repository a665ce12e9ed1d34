#pragma once

// Runs V3 program texts for the tests and gathers what they print.

#include "v3_kex/v3_kex.h"

#include "v3_base/v3_memory.h"

#include "runtime/mes_print.h"

#include <string>

struct V3_kex_outcome {
    std::string output;
    int status = 0;
};

inline V3_kex_outcome v3_kex_run_captured(const std::string& text)
{
    V3_kex_outcome out;
    Mes_print_capture capture;
    out.status = v3_kex_run_text(text.c_str());
    out.output = capture.take();
    return out;
}

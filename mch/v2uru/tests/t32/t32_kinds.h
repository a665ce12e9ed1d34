#pragma once

// One element of every record kind (two for the kinds with variants), each
// with its fields filled, and the number of lines of its record in both
// formats.

#include "v2uru_t32/t32.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

struct T32_kind {
    const char* name;
    int32_t record;
    std::function<std::unique_ptr<T32_Base>()> make;
    // Lines of the record in the current and the old format (0: no old
    // format).
    std::size_t lines;
    std::size_t old_lines;
};

const std::vector<T32_kind>& t32_kinds();

std::unique_ptr<T32_Base> t32_filled_hatch();
std::unique_ptr<T32_Base> t32_filled_dimension(int32_t type);

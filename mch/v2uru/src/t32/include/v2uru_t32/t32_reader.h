#pragma once

// Reading a whole T32 file: the records one after the other, each into a
// new element of the kind its number names. Records of an unknown number
// are passed over up to the next tag line; records before the head read
// with the version that is set (0 before any head).

#include "v2uru_t32/t32_base.h"

#include <memory>
#include <vector>

// A new empty element of the record number; null for another number.
std::unique_ptr<T32_Base> t32_new_element(int32_t record_number);

struct T32_read_result {
    // The records read, in file order, with their numbers.
    std::vector<std::pair<int32_t, std::unique_ptr<T32_Base>>> elements;
    // The file could be opened and every record read whole.
    bool complete = false;
};

T32_read_result t32_read_file(const char* path);

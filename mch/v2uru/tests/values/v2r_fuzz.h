#pragma once

// One input of the record readers' fuzz target: the first byte picks the
// record class (v2r_classes), bit 0 of the second the byte order and bit 1
// the short form of a derived value, the rest is the payload. A payload
// that was taken is written, read back into a new record and written
// again: the two writes must give the same bytes. Answers the property
// that failed with the class, or an empty text.

#include "record_bytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

const std::vector<Zor_record_class>& v2r_classes();
std::string v2r_fuzz_one(const uint8_t* data, std::size_t size);
// The seeds: every record as it is made and filled records of every class
// (a dimension of each kind with gaps, bends and arcs, forks with lines,
// post texts of each kind ...), in both byte orders.
std::vector<std::string> v2r_fuzz_seeds();

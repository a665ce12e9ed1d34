#pragma once

// One input of the record readers' fuzz target: the first byte picks the
// record class (rec_classes), bit 0 of the second the byte order and bit 1
// the short form of a derived value, the rest is the record. A record that
// was taken is written, read back into a new record and written again: the
// two writes must give the same bytes. Answers the property that failed
// with the class, or an empty text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::string rec_fuzz_one(const uint8_t* data, std::size_t size);
// The seeds: every record as it is made and every filled record of the
// byte table, in both byte orders, and contours and planes with parts.
std::vector<std::string> rec_fuzz_seeds();

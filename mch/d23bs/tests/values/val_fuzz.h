#pragma once

// One input of the record readers' fuzz target: the first byte picks the
// record class (val_classes), bit 0 of the second the byte order, the rest
// is the record. A record that was taken is written, read back into a new
// record and written again: the two writes must give the same bytes.
// Answers the property that failed with the class, or an empty text.
// An input whose first byte is 0xff is a whole file of values (the
// every-value file of val_module.h is its seed): it is read, and what was
// read is written and must read again. One whose first byte is 0xfe is
// the text of a table file: a table read from it writes a file that reads
// back and writes the same text again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::string val_fuzz_one(const uint8_t* data, std::size_t size);
// The seeds: every record as it is made and every filled record of the
// byte table, in both byte orders, and the file of every value type.
std::vector<std::string> val_fuzz_seeds();
// Table files of the seeds: plain, marked with nested tables, without
// closing separator.
std::vector<const char*> val_table_file_seeds();

#pragma once

// Value records as bytes, for the byte tables of the modules' record tests:
// a record written by its WRITE_TO_FILE into a memory buffer of either byte
// order and read back by its READ_FROM_FILE, and bytes as the text
// "0a ff ..." and back.

#include <string>

class Zor_value;

// The bytes WRITE_TO_FILE gives, most significant byte first or (lsb_first)
// least significant first, with the writer's other settings as they are;
// `written` what it answered.
std::string zor_record_bytes(Zor_value* value, bool lsb_first, bool* written = nullptr);
// READ_FROM_FILE of the bytes as a record of that stored version, in a
// file of that file-I/O version; true when the value took them and used
// every byte.
bool zor_read_record_bytes(Zor_value* value, const std::string& bytes, bool lsb_first, int version,
                           int io_version = 2);
std::string zor_hex(const std::string& bytes);
// The bytes of such a text.
std::string zor_bytes_of_hex(const std::string& hex);

#pragma once

// The scheme of the typed values' binary forms in model files, and its
// switches.

#include <cstdint>

class mif_buffer_class;

// The buffers that model files are written into and read from: the current
// ones, process-wide (a nested read of a user element's model restores the
// outer one).
extern mif_buffer_class* v3_output_buffer;
extern mif_buffer_class* v3_input_buffer;

// Read once at start-up: "tarsel_host" = "apollo" makes the members move
// plain values as the bytes they are in memory (values with element or
// list fields are written field by field always); "tarsel_scaffold" is the
// level of the assertion messages and traces.
struct V3_typio_config {
    int32_t one = 1;
    int32_t three = 3;
    int32_t bit_order = 1;
    int32_t zero = 0;
    bool reference_layout = false;
};
V3_typio_config& v3_typio_config();
extern int v3_scaffold_level;
// Set by a reader that produced a value of another in-memory size than it
// read; the model reader takes it as the slot's size and clears it.
extern int32_t v3_length_override;
// While set, text members write element references as element paths.
extern bool v3_path_switch;
void v3_typio_init();

// The writer's length word just written gets the size on file in its low
// 24 bits; the position after it (where the value starts).
int32_t typio_begin_value(int32_t size_on_file);
// Reports a value whose bytes differ from its size on file (scaffold level 1).
void typio_end_value(const char* type, int32_t start, int32_t size_on_file);
void typio_put_zeros(int32_t n);
void typio_skip(int32_t n);
// n bytes of the text's field: the text, zeros after its end.
void typio_put_text(int32_t n, const char* text);
// True when the size on file is the expected one; otherwise the value is
// read raw (the size on file consumed, at most the type size kept) with the
// scaffold messages, and false.
bool typio_check_size(const char* type, int32_t size_on_file, int32_t expected, int32_t type_size, void* value);
bool typio_check_size2(const char* type, int32_t size_on_file, int32_t expected, int32_t second, int32_t type_size,
                       void* value);
// The size on file consumed, at most the type size kept (null: nothing kept).
void typio_read_raw(int32_t size_on_file, int32_t type_size, void* value);

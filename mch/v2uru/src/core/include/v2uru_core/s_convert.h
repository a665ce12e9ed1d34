#pragma once

// The conversion of models of the former generation (V3 models): the
// converter program "portex_exe" of the installation directory is started
// as a child process with an argument vector, no shell, so that a file name
// with blanks, quotes or a leading dash reaches it as one file argument,
// unchanged in what it names. The caller waits for it; its own working
// directory stays as it was. The converter writes a current model beside the
// old one (the old name with the model extension on its base name) or, for
// an old file that held a user-defined action, a user-defined action file.
//
// A converter that is not installed, cannot be started, ends with a status
// other than 0 or by a signal, or writes nothing, makes the conversion
// answer false without a message of its own (the converter's output is
// its own; the caller says that the model was not converted), and nothing
// is loaded.

#include "runtime/zor_dynstring.h"

#include <cstddef>
#include <string>
#include <vector>

// What one start of the converter is.
struct V2uru_converter_call {
    // The program first, then its arguments.
    std::vector<std::string> arguments;
    // Where it runs.
    std::string directory;
    // Where the converted model is expected (the derived name; empty
    // without it).
    std::string result_path;
};

// The file's name with the extension of its base name replaced by `ext`
// ("/data/v3.models/part" gives "/data/v3.models/part.mod": a dot in a
// directory's name is no extension).
std::string v2uru_with_extension(const std::string& name, const std::string& ext);

// The converter's start for a model file name:
// - with `derive_result`: the converter runs in the current directory
//   with the name as it was given; the result path is the expanded name
//   with the model extension;
// - without: it runs in the file's folder with the base name (a name
//   beginning with "/", "+", "#" or "~" is passed as it is).
// A file argument beginning with "-" is passed as "./-...", which names the
// same file and is no option of the converter.
// "-debug" follows the program when `debug` is set; "-convert_kex" and the
// script follow the file when the program was given a conversion script.
V2uru_converter_call v2uru_converter_call(const char* name, bool derive_result, bool debug);

// Runs the converter for the file; true when it ended with status 0. The
// result path is set from the call. Whatever the converter did, the user
// location table is read again (the converter may have added directories
// to it) and tidied.
bool v2uru_gen_start_converter(const char* name, Zor_dynstring* result_path, bool derive_result, bool debug);

// Removes the user location table's entries added after the first
// `old_count` that a recursive entry covers, and saves the table.
void v2uru_gen_tidy_loc_table(int old_count);

// The module's conversion operation: the converted file's name into
// `converted` (at most `size` bytes with its terminator); false when there
// is none. With `skip` nothing is done.
bool v2uru_convert_file(const char* name, char* converted, std::size_t size, bool skip);

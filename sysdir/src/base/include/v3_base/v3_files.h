#pragma once

// The V3 file utilities: name expansion, directory and base name, the
// normalised directory, the working directory, extensions and the loaded
// file of the V3 interpreter.

#include "runtime/fut.h"

#include <cstdint>
#include <memory>
#include <string>

// Names expand with the V3 rules: "~" the home directory, "+" the base
// directory (empty: nothing sets it), "#" the installation directory (the
// directory of the program as it was started, v3_installation_dir).
std::string v3_fut_expand_name(const char* name);
void v3_fut_expand_name(const char* name, char* destination, std::size_t size = 256);

// The common file utilities under their V3 names and with the V3 texts.
inline zor_boolean v3_fut_read_file(const char* path, char** text, int32_t* length)
{
    return fut_read_file(path, text, length);
}
inline int v3_fut_stat(const char* path, struct stat* status) { return fut_stat(path, status); }
inline zor_boolean v3_fut_is_unix_file(const char* path) { return fut_is_unix_file(path); }
inline void v3_fut_translate_slash(char* text) { fut_translate_slash(text); }
inline void v3_fut_cut_extension(char* text) { fut_cut_extension(text); }
inline zor_boolean v3_fut_match(const char* text, const char* pattern, char* captured = nullptr)
{
    return fut_match(text, pattern, captured);
}
zor_boolean v3_fut_windows_to_unix_file(const char* from, const char* to);
zor_boolean v3_fut_windows_to_unix_buffer(const char* text, int32_t length, char** result, int32_t* result_length);
zor_boolean v3_fut_unix_to_windows(const char* from, const char* to);

zor_boolean v3_fut_get_dirname_basename(const char* name, char* directory, char* basename, std::size_t size = 256);
// The normalised absolute form of a directory (of the name's directory
// unless it is one), the base name appended again; "file_normalize".
zor_boolean v3_fut_normalize_dirname(const char* name, char* destination, zor_boolean is_directory,
                                     std::size_t size = 256);
// Fills the working-directory cache (no leading "/tmp_mnt") and answers it.
const char* v3_fut_getcwd();
// The cache, filled first when it never was.
const char* v3_fut_cached_cwd();
// The text after the last "."; empty when there is none or it is the first
// character; nothing for a missing destination.
void v3_fut_get_extension(const char* path, char* destination, std::size_t size = 256);

// A whole file for the V3 interpreter: four zero bytes, the file's bytes,
// two zero bytes; the text callers see starts after the first four, so it
// is always terminated.
class v3_loaded_file {
public:
    // True and the text when the file could be read; null otherwise.
    bool load(const char* name, const char** text);
    void info(const char** path, const char** text, int32_t* size) const;
    void release();

private:
    std::unique_ptr<char[]> block_;
    int32_t size_ = 0;
    char path_[256] = {};
};

// The path record of the file names of the normalising dialog and the plot
// code: a text pointer, a word, five owned texts, 26 owned texts, two words.
struct v3_path_record {
    const char* text = nullptr;
    int32_t word = 0;
    std::unique_ptr<char[]> texts[5];
    std::unique_ptr<char[]> drive_texts[26];
    int32_t words[2] = {};
    char buffer[256] = {};
    bool verbose = false;
};
v3_path_record& v3_filename_record();

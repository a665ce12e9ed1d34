#pragma once

// The language string files of the V3 applications.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A language file holds the prompt texts and the error texts of one
// application in one language: two tables of 251 entries (text offset and
// length, 32-bit words in the reading machine's byte order) and the texts,
// each ended by a zero byte. Offset 0 is "no text"; offset o names the text
// at byte 4012 + o. Files: "#languages" / application directory (its root
// node's text, "basic_2.1") / language ".bin".
constexpr int v3_language_entries = 251;
constexpr int v3_language_text_area = 4016;

struct V3_text_table {
    const char* text[v3_language_entries] = {};
};

// One loaded file: its block stays for the process.
struct V3_language_file {
    V3_text_table prompts;
    V3_text_table errors;
    int32_t size = 0;
    std::unique_ptr<char[]> block;
};

// Reads and relocates a language file; on failure prints the system error
// with "language input ", "language initialisation " or "language buffer"
// and "can't open %s\n" and answers null (the callers end the program).
std::unique_ptr<V3_language_file> language_load_file(const std::string& path);

// The installed languages, sorted by name; the first is current after a scan.
struct V3_language {
    std::string name;
};
// Lists the "*.bin" files of the directory of `application_dir` below
// "#languages"; a directory that cannot be opened ends the program
// ("initialisation of languages", status 3).
void language_scan(const std::string& application_dir);
const std::vector<V3_language>& language_list();
const V3_language* language_lookup(const std::string& name);
const V3_language* language_current();
// The configured language's name ("deutsch" until a language is chosen).
const std::string& language_configured();
// Makes the language current and reloads every registered table set;
// nothing for an unknown or the current language.
void language_switch(const std::string& name);

// Loads the current language's file of the application directory (a file
// that cannot be loaded ends the program with status 3), keeps the set and
// points both places at its tables.
void language_register(const std::string& application_dir, const V3_text_table** prompts,
                       const V3_text_table** errors);
void language_reload_all();
// Forgets the registered sets and the language list (a new start-up).
void language_reset();

// Text n of a table; null for no text or a number out of range.
const char* language_text(const V3_text_table* table, int number);
// Prompt and error texts of the first registered application (the basic
// one); "" where there is none.
const char* v3_prompt_text(int number);
const char* v3_error_text(int number);

// Writes a language file of these texts (the installation's files are made
// from readable sources with it); false when it cannot be written.
bool language_write_file(const std::string& path, const std::map<int, std::string>& prompts,
                         const std::map<int, std::string>& errors);

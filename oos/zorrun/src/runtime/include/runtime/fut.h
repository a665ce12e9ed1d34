#pragma once

// File utilities: paths, modes and file operations.

#include "runtime/zor_types.h"
#include "runtime/zor_dynstring.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include <ctime>

struct stat;

// File utilities and the process-wide flags of the program run.
//
// Texts and buffers that these functions hand out as new character arrays
// are made with new[]; the caller releases them with delete[].
//
// File names: a leading "#" stands for the installation directory, "~" for
// the home directory ($HOME) and "+" for the standard library directory
// (fut_set_lib); the separators after the sign are dropped. Plain buffers
// for file names hold fut_max_path bytes.

constexpr int fut_max_path = 256;

// ---- Process-wide flags and values -------------------------------------
extern zor_boolean fut_batch;            // no interactive dialog (batch mode)
extern zor_boolean fut_debug;            // trace output of the file utilities
extern zor_boolean fut_admin;            // administrator / expert mode
extern zor_boolean fut_exit;             // the program is ending: free nothing
extern zor_boolean fut_writeback;
extern zor_boolean fut_cleanup;          // "-cleanup"
extern zor_boolean fut_3d_is_active;
extern unsigned char fut_scrollbar_setting; // start-up scroll-bar setting
extern zor_boolean fut_no_backing_store;
extern zor_boolean fut_no_interaction;
extern zor_boolean fut_new_file;
extern zor_boolean fut_reading_model;
// 1 before reading, 2 after reading, 3 before writing, 4 after writing a model.
extern int fut_file_phase;
extern zor_boolean fut_ruler_horizontal;
extern zor_boolean fut_ruler_vertical;
extern int fut_menu_placement;
extern zor_boolean fut_diagnostic_output;

// Verbose mode: one flag under three names ("-verbose").
extern zor_boolean mes_verbose;
inline zor_boolean& zor_verbose = mes_verbose;
inline zor_boolean& fut_verbose = mes_verbose;
// The file-utility trace switch is the debug flag.
inline zor_boolean& fut_trace_on = fut_debug;

// Repair switches ("-repair_model"): on/off and the option bits.
constexpr int fut_repair_cleanup = 1;
constexpr int fut_repair_resolve = 2;
extern zor_boolean fut_repair_model;
extern int fut_repair_mode;
inline zor_boolean& repair_mode = fut_repair_model;
inline int& repair_options = fut_repair_mode;
// "-repair_id": object ids whose session number overflowed are repaired
// while loading; the reader then skips its user-definition table check.
extern zor_boolean id_repair;

// Start-up texts of the command line.
extern Zor_dynstring fut_access_program;
extern Zor_dynstring fut_config_dir;
extern Zor_dynstring fut_config_dir_user;
extern Zor_dynstring fut_convert_kex;
extern Zor_dynstring fut_product;
// The program's application title and icon name: the modules' INIT set them
// (the one initialised last wins), the main window and "-version" show them;
// empty when unset.
extern Zor_dynstring fut_application_title;
extern Zor_dynstring fut_icon_name;

// The program's arguments: up to 20 entries (and room for a closing null),
// fut_main_argc of them used.
constexpr int fut_max_args = 20;
extern char* fut_main_argv[fut_max_args + 1];
extern int fut_main_argc;
// The command line as the program was started, options included (the
// program's start-up keeps it; modules read their own options from it).
void fut_set_command_line(int argc, const char* const* argv);
const std::vector<std::string>& fut_command_line();

// ---- Set-up ----------------------------------------------------------
// Environment, installation directory and working directory. The
// installation directory is the directory of the program file (argument 0
// when it names a directory, else the running executable).
void fut_init();
// The installation directory ("#"); empty before fut_init.
const char* fut_get_install_dir();
void fut_set_install_dir(const char* directory);
// The standard library directory ("+"); a "/" is appended when missing. An
// empty text or one beginning with "+" is refused.
zor_boolean fut_set_lib(const char* directory);
const char* fut_get_lib();
// The working directory as it was at the first call (no leading "/tmp_mnt").
const char* fut_getcwd();
// Sets an environment variable; access is 'c', 'e', 'r' or 'w' (see the
// definition for the rules of overwrite, expand and check).
zor_boolean fut_set_env(const char* name, const char* value, zor_boolean overwrite,
                        zor_boolean expand, zor_boolean check, char access);
// Login name ("<unknown user>") and host name ("<unknown hostname>"), read once.
Zor_dynstring fut_getlogin();
Zor_dynstring fut_gethostname();

// ---- Names and paths --------------------------------------------------
// Expands "#", "~" and "+" (other paths are copied) into a buffer of
// fut_max_path bytes; a longer result is cut and warned about. Backslashes
// become slashes.
void fut_extend_filename(const char* path, char* result);
// A new expanded text (delete[]), null for a null or empty path.
[[nodiscard]] char* fut_extend_filename(const char* path);
void fut_extend_filename(Zor_dynstring& path);
void fut_extend_filename(const Zor_dynstring& path, Zor_dynstring* result);
// The reverse: a path inside the standard library or installation directory
// written with "+" or "#".
void fut_symbolic_filename(const char* path, Zor_dynstring* result);
// The physical absolute directory of a path (its directory part unless it
// is a directory), file name appended again, trailing separators removed.
// A directory that cannot be entered keeps its expanded text. False for an
// empty path or no result. The working directory is never changed.
zor_boolean fut_normalize_dirname(const Zor_dynstring& path, Zor_dynstring* result, zor_boolean is_directory);
zor_boolean fut_normalize_dirname(const char* path, char* result, zor_boolean is_directory);
zor_boolean fut_normalize_dirname(Zor_dynstring& path, zor_boolean is_directory);
// Splits a path into directory and base name; an empty base name means the
// path has no file part ("/usr" gives "/usr" and ""; "file" gives "." and
// "file"). The plain form takes buffers of fut_max_path bytes.
zor_boolean fut_get_dirname_basename(const Zor_dynstring& path, Zor_dynstring* directory, Zor_dynstring* basename);
zor_boolean fut_get_dirname_basename(const char* path, char* directory, char* basename);
// The same with a caller's expansion of logical names (the V3 system's),
// whose function name `caller` the message of an empty path carries.
using fut_expand_function = std::string (*)(const char* path);
zor_boolean fut_get_dirname_basename(const char* path, std::string* directory, std::string* basename,
                                     fut_expand_function expand, const char* caller);
std::string fut_normalize_dirname(const char* path, zor_boolean is_directory, fut_expand_function expand);
// A new text with the part after the last "/" (delete[]); null for null.
[[nodiscard]] char* fut_get_basename(const char* path);
// The text after the last "."; empty without a "." or when the only "." is first.
void fut_get_extension(const Zor_dynstring& path, Zor_dynstring* extension);
void fut_get_extension(const char* path, char* extension);
// Cuts a text at its last ".", in place.
void fut_cut_extension(char* text);
void fut_remove_extension(Zor_dynstring& path);
// Backslashes become slashes, in place.
void fut_translate_slash(char* text);
void fut_translate_slash(Zor_dynstring& text);
// Both non-empty and naming the same file after their directories are normalised.
zor_boolean fut_same_path(const char* a, const char* b);
// Both non-empty and equal once expanded.
zor_boolean fut_same_file(const char* a, const char* b);
// Shell-style match of the whole text: every pattern character but '*'
// matches itself; a '*' takes one or more characters, and '*'s left over
// at the end of the text take none. The characters taken by the '*'s go to
// `captured` (which must hold as many bytes as the text) when given.
zor_boolean fut_match(const char* text, const char* pattern, char* captured = nullptr);

// ---- Tests on files ---------------------------------------------------
// Mode 'r' read, 'w' write, 'c' write or create, 'e' exists.
zor_boolean fut_test_access_rights(const char* path, char mode);
int fut_access_function(const char* path, int mode);
int fut_stat(const char* path, struct stat* status);
zor_boolean fut_is_directory(const char* path);
zor_boolean fut_is_symbolic_link(const char* path);
// Size in bytes of a regular file; -1 when it cannot be opened or is of
// another kind (a FIFO, a device, a directory).
int64_t fut_get_file_size(const char* path);
// The modification time as ctime text without its newline (a static buffer
// of 256 characters) and, when asked, as a time value.
const char* fut_get_file_date(const char* path, std::time_t* time = nullptr);
const char* fut_file_date(const char* path, std::time_t* time = nullptr);
// The program version after the "-1" line of a model file header.
zor_boolean fut_get_file_program_version(const char* path, Zor_dynstring* version);
// True when the file can be read whole and holds no carriage return.
zor_boolean fut_is_unix_file(const char* path);

// ---- Reading and writing files ------------------------------------------
// The open of the system's file interface: a descriptor or -1.
int unix_open(const char* path, int flags, int mode);
// Reads a whole file into a new zero-terminated buffer (delete[]).
zor_boolean fut_read_file(const char* path, char** text, int32_t* length);
// Opens a regular file for reading, its kind checked before anything waits
// (a FIFO without a writer) or reads without end (a device): a descriptor
// in blocking mode, or -1 with errno set (EINVAL or EISDIR for other kinds).
int fut_open_regular_file(const char* path);
// Reads a whole regular file by its size into `bytes`; false when it cannot
// be opened or read, is of another kind or is larger than `limit` bytes
// (EFBIG), with the reason in `error_number` when given.
zor_boolean fut_read_regular_file(const char* path, std::string& bytes, std::size_t limit,
                                  int* error_number = nullptr);
// `length` bytes from `offset` of a regular file (-1: to the end, replaced
// by the bytes read).
zor_boolean fut_read_file_part(const char* path, char** text, int32_t offset, int32_t* length);
// Writes all bytes to the descriptor, going on after interruptions; false
// on an error (a full disk, a file-size limit).
zor_boolean fut_write_all(int fd, const char* data, std::size_t length);
// Replaces the file's contents. The bytes go to a new file in the same
// directory that takes the name only once everything was written.
zor_boolean fut_write_file(const char* path, const char* data, int32_t length);
zor_boolean fut_write_file(const char* path, const char* data, const int32_t* length);
// The same, except that a regular file holding these bytes already is left
// as it is (files the program writes at every end: no wait for the disk
// when nothing changed).
zor_boolean fut_write_file_if_changed(const char* path, const char* data, int32_t length);
zor_boolean fut_copy_file(const char* from, const char* to, zor_boolean verbose);
// Reads into `data` until `length` bytes are there or the file ends: from
// `offset` on (the file position stays), or with -1 from the file position
// (which moves on). A read broken off by a signal is made again, a short
// one is followed by the next. The number of bytes read, fewer than
// `length` only at the end of the file; -1 on an error (errno tells).
int64_t fut_read_fully(int fd, void* data, std::size_t length, int64_t offset = -1);
// Copies what is left to read of the open file `from` into `to`, retrying
// the reads and writes that a signal broke off; false at the first read or
// write that fails.
zor_boolean fut_copy_descriptor(int from, int to);
zor_boolean fut_rename_file(const char* from, const char* to, zor_boolean verbose);
// Rename, or copy and then remove the source.
zor_boolean fut_move_file(const char* from, const char* to, zor_boolean verbose);

// A whole file in memory, followed by a zero byte; no data when it cannot
// be read. The name is expanded first.
class Zor_fut_loaded_file {
public:
    Zor_fut_loaded_file(const char* path, char** data = nullptr);
    ~Zor_fut_loaded_file();
    Zor_fut_loaded_file(const Zor_fut_loaded_file&) = delete;
    Zor_fut_loaded_file& operator=(const Zor_fut_loaded_file&) = delete;
    char* get_data() const noexcept { return data_; }
    int32_t get_file_length() const noexcept { return length_; }

private:
    char* data_ = nullptr;
    int32_t length_ = 0;
};

// ---- Temporary files -----------------------------------------------------
// Temporary files are created (empty, mode 0600) when their name is made,
// so no other process can take the name in between.
Zor_dynstring fut_get_tempnam(const char* prefix);
zor_boolean fut_get_tempnam_in_dir(const char* directory, const char* base, Zor_dynstring* name, zor_boolean test_access);
zor_boolean fut_get_temp_dir(Zor_dynstring* directory);
zor_boolean fut_get_temp_filename(Zor_dynstring* name);
// A new file "<directory>/<first 5 characters of prefix>XXXXXX" made
// exclusively (mode 0600) and left open for reading and writing: its
// descriptor and name, or -1 and an empty name. An empty directory is ".".
// Use the file through this descriptor only; opening it again by name would
// hand our bytes to whoever swapped the name in between.
int fut_open_temp_file(const char* directory, const char* prefix, Zor_dynstring* name);
// Syncs the directory that holds `path`, so that a file renamed into it
// survives a crash; true when that worked (or the file system cannot sync
// directories).
zor_boolean fut_sync_directory_of(const char* path);
// The mode of a new data file: 0666 less the umask, read without changing it.
uint32_t fut_data_file_mode();

// ---- Directories ---------------------------------------------------------
// The entries of an (expanded) directory, filtered by a pattern (fut_match;
// none, "" and "*" take all) and by kind. `names` receives a new array of
// new texts (delete[] each, then the array), null and 0 when nothing is listed.
zor_boolean fut_list_directory(const char* directory, const char* pattern, zor_boolean files_only,
                               zor_boolean directories_only, char*** names, int* count);

// ---- Texts ---------------------------------------------------------------
void fut_remove_carriage_returns(char* text);
// A carriage return before every newline; a text whose first newline
// already follows one is copied unchanged.
void fut_convert_to_windows_text(const char* text, Zor_dynstring* result);
// The number of newlines, plus one when the text does not end with one.
int fut_count_lines(const char* text);
zor_boolean fut_windows_to_unix_buffer(const char* text, int32_t length, char** result, int32_t* result_length);
zor_boolean fut_windows_to_unix(const char* from, const char* to);
zor_boolean fut_unix_to_windows(const char* from, const char* to);
// The names the conversions' messages carry; the V3 system passes its own.
struct Fut_text_names {
    const char* windows_to_unix = "fut_windows_to_unix_file";
    const char* windows_to_unix_buffer = "fut_windows_to_unix_buffer";
    const char* unix_to_windows = "fut_unix_to_windows";
};
zor_boolean fut_windows_to_unix_buffer(const char* text, int32_t length, char** result, int32_t* result_length,
                                       const Fut_text_names& names);
zor_boolean fut_windows_to_unix(const char* from, const char* to, const Fut_text_names& names);
zor_boolean fut_unix_to_windows(const char* from, const char* to, const Fut_text_names& names);
// New lower- / upper-case copies (delete[]); null for null.
[[nodiscard]] char* fut_strdup_lower(const char* text);
[[nodiscard]] char* fut_strdup_upper(const char* text);
// Prints the text, four blanks and the current local date and time.
void fut_print_with_time(const char* text);

// ---- Running scripts -----------------------------------------------------
// Runs a KEX program file through the interpreter installed
// (zor_install_script); without one it answers -3 (cannot be run).
int fut_kex_kex(const char* path, int argc, char** argv);
// Creates the file empty when it cannot be read, then runs the shipped
// editor script "#basic/kex/edit.inc" on it; false when the file cannot be
// made or the script answers -3.
zor_boolean fut_edit_file(const char* path);

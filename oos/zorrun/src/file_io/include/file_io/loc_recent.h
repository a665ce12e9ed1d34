#pragma once

// The list of the files opened or saved most recently: normalised full
// paths, the most recent last, no path twice; kept per user in the text file
// "RecentFileList.lta" (one path per line, oldest first).

#include "file_io/loc_string_list.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_types.h"

class Kex_symbol_rec;
class Zor_value;

class ZorRecentFileList {
public:
    static zor_boolean get_config_filename(Zor_dynstring* name);
    static zor_boolean write_to_buffer(Zor_dynstring* text);
    static zor_boolean write_to_file();
    static zor_boolean read_from_file();
    static zor_boolean read_from_buffer(const char* text, int32_t length);
    // False (nothing taken) for a path with a line break or surrounding
    // blanks: the list file could not give it back as it is.
    static zor_boolean Add(const char* path, zor_boolean write);
    static zor_boolean Add(const Zor_value* file_name, zor_boolean write);
    static zor_boolean Remove(const char* path, zor_boolean write);
    static zor_boolean Clean(zor_boolean invalid_only, zor_boolean write);
    static zor_boolean Sort(const char* method);
    static zor_boolean Read(loc_string_list& result, int number, const char* method);
    static zor_boolean read_from_symbol(const Kex_symbol_rec* group);
    static zor_boolean Edit();
    static zor_boolean request_open(const char* path);
    static zor_boolean open_pending_file();

    static loc_string_list& list();
    static int size() { return list().count(); }
};

// The pending open request shared with the basic module's open event.
struct Loc_open_request {
    Zor_dynstring file;
    zor_boolean pending = false;
    zor_boolean outcome = true;
};
Loc_open_request& loc_open_request();

// The user-definition files the module ships, with the unique ids of the
// definitions they hold: the three words of the program run that made each
// definition, and the definition's counter in that run.

#include "basic_core/s_application.h"

#include "file_io/loc_type_locator.h"

#include <cstdint>

namespace {

// The words are kept unsigned because not all of them fit a signed 32-bit integer: 3921823396 in
// the table is above 2147483647.
struct Builtin_file {
    const char* path;
    uint32_t words[3];
    int32_t number;
};

constexpr uint32_t key_run[3] = {1070482762u, 797185486u, 1278022762u};
constexpr uint32_t zoom_run[3] = {1070475108u, 797244166u, 1268716834u};

// An array member cannot be initialised from another array, so the rows name the three elements of
// a run one by one. An id here has to agree with the one held in its file, so a definition that
// gets a new id needs its row changed too.
constexpr Builtin_file builtin_files[] = {
    {"#/zorrun/udx/browser_config.uda", {1070473830u, 869133976u, 1804684778u}, 75},
    {"#/zorrun/udx/v_browser_config.udv", {1070677964u, 893313851u, 3921823396u}, 109},
    {"#/basic/udx/key_f1.uda", {key_run[0], key_run[1], key_run[2]}, 32},
    {"#/basic/udx/key_f1s.uda", {key_run[0], key_run[1], key_run[2]}, 34},
    {"#/basic/udx/key_f2.uda", {key_run[0], key_run[1], key_run[2]}, 36},
    {"#/basic/udx/key_f2s.uda", {key_run[0], key_run[1], key_run[2]}, 38},
    {"#/basic/udx/key_f3.uda", {key_run[0], key_run[1], key_run[2]}, 40},
    {"#/basic/udx/key_f3s.uda", {key_run[0], key_run[1], key_run[2]}, 42},
    {"#/basic/udx/key_f4.uda", {key_run[0], key_run[1], key_run[2]}, 44},
    {"#/basic/udx/key_f4s.uda", {key_run[0], key_run[1], key_run[2]}, 46},
    {"#/basic/udx/key_f5.uda", {key_run[0], key_run[1], key_run[2]}, 48},
    {"#/basic/udx/key_f5s.uda", {key_run[0], key_run[1], key_run[2]}, 50},
    {"#/basic/udx/key_f6.uda", {key_run[0], key_run[1], key_run[2]}, 52},
    {"#/basic/udx/key_f6s.uda", {key_run[0], key_run[1], key_run[2]}, 54},
    {"#/basic/udx/key_f7.uda", {key_run[0], key_run[1], key_run[2]}, 56},
    {"#/basic/udx/key_f7s.uda", {key_run[0], key_run[1], key_run[2]}, 58},
    {"#/basic/udx/key_f8.uda", {key_run[0], key_run[1], key_run[2]}, 60},
    {"#/basic/udx/key_f8s.uda", {key_run[0], key_run[1], key_run[2]}, 62},
    {"#/basic/udx/key_f9.uda", {key_run[0], key_run[1], key_run[2]}, 64},
    {"#/basic/udx/key_f9s.uda", {key_run[0], key_run[1], key_run[2]}, 66},
    {"#/basic/udx/view_define.uda", {1070468556u, 797236808u, 289084666u}, 178},
    {"#/basic/udx/view_zoom_1.uda", {zoom_run[0], zoom_run[1], zoom_run[2]}, 140},
    {"#/basic/udx/view_zoom_2.uda", {zoom_run[0], zoom_run[1], zoom_run[2]}, 142},
    {"#/basic/udx/view_zoom_3.uda", {zoom_run[0], zoom_run[1], zoom_run[2]}, 144},
    {"#/basic/udx/view_zoom_4.uda", {zoom_run[0], zoom_run[1], zoom_run[2]}, 146},
    {"#/basic/udx/view_zoom_5.uda", {zoom_run[0], zoom_run[1], zoom_run[2]}, 148},
};

}  // namespace

void basic_register_locator_table()
{
    // The casts keep the 32 bits and change only how they are read: 3921823396 becomes 3921823396
    // - 4294967296 = -373143900. The paths are string literals, so the pointers stay valid after
    // this call.
    for (const Builtin_file& f : builtin_files)
        loc_register_system_file(f.path, int32_t(f.words[0]), int32_t(f.words[1]), int32_t(f.words[2]), f.number);
}

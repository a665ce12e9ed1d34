#pragma once

// The input definitions of the former generation's script functions: a
// program builds a construction in the current model, names its input
// parameters with "inpar" and saves it with "output_save"; the model then
// becomes a user-defined object type and an action that makes objects of
// it, both built by the basic module's definition commands. "input_new"
// starts over and lets the next definition take the numbers of the saved
// definition of that name, so that models using it keep working.

#include "runtime/zor_interfaces.h"

#include <cstdint>
#include <string>
#include <vector>

class Kex_symbol_rec;

// input_new(true, name), inpar(object or group), inpar_ttype(object, n),
// inpar_icon(n, text) and inpar_iconascii(n, text).
void d23bs_compat_input_new(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d23bs_compat_inpar(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d23bs_compat_inpar_ttype(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d23bs_compat_inpar_icon(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);

// Whether an input definition is open.
bool d23bs_compat_definition_open();
// Ends an open input definition without entering it ("uda_abort_def").
void d23bs_compat_abort_definition();
// Enters the open definition and saves its object type and its action
// under the base name of the path; false when a step failed (the open
// definition is then kept, so that the program may save it elsewhere).
bool d23bs_compat_save_definition(const char* path, Kex_symbol_rec* result);

// The pixels of a parameter icon: 48 rows of 6 bytes, the leftmost pixel of
// a byte in its lowest bit.
constexpr int d23bs_icon_row_bytes = 6;
constexpr int d23bs_icon_rows = 48;
using D23bs_icon_bits = std::vector<uint8_t>;
// From hexadecimal digits (two a byte, the first in the low half; any other
// character skipped) or from pixel characters (eight a byte; characters
// below the blank skipped, a blank or '0' a clear pixel).
D23bs_icon_bits d23bs_icon_from_hex(const std::string& text);
D23bs_icon_bits d23bs_icon_from_pixels(const std::string& text);

// The icon of a parameter node becomes the bits, stored as a user icon (in
// the node's own user icon slot when it shows one, else in a new slot); a
// module's own icon that the node showed before is released. False when no
// icon store is installed or storing failed (the node keeps its icon).
struct zor_node_rec;
bool d23bs_store_parameter_icon(zor_node_rec* node, const D23bs_icon_bits& bits);
// What stores an icon for the core: the frame's user icon caches, which the
// program's connection installs. The cells name the icon's cache and slot
// (a user cache's to reuse that slot, else zero) and receive the stored one.
class D23bs_icon_store_interface {
public:
    static constexpr const char* interface_name = "d23bs icon store";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~D23bs_icon_store_interface() = default;
    virtual bool store(const D23bs_icon_bits& /*bits*/, int16_t* /*applic_cell*/, int16_t* /*index_cell*/)
    {
        return false;
    }
    // The node that showed the icon of the cache and slot shows it no more:
    // the cache may let its image go.
    virtual void release(int16_t /*applic*/, int16_t /*index*/) {}
};
// Null puts the default (which stores nothing) back; answers the one
// installed before.
D23bs_icon_store_interface* d23bs_install_icon_store(D23bs_icon_store_interface* store, const char* owner);

#pragma once

// The interface through which model files write and read icons.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <cstdint>

class Zor_mif_buffer_class;

// Icons of user-defined nodes travel inside model files as records of the
// icon cache. The frame installs the cache's side; without it (the base)
// there are no icons to write and a record cannot be read.
class Fil_icon_interface {
public:
    static constexpr const char* interface_name = "file_io icons";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Fil_icon_interface() = default;

    // Appends the icon's record; false when there is no such icon.
    virtual zor_boolean write_icon(Zor_mif_buffer_class*, int16_t /*bitmap_index*/, int16_t /*applic_index*/)
    {
        return false;
    }
    // Reads one record at the position into the cells (or drops it with
    // skip); false when the record is not one.
    virtual zor_boolean read_icon(Zor_mif_buffer_class*, int16_t* /*bitmap_index*/, int16_t* /*applic_index*/,
                                  zor_boolean /*skip*/)
    {
        return false;
    }
    // Stores the icons that models read before the user caches existed.
    virtual void init_user_icons() {}
};

Fil_icon_interface& fil_icons();
Fil_icon_interface* fil_install_icons(Fil_icon_interface* icons, const char* owner);

// The icon's record into the current output buffer; whether the icon exists.
zor_boolean fil_write_icon(int16_t bitmap_index, int16_t applic_index);
// One record from the current input buffer, installed into the icon cache
// (or kept until the cache is prepared); the cells receive the icon.
zor_boolean fil_read_icon(int16_t* bitmap_index, int16_t* applic_index);
// One record from the current input buffer, dropped.
zor_boolean fil_skip_icon();
void fil_init_user_icons();

/*
 * Passes icon reads and writes to the installed Fil_icon_interface, together with the buffer of
 * the current output or input.
 */
#include "file_io/fil_icons.h"

#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "runtime/zor_interfaces.h"

Fil_icon_interface& fil_icons() { return zor_interface_slot<Fil_icon_interface>().get(); }

Fil_icon_interface* fil_install_icons(Fil_icon_interface* icons, const char* owner)
{
    return zor_interface_slot<Fil_icon_interface>().install(icons, owner);
}

zor_boolean fil_write_icon(int16_t bitmap_index, int16_t applic_index)
{
    Zor_mif_buffer_class* buffer = fil_output_buffer();
    // Without an output buffer the result is false and the interface is not called.
    return buffer != nullptr && fil_icons().write_icon(buffer, bitmap_index, applic_index);
}

zor_boolean fil_read_icon(int16_t* bitmap_index, int16_t* applic_index)
{
    Zor_mif_buffer_class* buffer = fil_input_buffer();
    return buffer != nullptr && fil_icons().read_icon(buffer, bitmap_index, applic_index, false);
}

zor_boolean fil_skip_icon()
{
    Zor_mif_buffer_class* buffer = fil_input_buffer();
    // Uses the same read_icon as fil_read_icon, but with null index pointers and the last argument
    // true.
    return buffer != nullptr && fil_icons().read_icon(buffer, nullptr, nullptr, true);
}

void fil_init_user_icons() { fil_icons().init_user_icons(); }

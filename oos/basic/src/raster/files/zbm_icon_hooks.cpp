/*
 * Bitmap file reads go to the icon interface held in a shared slot, which zbm_install_icons()
 * fills and zbm_icons() looks up anew at each call. The interface's own change_icon() changes
 * nothing: it reports the application and returns false.
 */
#include "raster/zbm_icon_hooks.h"

#include "raster/zor_bitmap.h"
#include "runtime/mes_print.h"
#include "runtime/zor_interfaces.h"

#include <string>

zor_boolean Zbm_icon_interface::change_icon(const char*, const char* application, int)
{
    // A null pointer must not reach %s, so a word is printed for it.
    mes_printf("ERROR: Zor_icon_cache::set_icon - unable to find application '%s'.\n",
               application ? application : "NULL");
    return false;
}

Zbm_icon_interface& zbm_icons() { return zor_interface_slot<Zbm_icon_interface>().get(); }

Zbm_icon_interface* zbm_install_icons(Zbm_icon_interface* icons, const char* owner)
{
    return zor_interface_slot<Zbm_icon_interface>().install(icons, owner);
}

zor_boolean Zor_bitmap::read_zor_bitmap(const char* filename)
{
    if (filename == nullptr || *filename == 0) {
        mes_print("ERROR: Zor_bitmap::read_zor_bitmap - filename is empty or null.\n");
        return false;
    }
    return zbm_icons().read_cache_file(filename, this);
}

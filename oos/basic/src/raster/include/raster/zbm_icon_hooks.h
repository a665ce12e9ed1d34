#pragma once

// The interface through which raster images reach the icon cache.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

class Zor_bitmap;

// The icon caches, which the frame keeps, as the raster layer sees them:
// "bitm" files are icon cache files, and two script functions change and
// save an application's icons. The base is the batch behaviour of a program
// without the frame: no icon caches.
class Zbm_icon_interface {
public:
    static constexpr const char* interface_name = "raster icons";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Zbm_icon_interface() = default;

    // Reads an icon cache file into the image (all its cells); false when
    // the file is no cache file with at least one icon.
    virtual zor_boolean read_cache_file(const char* /*path*/, Zor_bitmap* /*image*/) { return false; }
    // The application's cache takes the image file as its icon `index`.
    virtual zor_boolean change_icon(const char* /*filename*/, const char* application, int /*index*/);
    // Writes the application's cache file when an icon changed.
    virtual zor_boolean save_icons(const char* /*application*/) { return false; }
    // The icon index of a schema node (an element of "node_type").
    virtual zor_boolean node_bitmap_index(void* /*node*/, int* /*index*/) { return false; }
    // Clears and redraws the main window after an icon changed.
    virtual void redraw_main_window() {}
};

Zbm_icon_interface& zbm_icons();
Zbm_icon_interface* zbm_install_icons(Zbm_icon_interface* icons, const char* owner);

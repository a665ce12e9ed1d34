#pragma once

// What the script view of images and "the_bitmap_functions" need from the
// widget layer, which sits above the images: the image carried by a
// widget's script value and the drawing of image files into widgets. The
// layer installs its side when it registers itself; until then (the base)
// no object value carries an image and "bitmap_draw" refuses with its
// syntax message.

#include "kex/kex.h"
#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

class Zor_bitmap;

class Zbm_script_interface {
public:
    static constexpr const char* interface_name = "raster script";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Zbm_script_interface() = default;
    // The image of a script value that is an image widget (the value
    // dereferenced), or null.
    virtual const Zor_bitmap* image_of_value(const Kex_symbol_rec* /*value*/) { return nullptr; }
    // Runs "bitmap_draw"; false when there is nothing to draw into.
    virtual zor_boolean bitmap_draw(Kex_symbol_rec* /*self*/, Kex_symbol_rec* /*args*/, int /*count*/,
                                    Kex_symbol_rec* /*result*/)
    {
        return false;
    }
};
Zbm_script_interface& zbm_script();
Zbm_script_interface* zbm_install_script(Zbm_script_interface* script, const char* owner);

// The image of a script value that is an image widget, or null.
const Zor_bitmap* zbm_image_of_value(const Kex_symbol_rec* value);

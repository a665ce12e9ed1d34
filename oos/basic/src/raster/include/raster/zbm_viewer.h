#pragma once

// Where an image is shown in a viewing window: the layer above the raster
// images (the image value on the display) installs its viewer. The base is
// the batch behaviour: nothing can be shown.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

class Zbm_viewer_interface {
public:
    static constexpr const char* interface_name = "raster viewer";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Zbm_viewer_interface() = default;
    // Shows the image file with the text above its description; false when
    // nothing was shown.
    virtual zor_boolean show_file(const char* /*path*/, const char* /*text*/) { return false; }
};

Zbm_viewer_interface& zbm_viewer();
// Null puts the batch default back; answers the one installed before.
Zbm_viewer_interface* zbm_install_viewer(Zbm_viewer_interface* viewer, const char* owner);

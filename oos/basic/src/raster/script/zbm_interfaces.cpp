// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "raster/zbm_display.h"
#include "raster/zbm_icon_hooks.h"
#include "raster/zbm_preview.h"
#include "raster/zbm_script_hooks.h"
#include "raster/zbm_viewer.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Zbm_display_interface>(),
    zor_declaration<Zbm_icon_interface>(),
    zor_declaration<Zbm_preview_interface>(),
    zor_declaration<Zbm_script_interface>(),
    zor_declaration<Zbm_viewer_interface>(),
};

} // namespace

std::span<const Zor_interface_declaration> raster_interfaces() { return declarations; }

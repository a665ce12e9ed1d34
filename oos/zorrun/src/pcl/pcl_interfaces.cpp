// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "pcl/pcl_hooks.h"
#include "pcl/pcl_popup_values.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Pcl_dialog_interface>(),
    zor_declaration<Pcl_frame_interface>(),
    zor_declaration<Pcl_basic_interface>(),
    zor_declaration<Pcl_attribute_interface>(),
    zor_declaration<Pcl_popup_values_interface>(),
};

} // namespace

std::span<const Zor_interface_declaration> pcl_interfaces() { return declarations; }

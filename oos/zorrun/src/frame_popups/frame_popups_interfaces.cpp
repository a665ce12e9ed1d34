// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "frame_popups/for_popups.h"
#include "frame_popups/mot_dialogs.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<For_dialog_interface>(),
    zor_declaration<Mot_layer_interface>(),
};

} // namespace

std::span<const Zor_interface_declaration> frame_popups_interfaces() { return declarations; }

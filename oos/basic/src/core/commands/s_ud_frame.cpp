// The definition buttons and the master windows of definition mode.

#include "basic_core/s_ud_frame.h"

#include <map>

Basic_ud_frame_interface& basic_ud_frame() { return zor_interface_slot<Basic_ud_frame_interface>().get(); }

Basic_ud_frame_interface* basic_install_ud_frame(Basic_ud_frame_interface* frame, const char* owner)
{
    return zor_interface_slot<Basic_ud_frame_interface>().install(frame, owner);
}

namespace {
std::map<const Zor_object*, void*>& master_windows()
{
    // Made on first use, so no initialization order between source files matters. The key is the
    // model's address, and the map owns neither model nor window.
    static std::map<const Zor_object*, void*> windows;
    return windows;
}
} // namespace

void basic_master_viewport_put(Zor_object* model, void* window)
{
    // Null windows are never stored, so a null from the getter means that none is remembered. A
    // second put for a model replaces the first.
    if (model != nullptr && window != nullptr)
        master_windows()[model] = window;
}

void* basic_master_viewport_get(Zor_object* model)
{
    const auto found = master_windows().find(model);
    return found != master_windows().end() ? found->second : nullptr;
}

void basic_master_viewport_forget(Zor_object* model) { master_windows().erase(model); }

void basic_ud_buttons(bool udot, bool defining)
{
    Basic_ud_frame_interface& frame = basic_ud_frame();
    frame.set_button(udot, Basic_ud_button::abort, defining);
    frame.set_button(udot, Basic_ud_button::close, defining);
    // Init and edit change for both kinds, because one running definition blocks starting either.
    // With udot and defining both true, abort and close of the UDOT get true, and all four init
    // and edit buttons get false.
    for (const bool kind : {false, true}) {
        frame.set_button(kind, Basic_ud_button::init, !defining);
        frame.set_button(kind, Basic_ud_button::edit, !defining);
    }
}

// The resource reader on any bytes, taken as the trees and as the names;
// every scroll menu found is filled, scrolled and dragged, and the forms
// are drawn. Nothing may crash, hang or leak.

#include "v3_rsc/v3_rsc_draw.h"
#include "v3_rsc/v3_rsc_file.h"
#include "v3_rsc/v3_rsc_menu.h"

#include "runtime/mes_print.h"

#include <cstdint>
#include <cstdio>

namespace {

// Lets rsc_draw_object walk the whole form without a display: each drawing call is accepted and
// dropped.
class Null_canvas : public Rsc_canvas {
    void fill(int32_t, int32_t, int32_t, int32_t, int, int, int, bool) override {}
    void outline(int32_t, int32_t, int32_t, int32_t, int) override {}
    void text(int32_t, int32_t, const char*, int, int, int) override {}
    void image(const void*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool, bool) override {}
    void text_cursor(int32_t, int32_t) override {}
};

// Starts the menu afresh and adds 30 entries, of which only number 5 passes true as its flag. With
// two digits the text has 27 characters, so it fits the 32 bytes with its closing zero.
void filler(Rsc_form* form, Rsc_object* menu)
{
    rsc_init_menu(form, menu);
    for (int i = 0; i < 30; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "entry %d with a longer text", i);
        rsc_add_menu_entry(text, 27, i == 5, nullptr);
    }
}

// Follows next in a loop and child by recursion, so depth costs stack but a long row of siblings
// does not. Actions are called only on a scroll menu that has accepted the filler, first on the
// menu itself, which comes before its parts, then on two levels below it.
void exercise(Rsc_form* form, Rsc_object* object)
{
    for (; object; object = object->next) {
        if (object->kind == rsc_kind::scroll_menu && rsc_set_menu_filler(object, filler)) {
            object->action(form, object);
            for (Rsc_object* part = object->child; part; part = part->next) {
                part->action(form, part);
                for (Rsc_object* inner = part->child; inner; inner = inner->next)
                    inner->action(form, inner);
            }
        }
        exercise(form, object->child);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Mes_print_capture quiet;
    Rsc_form_list list;
    const std::span<const uint8_t> bytes(data, size);
    if (rsc_build_forms(bytes, "fuzz.rsc", &list)) {
        rsc_apply_names(bytes, &list);
        Null_canvas canvas;
        for (const auto& form : list.forms) {
            exercise(form.get(), form->root);
            // Drawing comes after the actions, so the menus are drawn in the state that filling
            // and scrolling left them in.
            rsc_draw_object(canvas, form.get(), form->root, true);
        }
    }
    return 0;
}

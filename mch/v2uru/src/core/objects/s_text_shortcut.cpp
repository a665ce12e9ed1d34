// The text value's shortcut to its bounding box (see s_text_shortcut.h).

#include "v2uru_core/s_text_shortcut.h"

#include "v2uru_values/v_text_rec.h"

#include "d2con_core/s_script_types.h"

#include "kex/kex_symbol.h"
#include "kex/kex_types.h"

namespace {

void text_box(Kex_symbol_rec* object, Kex_symbol_rec* out)
{
    const V2uru_text_rec* t = basic_value_of<V2uru_text_rec>(object);
    if (t == nullptr)
        return;
    GDGVector min, max;
    t->box(&min, &max);
    kex_return_object(out, 1, d2con_box_type(), new d2con_box_rec{min.x, min.y, min.z, max.x, max.y, max.z});
}

}  // namespace

void v2uru_register_text_shortcut()
{
    Kex_object_type* text = Kex_object_type::find("V2uru_text_rec");
    if (text == nullptr)
        return;
    // Declared once and kept: the interpreter's shortcut list refers to it.
    static const Kex_shortcut* const box = new Kex_shortcut(text, &text_box, d2con_box_type());
    (void)box;
}

// The bounding box that an ellipse record's script value reaches through
// its type's shortcut ("xmin" ... "ymax" of the box type).

#include "services/shortcuts/s_curve_shortcuts.h"

#include "d2con_core/s_script_types.h"
#include "d2con_values/v_ellips_rec.h"

#include "gdglib/gdg_object.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"

namespace {

void ellips_box(Kex_symbol_rec* object, Kex_symbol_rec* out)
{
    const D2con_ellips_rec* e = basic_value_of<D2con_ellips_rec>(object);
    if (e == nullptr)
        return;
    GDGElliptic arc = *e;
    const GDGObject o = gdg_object_of_elliptic(&arc);
    const GDGBox b = GDGObjectBoundingBox[GDGELLIPTIC](&o);
    kex_return_object(out, 1, d2con_box_type(), new d2con_box_rec{b.xmin, b.ymin, b.zmin, b.xmax, b.ymax, b.zmax});
}

}  // namespace

void d2con_register_curve_shortcuts()
{
    Kex_object_type* ellips = Kex_object_type::find("D2con_ellips_rec");
    if (ellips == nullptr)
        return;
    // Declared once and kept: the interpreter's shortcut list refers to it.
    static const Kex_shortcut* const box = new Kex_shortcut(ellips, &ellips_box, d2con_box_type());
    (void)box;
}

/*
 * Makes the module's record classes known to the script type system, once per process. Callers may
 * call d23bs_register_records as often as they like: a static flag turns the later calls into
 * nothing. The record classes register first, and two extra attribute names for the basic text
 * type follow at the end.
 */
#include "d23bs_values/s_register.h"

#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_att_list.h"
#include "d23bs_values/v_column_index.h"
#include "d23bs_values/v_coord_rec.h"
#include "d23bs_values/v_database_rec.h"
#include "d23bs_values/v_digits_rec.h"
#include "d23bs_values/v_fillstyle_rec.h"
#include "d23bs_values/v_font_rec.h"
#include "d23bs_values/v_format_rec.h"
#include "d23bs_values/v_len_rec.h"
#include "d23bs_values/v_mkm_symb_name.h"
#include "d23bs_values/v_plot_opt.h"
#include "d23bs_values/v_prop_rec.h"
#include "d23bs_values/v_size_rec.h"
#include "d23bs_values/v_styletype_rec.h"
#include "d23bs_values/v_tab_instance_rec.h"
#include "d23bs_values/v_tablelist.h"
#include "d23bs_values/v_table_rec.h"

#include "basic_records/v_dynstring.h"
#include "kex/kex_types.h"

namespace {
// The module's two further names of a text value's text.
void add_text_aliases()
{
    // Another module may have registered the type already; it is registered here only when the
    // lookup finds none.
    Kex_object_type* text = Kex_object_type::find("Basic_dynstring");
    if (text == nullptr)
        text = basic_register_script_type("Basic_dynstring", {});
    // Both names use the same getter and setter on Basic_dynstring::data, so a text set through
    // one is read back through the other. The declarations are not deleted here.
    for (const char* name : {"norm", "s"})
        new Kex_attrib_decl(name, text, basic_get_text<Basic_dynstring, &Basic_dynstring::data>,
                            basic_set_text<Basic_dynstring, &Basic_dynstring::data>);
}
}  // namespace

void d23bs_register_records()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registrations run, so a call made from within one of them returns at once
    // instead of registering everything again.
    done = true;
    // In the order of the module's value nodes.
    D23bs_coord_rec::register_class();
    D23bs_len_rec::register_class();
    D23bs_an_rec::register_class();
    D23bs_digits_rec::register_class();
    D23bs_table_rec::register_class();
    D23bs_tab_instance_rec::register_class();
    D23bs_prop_rec::register_class();
    D23bs_size_rec::register_class();
    D23bs_styletype_rec::register_class();
    D23bs_fillstyle_rec::register_class();
    D23bs_column_index::register_class();
    D23bs_font_rec::register_class();
    D23bs_format_rec::register_class();
    D23bs_database_rec::register_class();
    D23bs_tablelist::register_class();
    D23bs_att_list::register_class();
    D23bs_mkm_symb_name::register_class();
    D23bs_plot_opt::register_class();
    D23bs_plot_NT_DC::register_class();
    add_text_aliases();
}

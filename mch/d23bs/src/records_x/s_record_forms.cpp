#include "d23bs_records_x/s_record_forms.h"

#include "s_record_forms_internal.h"
#include "x_table_editor.h"

#include "d23bs_records_x/x_table_choices.h"

#include "d23bs_values/s_value_display.h"
#include "d23bs_values/v_att_list.h"
#include "d23bs_values/v_database_rec.h"
#include "d23bs_values/v_digits_rec.h"
#include "d23bs_values/v_fillstyle_rec.h"
#include "d23bs_values/v_size_rec.h"
#include "d23bs_values/v_font_rec.h"
#include "d23bs_values/v_format_rec.h"
#include "d23bs_values/v_styletype_rec.h"
#include "d23bs_values/v_tab_instance_rec.h"
#include "d23bs_values/v_table_rec.h"
#include "d23bs_values/v_tablelist.h"

Widget d23bs_records_combinable_form(Zor_value* value, Widget parent, Widget confirm)
{
    if (auto* digits = dynamic_cast<D23bs_digits_rec*>(value))
        return d23bs_digits_form(digits, parent, confirm);
    if (auto* fill = dynamic_cast<D23bs_fillstyle_rec*>(value))
        return d23bs_fillstyle_form(fill, parent, confirm);
    if (auto* size = dynamic_cast<D23bs_size_rec*>(value))
        return d23bs_size_form(size, parent, confirm);
    if (auto* font = dynamic_cast<D23bs_font_rec*>(value))
        return d23bs_font_form(font, parent, confirm);
    if (auto* format = dynamic_cast<D23bs_format_rec*>(value))
        return d23bs_format_form(format, parent, confirm);
    if (auto* attributes = dynamic_cast<D23bs_att_list*>(value))
        return d23bs_att_list_form(attributes, parent, confirm);
    if (auto* style = dynamic_cast<D23bs_styletype_rec*>(value))
        return d23bs_styletype_form(style, parent, confirm);
    if (auto* database = dynamic_cast<D23bs_database_rec*>(value))
        return d23bs_database_form(database, parent, confirm);
    if (auto* tables = dynamic_cast<D23bs_tablelist*>(value))
        return d23bs_tablelist_form(tables, parent, confirm);
    if (auto* table = dynamic_cast<D23bs_table_rec*>(value))
        return d23bs_table_editor_open(table, parent, confirm);
    if (auto* row = dynamic_cast<D23bs_tab_instance_rec*>(value))
        return d23bs_tab_instance_form(row, parent, confirm);
    return nullptr;
}

namespace {
class Motif_side : public D23bs_value_display_interface {
public:
    void* combinable_form(Zor_value* value, void* form, void* ok_gadget, void*) override
    {
        return d23bs_records_combinable_form(value, static_cast<Widget>(form), static_cast<Widget>(ok_gadget));
    }
};
}  // namespace

void d23bs_records_x_install()
{
    static Motif_side side;
    static bool done = false;
    if (done)
        return;
    done = true;
    d23bs_install_value_display(&side, "d23bs records_x");
}

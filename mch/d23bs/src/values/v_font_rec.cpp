/*
 * Keeps a font name as the text inherited from Basic_dynstring, starting with Helvetica. Script
 * input arrives as a name or, in the data context, also as a number that is looked up in a fixed
 * table. The resulting name is then compared with the list of loaded fonts, which only leads to a
 * message and does not alter the text.
 */
#include "d23bs_values/v_font_rec.h"

#include "d23bs_values/s_value_display.h"
#include "s_record_io.h"

#include "grs/grs_font.h"

#include "dbm/zor_application.h"
#include "kex/kex_symbol.h"
#include "runtime/mes.h"
#include "runtime/zor_version.h"

#include <cstring>

namespace {
// The position is the font number: 0 gives Helvetica, 3 gives greek.
const char* const font_names[] = {"Helvetica", "Courier", "Weld", "greek", "cyrillic_helvetica"};
}  // namespace

D23bs_font_rec::D23bs_font_rec()
{
    data = "Helvetica";
}

D23bs_font_rec::~D23bs_font_rec() = default;

void D23bs_font_rec::COPY(const Zor_value* source, int)
{
    // A source of another type leaves the name unchanged.
    if (source != this)
        if (const auto* other = dynamic_cast<const D23bs_font_rec*>(source))
            data = other->data;
}

const char* D23bs_font_rec::font_of_number(int32_t number)
{
    // The limit 4 is the last index of font_names and has to grow with the table.
    return number >= 0 && number <= 4 ? font_names[number] : nullptr;
}

bool D23bs_font_rec::font_known(const char* name)
{
    // Walks the linked list to its end; an empty list or a null name yields false.
    for (grs_font_rec* f = grs_font_list_head(); f != nullptr; f = f->get_next())
        if (name != nullptr && std::strcmp(f->get_name(), name) == 0)
            return true;
    return false;
}

// A text as the name; in the data context also a font number. Whatever was
// given, a name the output drivers do not know is reported and kept.
zor_boolean D23bs_font_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason)
{
    bool taken = false;
    const Kex_symbol_rec* given = cell != nullptr ? cell->deref() : nullptr;
    if (!d23bs_is_data_context(reason)) {
        taken = Basic_dynstring::READ_FROM_SYMBOL(cell, reason);
    } else if (const char* text = kex_get_string_readonly(given)) {
        data = text;
        taken = true;
    } else if (int32_t number = 0; kex_read_integer(given, number)) {
        const char* name = font_of_number(number);
        // An unknown number leaves before the font check, with the old name still in place.
        if (name == nullptr)
            return false;
        data = name;
        taken = true;
    }
    // Runs even if nothing was taken; then it is the previous name that is checked.
    if (!font_known(data.content()))
        mes_report_error(dbm_find_application("d23bs"), 25, dbm_class_info, "Font  %s  not found. Helvetica used",
                         data.content());
    return taken;
}

zor_boolean D23bs_font_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    return d23bs_read_text_record(input, &data);
}

void* D23bs_font_rec::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    return d23bs_value_display().combinable_form(this, form, ok_gadget, second_ok);
}

D23BS_NODE_OF(D23bs_font_rec, d23bs_value_index::font_rec)

void D23bs_font_rec::register_class()
{
    basic_register_script_type("D23bs_font_rec", {{"fontname", basic_get_text<Basic_dynstring, &Basic_dynstring::data>,
                                                   basic_set_text<Basic_dynstring, &Basic_dynstring::data>}});
    static const Zor_version stamp("mch/d23bs/src/v_font_rec", __DATE__, __TIME__);
}

// The text file and text property values (see v2uru_values/v_text_values.h).

#include "v2uru_values/v_text_values.h"

#include "s_record_io.h"

#include "v2uru_values/s_textfile_form.h"

#include "dbm/zor_application.h"
#include "kex/kex_symbol.h"
#include "runtime/mes.h"
#include "runtime/zor_version.h"

#include <cmath>
#include <cstring>
#include <string>

// ---- text file ------------------------------------------------------------------------------------

BASIC_DEFINE_POOL(V2uru_textfile, "textfile")

V2uru_textfile::V2uru_textfile() = default;
V2uru_textfile::~V2uru_textfile() = default;

V2uru_textfile& V2uru_textfile::operator=(const V2uru_textfile&) = default;

BASIC_MEMBER_COPY(V2uru_textfile)
V2URU_NODE_OF(V2uru_textfile, v2uru_node_index::textfile)
D2CON_COMPARISON(V2uru_textfile, std::strcmp(text, o.text) == 0)

zor_boolean V2uru_textfile::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    // Needs a list whose first item is a string; a bare value, an empty list or a non-string first
    // item returns false with text untouched. The first row is read apart from the rest so that a
    // line break is put only between rows: {"a", "b"} becomes "a\nb", with none at the end.
    V2uru_list items(cell);
    Zor_dynstring first;
    if (!items.is_list || items.size() == 0 || !kex_read_string(items.items[0], &first))
        return false;
    std::string joined(static_cast<const char*>(first));
    bool ok = true;
    for (std::size_t i = 1; i < items.size(); ++i) {
        Zor_dynstring row;
        // A later item that is not a string ends the loop but not the method: the rows before it
        // are still stored in text, and false is returned. With {"a", "b", 3} text becomes "a\nb".
        if (!kex_read_string(items.items[i], &row)) {
            ok = false;
            break;
        }
        joined += '\n';
        joined += static_cast<const char*>(row);
    }
    text = joined.c_str();
    return ok;
}

void V2uru_textfile::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    const char* start = text;
    // Scans once, with start at the first character of the current row. The terminating NUL counts
    // as a row end too, so a last row without a line break is also stored.
    for (const char* c = start;; ++c)
        if (*c == '\n' || *c == '\r' || *c == '\0') {
            // Empty stretches store nothing, which lets "\r\n" count as one break but also drops
            // blank lines: "a\r\n\nb" gives the rows "a" and "b", and an empty text gives none.
            if (c > start)
                v2uru_store_string(cell, std::string(start, static_cast<std::size_t>(c - start)).c_str());
            if (*c == '\0')
                return;
            start = c + 1;
        }
}

zor_boolean V2uru_textfile::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    // In pieces and its NUL: the same bytes as one string, without asking
    // the buffer for room for the whole text at once.
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr)
        return false;
    const char* t = text;
    std::size_t left = std::strlen(t);
    while (left > 0) {
        // The smaller value is chosen as size_t before narrowing, so a huge length never reaches
        // int32_t. A text of piece_size + 3 bytes goes out as one full piece and one of 3; an
        // empty text skips the loop and writes just the NUL.
        const auto n = static_cast<int32_t>(left < static_cast<std::size_t>(piece_size) ? left : piece_size);
        if (!out->put_bytes(t, n))
            return false;
        t += n;
        left -= static_cast<std::size_t>(n);
    }
    return out->put_char('\0');
}

zor_boolean V2uru_textfile::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    V2uru_payload in(input);
    Zor_dynstring read = in.text();
    // Checked before the assignment, so a failed read leaves the old text in place.
    if (!in.ok())
        return false;
    text = read;
    return true;
}

void V2uru_textfile::FORM(void* form)
{
    v2uru_textfile_form().form(this, form);
}

bool V2uru_textfile::has_editor()
{
    return v2uru_textfile_form().available();
}

V2uru_textfile_form_interface& v2uru_textfile_form()
{
    return zor_interface_slot<V2uru_textfile_form_interface>().get();
}

V2uru_textfile_form_interface* v2uru_install_textfile_form(V2uru_textfile_form_interface* form, const char* owner)
{
    return zor_interface_slot<V2uru_textfile_form_interface>().install(form, owner);
}

void V2uru_textfile_form_interface::form(V2uru_textfile*, void*)
{
    // Base implementation of the form: it opens nothing and only reports a warning.
    mes_report_error(dbm_find_application("v2uru"), 0, MES_WARNING,
                     "WARNING: V2uru_textfile::FORM - the text editor window is not available in this version; "
                     "close this form and give the text as a list of rows from KEX");
}

void V2uru_textfile::register_class()
{
    basic_register_script_type(class_name, {});
    static const Zor_version stamp("mch/v2uru/src/v_textfile", __DATE__, __TIME__);
}

// ---- text property ----------------------------------------------------------------------------------

BASIC_DEFINE_POOL(V2uru_textproperty, "textproperty")

V2uru_textproperty::V2uru_textproperty() = default;
V2uru_textproperty::~V2uru_textproperty() = default;

V2uru_textproperty& V2uru_textproperty::operator=(const V2uru_textproperty&) = default;

BASIC_MEMBER_COPY(V2uru_textproperty)
V2URU_NODE_OF(V2uru_textproperty, v2uru_node_index::textproperty)
D2CON_COMPARISON(V2uru_textproperty, flag == o.flag && character == o.character &&
                                         std::strcmp(font, o.font) == 0 &&
                                         std::fabs(italic_angle - o.italic_angle) < 0.00001 &&
                                         std::fabs(width_factor - o.width_factor) < 0.00001)

zor_boolean V2uru_textproperty::READ_FROM_SYMBOL(Kex_symbol_rec*, const Dbm_reason*)
{
    // Succeeds without looking at the cell; the members keep their values.
    return true;
}

void V2uru_textproperty::WRITE_TO_SYMBOL(Kex_symbol_rec*, const Dbm_reason*) {}

zor_boolean V2uru_textproperty::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    // The order flag, character, font, italic_angle, width_factor is the file layout and must
    // match READ_FROM_FILE. The && chain stops at the first write that fails.
    return out != nullptr && out->put_char(static_cast<char>(flag)) && out->put_char(static_cast<char>(character)) &&
           out->put_string(font) && out->put_double(italic_angle) && out->put_double(width_factor);
}

zor_boolean V2uru_textproperty::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    V2uru_payload in(input);
    // Each value is read in its own statement because the reads must follow the written order. All
    // go to locals and a single ok() check covers them, so a failed read changes no member.
    const uint8_t f = in.byte();
    const uint8_t c = in.byte();
    Zor_dynstring name = in.text();
    const double a = in.real();
    const double w = in.real();
    if (!in.ok())
        return false;
    flag = f;
    character = c;
    font = name;
    italic_angle = a;
    width_factor = w;
    return true;
}

void V2uru_textproperty::register_class()
{
    basic_register_script_type(class_name, {});
    static const Zor_version stamp("mch/v2uru/src/v_textproper", __DATE__, __TIME__);
}

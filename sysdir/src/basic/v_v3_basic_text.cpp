// The text forms of the basic application's value types (KEX literals for
// the journal and the interpreter).

#include "v3_basic/v3_basic_binary.h"
#include "v3_basic/v3_basic_records.h"

#include "v3_model/v3_typio.h"

#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_tables.h"

#include <cstdio>
#include <cstring>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("v_v3_basic_text", __DATE__, __TIME__);
} // namespace

namespace {

void add(std::string& out, const char* format, long value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    out += text;
}

// A reference as " e%ld " or, with the path switch, as its path.
void element_text(std::string& out, const v3_element* e)
{
    if (!e) {
        out += " \"NULL\" ";
        return;
    }
    if (v3_path_switch) {
        out += e == v3_top_layer ? std::string(" top ") : v3_element_path_text(e);
        return;
    }
    add(out, " e%ld ", static_cast<long>(e->number));
}

const char* word(const char* const* words, int count, int index)
{
    return index >= 0 && index < count ? words[index] : nullptr;
}

} // namespace

std::string v3_quoted(const char* text) { return v3_journal_quoted(text); }

void v3_basic_value_text(std::string& out, const v3_rule_node* type, const void* value)
{
    if (!type || !value)
        return;
    using namespace v3_basic;
    auto quoted = [&](const char* text) { out += " " + v3_quoted(text) + " "; };
    switch (type->number) {
    case integer: add(out, " %15ld ", *static_cast<const int32_t*>(value)); return;
    case layer_record: {
        const auto* r = static_cast<const v3_layer_record*>(value);
        out += " " + v3_quoted(r->name) + " ,";
        out += r->state == v3_layer_active       ? " \"active\" ,"
               : r->state == v3_layer_selectable ? " \"selectable\" ,"
                                                 : " \"inactive\" ,";
        out += r->lock ? " true " : " false ";
        return;
    }
    case row_index: {
        const auto* v = static_cast<const v3_row_index*>(value);
        out += " { " + v3_quoted(v->key_name) + " ,";
        static const char* const modes[] = {"equal", "smaller", "larger", "smaleq", "greateq"};
        if (v->reference) {
            const char* mode = word(modes, 5, v->mode);
            out += std::string(" \"") + (mode ? mode : "equal") + "\" ,";
            element_text(out, v->reference);
            out += ",";
        } else {
            out += " \"no_key\" , \"NULL\" ,";
        }
        if (v->kind == 0) {
            out += " \"real\" ,";
            char text[64];
            std::snprintf(text, sizeof text, " %15.6f }", static_cast<double>(v->value.number));
            out += text;
        } else if (v->kind == 1) {
            out += " \"integer\" ,";
            add(out, " %15ld }", static_cast<long>(v->value.number));
        } else {
            out += " \"string\" , " + v3_quoted(v->value.text) + " }";
        }
        return;
    }
    case namestr:
    case text:
    case filename: quoted(static_cast<const char*>(value)); return;
    case column_width: add(out, " %ld ", *static_cast<const int16_t*>(value)); return;
    case univ_ptr: out += " \"NULL\" "; return;
    case column_kind: {
        static const char* const kinds[] = {"real", "integer", "string", "row", "user", "invalid"};
        if (const char* w = word(kinds, 6, *static_cast<const int16_t*>(value)))
            out += std::string(" \"") + w + "\" ";
        return;
    }
    case column_index: {
        // Lines, each in quotes.
        out += " {";
        const char* t = static_cast<const char*>(value);
        while (*t) {
            const char* end = std::strchr(t, '\n');
            const std::string line = end ? std::string(t, static_cast<std::size_t>(end - t)) : std::string(t);
            out += " " + v3_quoted(line.c_str());
            t = end ? end + 1 : t + line.size();
        }
        out += " } ";
        return;
    }
    case index16: add(out, " %ld ", *static_cast<const int16_t*>(value) - 1L); return;
    case boolc: out += *static_cast<const char*>(value) ? " true " : " false "; return;
    case element_list: {
        out += " { ";
        for (const auto* l = *static_cast<const v3_dependency_link* const*>(value); l; l = l->next)
            element_text(out, l->element);
        out += " } ";
        return;
    }
    case list_action: {
        static const char* const actions[] = {"add", "save", "forget"};
        if (const char* w = word(actions, 3, *static_cast<const int32_t*>(value)))
            out += std::string(" \"") + w + "\" ";
        return;
    }
    default: return;
    }
}

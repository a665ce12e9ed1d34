// The basic application's parts of journal lines: a table's file copied
// into the journal before its line, the comment around the commands that a
// replay cannot run, and the parameters of user elements, layers, groups and
// tables.

#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_basic_binary.h"
#include "v3_basic/v3_basic_records.h"

#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_names.h"

#include "runtime/fut.h"

#include <cstdio>
#include <string>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_basic_journal", __DATE__, __TIME__);

// The commands whose work a replay cannot repeat; their line stands in a
// comment.
bool not_replayed(int definition)
{
    switch (definition) {
    case 122:
    case 130:
    case 131:
    case 132:
    case 150: return true;
    default: return false;
    }
}

// The table's file between grave accents, so that a replay finds it again;
// the last byte (the file's final line end) is left out.
void copy_table_file(v3_element* table)
{
    const char* name = static_cast<const char*>(v3_get_par_element(table, 69));
    if (!name)
        return;
    std::string bytes;
    if (!fut_read_regular_file(v3_resolve_filename(std::string(name)).c_str(), bytes, 1u << 30))
        return;
    std::FILE* out = v3_journal().file;
    std::fprintf(out, " file %s overwrite\n", v3_quoted(name).c_str());
    std::fputc('`', out);
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size() - 1, out);
    std::fputs("`\n file <screen>\n", out);
}

} // namespace

void v3_basic_journal_extras(int part, v3_element* element)
{
    if (!element || !element->definition || !v3_journal_on())
        return;
    const int definition = element->definition->number;
    switch (part) {
    case 0:
        if (definition == 68)
            copy_table_file(element);
        else if (not_replayed(definition))
            v3_journal_print("/* Command can not be executed in KEX.\n"
                             "   Instead the result of this command will be written on testfile.\n");
        return;
    case 1:
        if (not_replayed(definition))
            v3_journal_print("*/\n");
        return;
    case 2: break;
    default: return;
    }
    switch (definition) {
    case 54: {
        // The embedded model's path, then each parameter in step with its node.
        const v3_layer_record* r = v3_layer_of(element);
        v3_journal_print((" " + v3_quoted(r ? r->name : "") + " ").c_str());
        v3_value_slot* slot = element->parameters;
        for (v3_rule_node* n = v3_first_child(element->definition); n && slot; n = n->next2, slot = slot->next) {
            v3_journal_print(" , ");
            v3_journal_parameter(element, slot, n);
        }
        return;
    }
    case 61: {
        // The layer's name, state and lock: its record's text form.
        std::string text;
        v3_basic_value_text(text, v3_type_node(0, v3_basic::layer_record), v3_layer_of(element));
        v3_journal_print(text.c_str());
        return;
    }
    case 56:
        v3_journal_print((" " + v3_quoted(element->name ? element->name->text : "") + " ,").c_str());
        v3_journal_parameters(element);
        return;
    case 68: v3_journal_parameters(element); return;
    default: return;
    }
}

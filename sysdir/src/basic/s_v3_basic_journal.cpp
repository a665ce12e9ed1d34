// The basic application's parts of journal lines: a table's file copied
// into the journal before its line, the comment around the commands that a
// replay cannot run, and the parameters of user elements, layers, groups and
// tables.

#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_basic_binary.h"
#include "v3_basic/v3_basic_records.h"
#include "v3_basic/v3_table_units.h"
#include "v3_basic/v3_user.h"

#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_names.h"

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

} // namespace

void v3_basic_journal_extras(int part, v3_element* element)
{
    if (!element || !element->definition || !v3_journal_on())
        return;
    const int definition = element->definition->number;
    switch (part) {
    case 0:
        if (definition == 68)
            tab_journal_file(element);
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
    case 54: v3_user_journal_parameters(element); return;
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

/*
 * Builds a small layered model and runs interpreter programs against it. V3_layers::SetUp creates
 * the elements and opens the scratch journal, which journal() then reads piece by piece.
 * V3_layer_functions::SetUp adds the script side: it fills names_ and points the file-level
 * pointer named at it, and lookup_named reads that pointer while a program started by run()
 * resolves its names. The pointer is valid only between SetUp and TearDown of one fixture.
 */
#include "v3_layer_support.h"

#include "v3_fixture.h"

#include "v3_basickex/v3_basic_functions.h"

#include "v3_kex/v3_kex.h"

#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>

void V3_layers::SetUp()
{
    V3_basic_started::SetUp();
    top = v3_fixture_top("model");
    walls = v3_fixture_layer(top, "walls");
    doors = v3_fixture_layer(walls, "doors");
    in_top = v3_fixture_basic_table(top, "t.tab", "t", 8);
    in_walls = v3_fixture_basic_table(walls, "w.tab", "w", 8);
    in_doors = v3_fixture_basic_table(doors, "d.tab", "d", 8);
    v3_journal().file = std::tmpfile();
    v3_journal().enabled = true;
    v3_flags().no_wait = true;
}

// Returns the bytes from read_ up to the current file position and then moves read_ there. If the
// first call finds the position at 20, it returns bytes 0 to 19 and the next call starts at 20.
// The position must stand at the end of the written text when this is called.
std::string V3_layers::journal()
{
    std::FILE* f = v3_journal().file;
    std::fflush(f);
    const long end = std::ftell(f);
    std::string text(static_cast<std::size_t>(end - read_), '\0');
    std::fseek(f, read_, SEEK_SET);
    text.resize(std::fread(text.data(), 1, text.size(), f));
    // A C stream opened for update needs a positioning call between reading and writing, so this
    // seek lets the next journal entry follow the old ones.
    std::fseek(f, end, SEEK_SET);
    read_ = end;
    return text;
}

namespace {

std::vector<std::pair<std::string, v3_element*>>* named = nullptr;
void lookup_named(const char* name, v3_kex_symbol* result)
{
    if (named)
        for (const auto& [n, e] : *named)
            if (n == name)
                v3_kex_set_object(result, nullptr, v3_common_type, e);
}
v3_kex_symbol_source named_elements("test elements", lookup_named);
v3_kex_object_type element_type("test common type");

// The creation and command functions as the interpreter's creation
// functions hand them to an application: the primitive and the definition.
void lookup_special(const char* name, v3_kex_symbol* result)
{
    const V3_basic_script_hooks& hooks = v3_basic_script_hooks();
    const struct {
        const char* name;
        const v3_kex_object_type* type;
        int primitive;
        int definition;
    } functions[] = {
        {"layer_layer", hooks.creation, 55, 61},
        {"group_group", hooks.creation, 51, 56},
        {"tab_tab", hooks.creation, 67, 68},
        {"settings_language", hooks.command, 119, 120},
    };
    // For "tab_tab" the result gets node 67 as the primitive, the creation type, and node 68 as
    // the definition. A name outside the table leaves the result as it was.
    for (const auto& f : functions)
        if (std::strcmp(name, f.name) == 0)
            v3_kex_set_object(result, v3_type_node(0, f.primitive), f.type, v3_type_node(0, f.definition));
}
v3_kex_symbol_source special_functions("test special functions", lookup_special);
// Called names are looked up in the sources of interpreters.
v3_kex_object_type source_type("test function source");
v3_kex_interpreter source_interpreter("test function source", nullptr, &special_functions, &source_type);

// The interpreter's "edit" hands an element of these definitions to the
// application.
void edit_hook(v3_kex_symbol* f, v3_kex_symbol* a, int n, v3_kex_symbol* r) { v3_basic_script_hooks().edit(f, a, n, r); }
const v3_kex_func_rec hook_functions[] = {{"edit", edit_hook, 0}, {nullptr, nullptr, 0}};
v3_kex_function_table hook_table("test hooks", hook_functions);

} // namespace

void V3_layer_functions::SetUp()
{
    // The base must run first: it creates the elements that names_ lists, and it sets
    // v3_common_type to a bare tag, which is replaced below by a real object type.
    V3_layers::SetUp();
    // Elements as an object type of the interpreter, so that a program may
    // take their attributes (none here).
    v3_common_type = &element_type;
    // The layers' definition is specially scripted.
    v3_set_flag(v3_special().layer_definition, v3_node_flags::nac);
    v3_basic_functions_register();
    names_ = {{"top", top},       {"walls", walls},       {"doors", doors},
              {"in_top", in_top}, {"in_walls", in_walls}, {"in_doors", in_doors}};
    named = &names_;
}

void V3_layer_functions::TearDown()
{
    // names_ dies with the fixture, so the pointer is cleared first; lookup_named then finds
    // nothing instead of walking a destroyed vector.
    named = nullptr;
    V3_layers::TearDown();
}

V3_layer_functions::Outcome V3_layer_functions::run(const std::string& text)
{
    Mes_print_capture capture;
    const int status = v3_kex_run_text(text.c_str());
    return {status, capture.take()};
}

// The form program of a user-defined value type: a KEX program that builds
// the form in which a value of the type is edited. An internal definition
// keeps it as its form text; a definition saved to its own file keeps it
// in a file of the script kind beside the ".udv" file. The installation's
// generator "#/basic/kex/udv_def.kex" writes it when there is none yet,
// with "this_value_node" naming the type.

#include "basic_records/v_dynstring.h"
#include "basic_records/v_pattern.h"
#include "basic_records/v_udv_def.h"
#include "basic_schema/basic_nodes_enums.h"

#include "file_io/loc_blob.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "runtime/fut.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

constexpr const char* generator = "#/basic/kex/udv_def.kex";

zor_node_rec*& value_node_being_generated()
{
    static zor_node_rec* node = nullptr;
    return node;
}

// "this_value_node" names the type only while its form is generated.
class Generating {
public:
    explicit Generating(zor_node_rec* node) { value_node_being_generated() = node; }
    ~Generating() { value_node_being_generated() = nullptr; }
    Generating(const Generating&) = delete;
    Generating& operator=(const Generating&) = delete;
};

zor_node_rec* kex_kind() { return &n_basic_zor_blob_type_enum_kex; }

bool exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

void basic_udv_find_symbol(const char* name, Kex_symbol_rec* result)
{
    if (std::strcmp(name, "this_value_node") == 0)
        if (zor_node_rec* node = value_node_being_generated())
            basic_return_node(result, node);
}

std::string basic_udv_form_file(const Basic_udv_def& definition)
{
    std::string path = definition.file_name.content() != nullptr ? definition.file_name.content() : "";
    if (path.empty())
        return path;
    const std::string::size_type slash = path.rfind('/');
    const std::string::size_type dot = path.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.erase(dot);
    return path + ".kex";
}

bool basic_udv_generate_form(zor_node_rec* node, const char* output)
{
    Zor_value* raw = nullptr;
    if (node == nullptr || !loc_string_to_symb_name(&raw, generator, kex_kind()))
        return false;
    std::unique_ptr<Zor_value> name(raw);
    Zor_dynstring local;
    if (!loc_preread_zor_blob(true, name.get(), 0, &local, kex_kind(), 1))
        return false;
    loc_set_access(name.get(), kex_kind(), nullptr, 0);
    const char* argv[] = {generator, output};
    {
        Generating generating(node);
        kex_kex(local.content(), 2, argv);
    }
    loc_unset_access(name.get(), kex_kind(), 0);
    loc_postread_zor_blob(local.content(), name.get(), kex_kind());
    return exists(output);
}

Basic_udv_form_program::~Basic_udv_form_program()
{
    if (temporary && !path.empty())
        std::remove(path.c_str());
}

bool basic_udv_form_program(Basic_udv_def& definition, Basic_udv_form_program* program)
{
    program->path.clear();
    program->temporary = false;
    const std::string beside = basic_udv_form_file(definition);
    if (!beside.empty()) {
        // An external definition keeps its program in its own file, made
        // the first time a form is asked for.
        if (!exists(beside) && !basic_udv_generate_form(definition.node, beside.c_str()))
            return false;
        program->path = beside;
        return true;
    }
    Zor_dynstring directory, name;
    if (!fut_get_temp_dir(&directory) || !fut_get_tempnam_in_dir(directory.content(), "udv", &name, true))
        return false;
    program->path = name.content();
    program->temporary = true;
    if (!definition.form_text.is_empty())
        return basic_write_text_file(name.content(), definition.form_text);
    // The program generated once stays with the definition (and is saved
    // with it): the generator does not run for the next form.
    Zor_dynstring text;
    if (!basic_udv_generate_form(definition.node, name.content()) || !basic_read_text_file(name.content(), &text) ||
        text.is_empty())
        return false;
    definition.form_text = text;
    return true;
}

bool Basic_udv_def::write_form_file(bool may_overwrite)
{
    const std::string path = basic_udv_form_file(*this);
    if (path.empty())
        return false;
    if (exists(path)) {
        // Without a text of its own the program in the file stays.
        if (form_text.is_empty())
            return true;
        if (!may_overwrite)
            return false;
    }
    if (!form_text.is_empty()) {
        // The whole file is replaced: a shorter program never leaves the
        // end of a longer one behind.
        if (!basic_write_text_file(path.c_str(), form_text))
            return false;
        form_text = "";
        return true;
    }
    return basic_udv_generate_form(node, path.c_str());
}

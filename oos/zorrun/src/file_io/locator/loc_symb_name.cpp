/*
 * Splits a path text into directory, base name and extension, joins the parts again, and copies,
 * compares and stores them together with a reason field. Text enters through set_text, and
 * get_full_name is the one place that joins it, so comparison, extended names and the text
 * functions at the end all rest on it. The free functions find the schema node, let the schema
 * layer build the value, and tell such a value from others by dynamic_cast.
 */
#include "file_io/loc_symb_name.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"


#include "locator/loc_model_access.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "runtime/fut.h"
#include "runtime/mif_buffer.h"

#include <string>

void Zor_symbolic_name::set_text(const char* text)
{
    // Null counts as empty text, and both kinds of slash separate directories. "lib/a.b.sym" gives
    // directory "lib", base name "a.b" and extension "sym". A dot at position 0 is no extension
    // mark, so ".profile" stays whole as the base name.
    std::string s = text != nullptr ? text : "";
    const auto slash = s.find_last_of("/\\");
    std::string dir = slash == std::string::npos ? std::string() : s.substr(0, slash);
    std::string rest = slash == std::string::npos ? s : s.substr(slash + 1);
    const auto dot = rest.find_last_of('.');
    std::string ext;
    if (dot != std::string::npos && dot > 0) {
        ext = rest.substr(dot + 1);
        rest.resize(dot);
    }
    directory = dir.c_str();
    basename = rest.c_str();
    extension = ext.c_str();
}

Zor_dynstring Zor_symbolic_name::get_full_name() const
{
    Zor_dynstring name;
    if (!directory.is_empty()) {
        name += directory;
        name += "/";
    }
    name += basename;
    if (!extension.is_empty()) {
        name += ".";
        name += extension;
    }
    return name;
}

Zor_dynstring Zor_symbolic_name::get_extended_name() const
{
    Zor_dynstring name = get_full_name();
    if (!name.is_empty())
        fut_extend_filename(name);
    return name;
}

void Zor_symbolic_name::COPY(const Zor_value* source, int)
{
    // A source of another class, or null, fails the cast and leaves this value unchanged.
    if (const auto* other = dynamic_cast<const Zor_symbolic_name*>(source)) {
        directory = other->directory;
        basename = other->basename;
        extension = other->extension;
        reason = other->reason;
    }
}

zor_boolean Zor_symbolic_name::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* buffer = input != nullptr ? input->buffer() : nullptr;
    // The order of the four strings must match WRITE_TO_FILE. The chain stops at the first
    // failure, so the fields before it may already hold new text when false is returned.
    return buffer != nullptr && buffer->get_string(directory) && buffer->get_string(basename) &&
           buffer->get_string(extension) && buffer->get_string(reason);
}

zor_boolean Zor_symbolic_name::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* buffer = output != nullptr ? output->buffer() : nullptr;
    return buffer != nullptr && buffer->put_string(directory) && buffer->put_string(basename) &&
           buffer->put_string(extension) && buffer->put_string(reason);
}

zor_node_rec* Zor_symbolic_name::get_node() const
{
    return loc_symbolic_name_node();
}

bool Zor_symbolic_name::operator==(const Zor_value& other) const
{
    const auto* o = dynamic_cast<const Zor_symbolic_name*>(&other);
    // The joined text is compared, not the three parts.
    return o != nullptr && o->get_full_name() == get_full_name() && o->reason == reason;
}

zor_node_rec* loc_symbolic_name_node()
{
    return dbm_find_node(appl_values_of_application, "symbolic_name");
}

Zor_value* loc_new_symbolic_name(const char* text)
{
    zor_node_rec* node = loc_symbolic_name_node();
    if (node == nullptr)
        return nullptr;
    // The node may yield another class of value; that one is deleted here and null is returned. On
    // success the caller receives the new value.
    Zor_value* value = dbm_new_value(node);
    if (auto* name = dynamic_cast<Zor_symbolic_name*>(value)) {
        name->set_text(text);
        return value;
    }
    delete value;
    return nullptr;
}

zor_boolean loc_is_symbolic_name(const Zor_value* value)
{
    return dynamic_cast<const Zor_symbolic_name*>(value) != nullptr;
}

Zor_dynstring loc_symbolic_name_text(const Zor_value* value)
{
    const auto* name = dynamic_cast<const Zor_symbolic_name*>(value);
    return name != nullptr ? name->get_full_name() : Zor_dynstring();
}

Zor_dynstring loc_string_to_symb_name_text(const char* text)
{
    return Zor_symbolic_name(text).get_full_name();
}

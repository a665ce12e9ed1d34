// The parts of the value class pattern that every class shares.

#include "basic_records/v_pattern.h"

#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "kex/kex_system_types.h"
#include "runtime/fau.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"

#include <string>

namespace {
void print_stub(const char* class_name, const char* operation)
{
    mes_printf("%s %s method not yet implemented\n", class_name, operation);
    mes_flush();
}

void* same_element(void* element)
{
    return element;
}
}  // namespace

zor_boolean basic_stub_read_from_symbol(const char* class_name)
{
    print_stub(class_name, "read_from_symbol");
    return false;
}

void basic_stub_write_to_symbol(const char* class_name)
{
    print_stub(class_name, "write_to_symbol");
}

zor_boolean basic_stub_read_from_file(const char* class_name)
{
    print_stub(class_name, "read_from_file");
    return false;
}

zor_boolean basic_stub_write_to_file(const char* class_name)
{
    print_stub(class_name, "write_to_file");
    return false;
}

void basic_copy_stub(const char* class_name)
{
    const std::string text =
        std::string("The copy method for ") + class_name + " has not been written ! ( default assignment used )";
    fau_severe_error(text.c_str());
}

bool basic_compare_decided(const Zor_value& self, const Zor_value& other, const char* class_name, bool* equal)
{
    if (&other == &self) {
        *equal = true;
        return true;
    }
    if (other.get_node() != self.get_node()) {
        const std::string text = std::string("illegal argument for operator == of value ") + class_name;
        fau_severe_error(text.c_str());
        *equal = false;
        return true;
    }
    return false;
}

bool basic_compare_stub(const Zor_value& self, const Zor_value& other, const char* class_name)
{
    bool equal = false;
    if (basic_compare_decided(self, other, class_name, &equal))
        return equal;
    const std::string text = std::string("The == operator for ") + class_name + " was not properly overloaded!";
    fau_severe_error(text.c_str());
    return false;
}

Zor_mif_buffer_class* basic_out(Zor_fil_model_output_class* output)
{
    return output != nullptr ? output->buffer() : nullptr;
}

Zor_mif_buffer_class* basic_in(Zor_fil_model_input_class* input)
{
    return input != nullptr ? input->buffer() : nullptr;
}

int basic_record_version(Zor_fil_model_input_class* input)
{
    return input != nullptr ? input->record_version() : 0;
}

zor_boolean basic_get_text(Zor_mif_buffer_class* in, char* text, int size)
{
    if (in == nullptr) {
        text[0] = 0;
        return false;
    }
    return in->get_string(text, size);
}

void basic_return_value(Kex_symbol_rec* cell, Zor_value* value)
{
    Kex_object_type* type = &kex_zor_value_type;
    if (value != nullptr)
        if (Zor_value_node_spec* spec = dbm_value_spec(value->get_node()))
            if (spec->kex_type_name != nullptr)
                if (Kex_object_type* own = Kex_object_type::find(spec->kex_type_name))
                    type = own;
    kex_return_object(cell, type, value);
}

zor_boolean basic_read_node(const Kex_symbol_rec* cell, zor_node_rec** node)
{
    return kex_read_object(cell, node, &kex_node_type);
}

zor_boolean basic_read_object(const Kex_symbol_rec* cell, Zor_object** object)
{
    return kex_read_object(cell, object, &kex_zor_object_type);
}

void basic_return_node(Kex_symbol_rec* cell, zor_node_rec* node)
{
    kex_return_object(cell, &kex_node_type, node);
}

void basic_return_object(Kex_symbol_rec* cell, Zor_object* object)
{
    kex_return_object(cell, &kex_zor_object_type, object);
}

void basic_store_node(Kex_symbol_rec* group, zor_node_rec* node)
{
    kex_store_group_object(group, &kex_node_type, node);
}

void basic_store_object(Kex_symbol_rec* group, Zor_object* object)
{
    kex_store_group_object(group, &kex_zor_object_type, object);
}

void basic_store_string(Kex_symbol_rec* group, const char* text)
{
    Kex_symbol_rec cell;
    cell.set_string(text);
    kex_store_group_symbol(group, &cell);
}

void basic_store_integer(Kex_symbol_rec* group, int32_t value)
{
    Kex_symbol_rec cell;
    cell.set_integer(value);
    kex_store_group_symbol(group, &cell);
}

void basic_store_real(Kex_symbol_rec* group, double value)
{
    Kex_symbol_rec cell;
    cell.set_real(value);
    kex_store_group_symbol(group, &cell);
}

void basic_store_boolean(Kex_symbol_rec* group, zor_boolean value)
{
    Kex_symbol_rec cell;
    cell.set_boolean(value);
    kex_store_group_symbol(group, &cell);
}

Kex_object_type* basic_register_script_type(const char* type_name, std::initializer_list<Basic_property> properties)
{
    // The declarations live as long as the process: the interpreter's
    // lists hold them.
    Kex_object_type* type = Kex_object_type::find(type_name);
    if (type == nullptr)
        type = new Kex_object_type(type_name);
    for (const Basic_property& p : properties)
        new Kex_attrib_decl(p.name, type, p.get, p.set);
    basic_add_script_base(type, &kex_zor_value_type);
    return type;
}

void basic_add_script_base(Kex_object_type* type, Kex_object_type* base)
{
    new Kex_base_class(base, type, &same_element);
}

zor_boolean basic_read_only(Kex_symbol_rec*, const char*, Kex_symbol_rec*)
{
    return true;
}

Zor_mif_buffer_class* basic_in_version(Zor_fil_model_input_class* input, int version)
{
    return basic_record_version(input) == version ? basic_in(input) : nullptr;
}

zor_node_rec* basic_read_node_reference(int32_t* number)
{
    zor_node_rec* node = fil_read_node_reference();
    if (number == nullptr)
        return node;
    if (node != nullptr) {
        *number = node->number;
        return node;
    }
    // The word of the reference: a path word holds the number in its low
    // 28 bits; a user definition's number carries bit 27 and its session.
    constexpr uint32_t path_code = 0x8, low28 = 0x0FFFFFFFu, marked = 0x08000000u;
    const uint32_t word = fil_current_word();
    uint32_t n = (word >> 28) == path_code ? word & low28 : 0;
    if ((n & marked) != 0)
        n = fil_translate_number(n & ~marked, true, false) | marked;
    *number = static_cast<int32_t>(n);
    return nullptr;
}

void basic_write_node_reference(const zor_node_rec* node)
{
    fil_write_node_reference_of(node);
}

Zor_application* basic_application()
{
    return dbm_find_application("basic");
}

const char* basic_label_text(int number, const char* text)
{
    return mes_get_catalog_text(basic_application(), number, MES_LABEL, text);
}

// ---- lists of texts ------------------------------------------------------------------------------

zor_boolean basic_list_contains(const std::vector<Zor_dynstring>& list, const char* text)
{
    for (const Zor_dynstring& e : list)
        if (text != nullptr && e == text)
            return true;
    return false;
}

void basic_list_add(std::vector<Zor_dynstring>& list, const char* text)
{
    if (text != nullptr && text[0] != 0 && !basic_list_contains(list, text))
        list.emplace_back(text);
}

void basic_list_remove(std::vector<Zor_dynstring>& list, const char* text)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        if (text != nullptr && *it == text) {
            list.erase(it);
            return;
        }
}

Zor_dynstring basic_list_join(const std::vector<Zor_dynstring>& list)
{
    Zor_dynstring text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            text += "|";
        text += list[i];
    }
    return text;
}

std::vector<Zor_dynstring> basic_list_split(const char* text)
{
    std::vector<Zor_dynstring> list;
    if (text == nullptr || text[0] == 0)
        return list;
    const char* start = text;
    for (const char* p = text;; ++p)
        if (*p == '|' || *p == 0) {
            if (p > start)
                list.emplace_back(start, static_cast<std::size_t>(p - start));
            if (*p == 0)
                break;
            start = p + 1;
        }
    return list;
}


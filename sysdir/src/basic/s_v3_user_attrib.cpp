// User attributes: the list on each element, the evaluation of their texts
// and the path texts that name elements in expressions.

#include "v3_basic/v3_user_attrib.h"

#include "v3_basic/v3_basic_binary.h"

#include "v3_model/v3_scripts.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_memory.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_user_attrib", __DATE__, __TIME__);
} // namespace

namespace {

// The evaluations take their memory from the attribute pool, which lives
// as long as the program.
v3_chunk_pool& attribute_pool()
{
    static v3_chunk_pool pool;
    if (pool.block_size == 0)
        v3_chunk_pool_init(&pool, 160, "attrib pool");
    return pool;
}

void set_text(v3_attribute* node, const std::string& text) { node->value = v3_copy_text(text.c_str()); }

v3_attribute* new_node(v3_element* element, const char* name)
{
    v3_attribute* node = v3_new_attribute(name);
    node->next = element->attributes;
    element->attributes = node;
    return node;
}

bool evaluates(const char* text)
{
    v3_kex_symbol ignored;
    return attrib_evaluate(text, &ignored);
}

bool is_element(const v3_kex_symbol& v)
{
    return v.kind == v3_kex_object && v3_common_type && v.object.type == v3_common_type && v.object.data;
}

bool get(const v3_attribute* node, v3_kex_symbol* value, int kind)
{
    return node && attrib_evaluate(node->value, value) && value->kind == kind;
}

} // namespace

bool attrib_evaluate(const char* text, v3_kex_symbol* result)
{
    *result = v3_kex_symbol{};
    if (!text)
        return false;
    const bool ok = v3_attribute_evaluator().evaluate(text, true, &attribute_pool(), result);
    return ok && result->kind != v3_kex_invalid;
}

bool attrib_get_element(const v3_attribute* node, v3_element** element)
{
    v3_kex_symbol v;
    if (!get(node, &v, v3_kex_object) || !is_element(v))
        return false;
    *element = static_cast<v3_element*>(v.object.data);
    return true;
}

bool attrib_get_real(const v3_attribute* node, double* value)
{
    v3_kex_symbol v;
    if (!get(node, &v, v3_kex_real))
        return false;
    *value = v.real;
    return true;
}

bool attrib_get_integer(const v3_attribute* node, int32_t* value)
{
    v3_kex_symbol v;
    if (!get(node, &v, v3_kex_integer))
        return false;
    *value = v.integer;
    return true;
}

bool attrib_get_boolean(const v3_attribute* node, bool* value)
{
    v3_kex_symbol v;
    if (!get(node, &v, v3_kex_boolean))
        return false;
    *value = v.boolean != 0;
    return true;
}

bool attrib_get_string(const v3_attribute* node, std::string* value)
{
    v3_kex_symbol v;
    if (!get(node, &v, v3_kex_string))
        return false;
    *value = v.text ? v.text : "";
    return true;
}

int attrib_kind(const v3_attribute* node)
{
    v3_kex_symbol v;
    return node && attrib_evaluate(node->value, &v) ? v.kind : 0;
}

std::string attrib_format_value(const v3_kex_symbol& v)
{
    char buffer[64];
    switch (v.kind) {
    case v3_kex_boolean: return v.boolean ? "true" : "false";
    case v3_kex_real: std::snprintf(buffer, sizeof buffer, "%g", v.real); return buffer;
    case v3_kex_integer: std::snprintf(buffer, sizeof buffer, "%ld", static_cast<long>(v.integer)); return buffer;
    case v3_kex_string: return v3_quoted(v.text);
    case v3_kex_object:
        if (is_element(v)) {
            v3_attribute scratch;
            attrib_set_element_text(&scratch, static_cast<v3_element*>(v.object.data));
            return scratch.value ? scratch.value : "";
        }
        return {};
    default: return {};
    }
}

bool attrib_value_text(const char* text, std::string* out)
{
    v3_kex_symbol v;
    if (!attrib_evaluate(text, &v))
        return false;
    *out = attrib_format_value(v).substr(0, 79);
    return true;
}

bool attrib_find(v3_element* element, const char* name, v3_attribute** node)
{
    *node = nullptr;
    for (v3_attribute* a = element ? element->attributes : nullptr; a && name; a = a->next)
        if (std::strcmp(a->name, name) == 0) {
            *node = a;
            return true;
        }
    return false;
}

bool attrib_add(v3_element* element, const char* name, const char* text)
{
    v3_attribute* node = nullptr;
    if (!element || !name)
        return false;
    if (attrib_find(element, name, &node)) {
        attrib_report(name, "this attribute already already");
        return false;
    }
    node = new_node(element, name);
    set_text(node, evaluates(text) ? text : "\"\"");
    return true;
}

bool attrib_set(v3_element* element, const char* name, const char* text)
{
    v3_attribute* node = nullptr;
    if (!element || !name)
        return false;
    if (!attrib_find(element, name, &node))
        node = new_node(element, name);
    if (!evaluates(text)) {
        node->value = nullptr;
        return true;
    }
    set_text(node, text);
    v3_element* referenced = nullptr;
    if (attrib_get_element(node, &referenced) && referenced != element) {
        bool already = false;
        for (const v3_dependency_link* l = referenced->dependants; l && !already; l = l->next)
            already = l->element == element;
        if (!already)
            v3_add_dependant(element, referenced);
    }
    return true;
}

bool attrib_set_text(v3_element* element, const char* name, const char* text)
{
    v3_attribute* node = nullptr;
    if (attrib_find(element, name, &node) && evaluates(text)) {
        set_text(node, text);
        return true;
    }
    attrib_report(name ? name : "", "this attribute does not exist");
    return false;
}

bool attrib_set_value(v3_element* element, const char* name, const v3_kex_symbol& value)
{
    v3_attribute* node = nullptr;
    if (!attrib_find(element, name, &node)) {
        attrib_report(name ? name : "", "this attribute does not exist");
        return false;
    }
    set_text(node, attrib_format_value(value).substr(0, 79));
    return true;
}

bool attrib_delete(v3_element* element, const char* name)
{
    for (v3_attribute** at = element ? &element->attributes : nullptr; at && *at; at = &(*at)->next)
        if (name && std::strcmp((*at)->name, name) == 0) {
            void* node = *at;
            *at = (*at)->next;
            pool_free_record(v3_pools().attribute, &node);
            return true;
        }
    attrib_report(name ? name : "", "this attribute does not exist");
    return false;
}

void attrib_copy_from(v3_element* target, v3_element* source, const char* prefix)
{
    if (!target || !source)
        return;
    const std::size_t n = prefix ? std::strlen(prefix) : 0;
    for (const v3_attribute* a = source->attributes; a; a = a->next)
        if (n == 0 || std::strncmp(a->name, prefix, n) == 0)
            attrib_set(target, a->name, a->value);
}

void attrib_set_boolean_text(v3_attribute* node, bool value) { set_text(node, value ? "true" : "false"); }

void attrib_set_real_text(v3_attribute* node, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    set_text(node, buffer);
}

void attrib_set_integer_text(v3_attribute* node, int32_t value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld", static_cast<long>(value));
    set_text(node, buffer);
}

void attrib_set_string_text(v3_attribute* node, const char* value) { set_text(node, v3_quoted(value)); }

void attrib_report(const char* name, const char* message)
{
    char text[1200];
    std::snprintf(text, sizeof text, "*** user-attributes: %.500s  ---  %.500s \n", name, message);
    if (v3_kex_running()) {
        v3_attribute_evaluator().script_error(text);
        return;
    }
    mes_printf("%s", text);
    if (!v3_flags().batch) {
        std::snprintf(text, sizeof text, "%%*** user-attributes ***%%%%%%    %.500s --- %.500s       %%%%", name,
                      message);
        v3_dialog().confirm(text);
    }
}

void attrib_element_path(std::string& text, const v3_element* element)
{
    if (!element)
        return;
    // The containing user elements, innermost first.
    const v3_element* chain[64];
    int n = 0;
    for (const v3_element* m = element->model; m && m != v3_top_layer && m != m->model && n < 64; m = m->model)
        chain[n++] = m;
    char buffer[24];
    while (n > 0) {
        std::snprintf(buffer, sizeof buffer, ".el_%ld", static_cast<long>(chain[--n]->number));
        text += buffer;
    }
    std::snprintf(buffer, sizeof buffer, ".el_%ld", static_cast<long>(element->number));
    text += buffer;
}

bool attrib_set_element_text(v3_attribute* node, v3_element* element)
{
    if (!node || !element)
        return false;
    std::string text;
    if (element->model == v3_top_layer && element->name && element->name->text[0])
        text = element->name->text;
    else {
        text = "top";
        attrib_element_path(text, element);
    }
    if (node->value && text == node->value)
        return false;
    set_text(node, text);
    return true;
}

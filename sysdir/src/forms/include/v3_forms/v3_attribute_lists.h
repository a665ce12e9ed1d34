#pragma once

// The lists of the basic application's attribute dialog without a
// display: the kinds with their template attributes, and the attributes of
// an element as the list shows them.

#include <string>
#include <vector>

struct v3_element;
struct v3_attribute;

// A kind of the kind list: its template starts with an empty name and the
// kind's default value, and keeps what was last entered.
struct V3_attribute_kind {
    std::string name;
    std::string template_name;
    std::string template_value;
};
// "boolean", "integer", "real", "string", built once.
std::vector<V3_attribute_kind>& rsc_basic_kind_list();
// Form 2's accepted texts become the template's (the name cut to 31).
void rsc_basic_accept_template(V3_attribute_kind& kind, const std::string& name, const std::string& value);

struct V3_attribute_entry {
    std::string text; // "name: value"
    const v3_attribute* attribute = nullptr;
};
// The element's attributes whose names do not start with "$".
std::vector<V3_attribute_entry> rsc_basic_attribute_entries(const v3_element* element);

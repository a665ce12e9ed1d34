// User attributes read for the values-from-attributes actions.

#include "d23bs_core/s_attributes.h"

#include "dbm/zor_object.h"

#include <unordered_set>

namespace {

const char* own_text(const Zor_object* object, const char* name)
{
    const char* text = object->get_user_attrib(name);
    return text != nullptr && *text != '\0' ? text : nullptr;
}

}  // namespace

const char* d23bs_attribute_text(const Zor_object* object, const char* name)
{
    if (object == nullptr || name == nullptr)
        return nullptr;
    std::unordered_set<const Zor_object*> visited;
    while (object != nullptr && visited.insert(object).second) {
        if (const char* text = own_text(object, name))
            return text;
        object = object->find_user_attrib_by_name(name);
    }
    return nullptr;
}

D23bs_attribute_found d23bs_find_attribute(Zor_object* object, const char* name, bool (*is_string)(const Zor_object*))
{
    D23bs_attribute_found found;
    if (object == nullptr || name == nullptr)
        return found;
    Zor_object* current = object->find_user_attrib_by_name(name);
    if (current == nullptr) {
        found.text = d23bs_attribute_text(object, name);
        found.kind = found.text ? D23bs_attribute_found::Kind::text : D23bs_attribute_found::Kind::nothing;
        return found;
    }
    std::unordered_set<const Zor_object*> visited{object};
    while (current != nullptr && visited.insert(current).second) {
        if (is_string != nullptr && is_string(current)) {
            found.kind = D23bs_attribute_found::Kind::string_object;
            found.string_object = current;
            return found;
        }
        if (const char* text = own_text(current, name)) {
            found.kind = D23bs_attribute_found::Kind::text;
            found.text = text;
            return found;
        }
        current = current->find_user_attrib_by_name(name);
    }
    return found;
}

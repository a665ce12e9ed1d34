// The lists of object types and vis methods of views, and the choice of a
// type's vis method for a viewport type.

#include "basic_records/s_vis_spec.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "runtime/mem.h"

#include <new>

namespace {
mem_fixed_rec_pool& pool()
{
    static auto* entries = new mem_fixed_rec_pool("obj_view_pool", sizeof(obj_view_entry), 500,
                                                  alignof(obj_view_entry));
    return *entries;
}

bool eligible(const zor_node_rec* vis_method, const zor_node_rec* vptype)
{
    const bool direct = dbm_node_has_attribute(vptype, att_viewporttype_direct);
    const bool indirect = dbm_node_has_attribute(vptype, att_viewporttype_indirect);
    const bool method_direct = dbm_node_has_attribute(vis_method, att_vis_method_direct);
    const bool method_indirect = dbm_node_has_attribute(vis_method, att_vis_method_indirect);
    if (direct && indirect)
        return method_direct || method_indirect;
    if (direct)
        return method_direct;
    if (indirect)
        return method_indirect;
    return true;
}

void append_default_subclasses(obj_view_entry** list, const zor_node_rec* type, const zor_node_rec* vptype,
                               int depth)
{
    if (depth > 64)
        return;
    for (const zor_node_rec* s = cdl_get_has_subclasses_of_object(type); s != nullptr; s = s->right) {
        const zor_node_rec* sub = basic_list_member_node(s);
        if (sub == type)
            continue;
        if (zor_node_rec* method = basic_choose_vis_method(sub, vptype))
            basic_vis_spec_append(list, const_cast<zor_node_rec*>(sub), method);
        else
            append_default_subclasses(list, sub, vptype, depth + 1);
    }
}

zor_node_rec* choose(const zor_node_rec* type, const zor_node_rec* vptype, const zor_node_rec** defining, int depth)
{
    if (type == nullptr || depth > 64)
        return nullptr;
    for (zor_node_rec* m = cdl_get_vis_methods_of_object(type); m != nullptr; m = m->right)
        if (basic_vis_method_serves_vptype(m, vptype) && eligible(m, vptype)) {
            *defining = type;
            return m;
        }
    zor_node_rec* answer = nullptr;
    const zor_node_rec* answer_defining = nullptr;
    const zor_node_rec* answer_from = nullptr;
    for (const zor_node_rec* b = cdl_get_is_subclass_of_of_object(type); b != nullptr; b = b->right) {
        const zor_node_rec* base = basic_list_member_node(b);
        if (base == type)
            continue;
        const zor_node_rec* by = nullptr;
        zor_node_rec* found = choose(base, vptype, &by, depth + 1);
        if (found == nullptr)
            continue;
        // The first superclass answers; a later one replaces an inherited
        // answer with a method it defines itself.
        if (answer == nullptr || (answer_defining != answer_from && by == base)) {
            answer = found;
            answer_defining = by;
            answer_from = base;
        }
    }
    *defining = answer_defining;
    return answer;
}
}  // namespace

const zor_node_rec* basic_list_member_node(const zor_node_rec* member)
{
    return member != nullptr && dbm_node_is_reference(member) && member->down != nullptr ? member->down : member;
}

obj_view_entry* basic_vis_spec_new_entry()
{
    return new (pool().mem_new()) obj_view_entry;
}

obj_view_entry* basic_vis_spec_find(obj_view_entry* list, const zor_node_rec* type)
{
    for (obj_view_entry* e = list; e != nullptr; e = e->next)
        if (e->type == type)
            return e;
    return nullptr;
}

void basic_vis_spec_append(obj_view_entry** list, zor_node_rec* type, zor_node_rec* vis_method)
{
    obj_view_entry* entry = basic_vis_spec_new_entry();
    entry->type = type;
    entry->vis_method = vis_method;
    obj_view_entry** end = list;
    while (*end != nullptr)
        end = &(*end)->next;
    *end = entry;
}

void basic_vis_spec_set(const zor_node_rec* vptype, obj_view_entry** list, zor_node_rec* type,
                        zor_node_rec* vis_method)
{
    if (!basic_type_has_vis_method_for(type, vptype))
        return;
    if (obj_view_entry* e = basic_vis_spec_find(*list, type))
        e->vis_method = vis_method;
    else
        basic_vis_spec_append(list, type, vis_method);
}

void basic_vis_spec_remove(obj_view_entry** list, obj_view_entry* entry)
{
    for (obj_view_entry** at = list; *at != nullptr; at = &(*at)->next)
        if (*at == entry) {
            *at = entry->next;
            entry->~obj_view_entry();
            pool().mem_free(entry);
            return;
        }
}

obj_view_entry* basic_vis_spec_copy(const obj_view_entry* list)
{
    obj_view_entry* copy = nullptr;
    obj_view_entry** end = &copy;
    for (const obj_view_entry* e = list; e != nullptr; e = e->next) {
        *end = basic_vis_spec_new_entry();
        (*end)->type = e->type;
        (*end)->vis_method = e->vis_method;
        end = &(*end)->next;
    }
    return copy;
}

void basic_vis_spec_free(obj_view_entry** list)
{
    for (obj_view_entry* e = *list; e != nullptr;) {
        obj_view_entry* next = e->next;
        e->~obj_view_entry();
        pool().mem_free(e);
        e = next;
    }
    *list = nullptr;
}

obj_view_entry* basic_vis_spec_find_best(obj_view_entry* list, const zor_node_rec* type)
{
    if (obj_view_entry* own = basic_vis_spec_find(list, type))
        return own;
    obj_view_entry* candidate = nullptr;
    for (obj_view_entry* e = list; e != nullptr; e = e->next)
        if (dbm_is_node_x_subclass_of_y(type, e->type))
            if (candidate == nullptr || dbm_is_node_x_subclass_of_y(e->type, candidate->type))
                candidate = e;
    return candidate;
}

zor_boolean basic_vis_method_serves_vptype(const zor_node_rec* vis_method, const zor_node_rec* vptype)
{
    for (const zor_node_rec* r = cdl_get_ref_vptypes_of_vis_method(vis_method); r != nullptr; r = r->right)
        if (basic_list_member_node(r) == vptype)
            return true;
    return false;
}

zor_node_rec* basic_choose_vis_method(const zor_node_rec* type, const zor_node_rec* vptype,
                                      const zor_node_rec** defining)
{
    const zor_node_rec* by = nullptr;
    zor_node_rec* method = choose(type, vptype, &by, 0);
    if (defining != nullptr)
        *defining = by;
    return method;
}

zor_boolean basic_type_has_vis_method_for(const zor_node_rec* type, const zor_node_rec* vptype)
{
    if (type == nullptr)
        return false;
    for (const zor_node_rec* m = cdl_get_vis_methods_of_object(type); m != nullptr; m = m->right)
        if (basic_vis_method_serves_vptype(m, vptype))
            return true;
    for (const zor_node_rec* b = cdl_get_is_subclass_of_of_object(type); b != nullptr; b = b->right)
        if (basic_list_member_node(b) != type && basic_type_has_vis_method_for(basic_list_member_node(b), vptype))
            return true;
    return false;
}

obj_view_entry* basic_vis_spec_default(const zor_node_rec* vptype)
{
    obj_view_entry* list = nullptr;
    for (zor_node_rec* type = cdl_get_objects_of_application(glob_application_description()); type != nullptr;
         type = type->right) {
        if (cdl_get_is_subclass_of_of_object(type) != nullptr)
            continue;
        if (zor_node_rec* method = basic_choose_vis_method(type, vptype))
            basic_vis_spec_append(&list, type, method);
        else
            append_default_subclasses(&list, type, vptype, 0);
    }
    return list;
}

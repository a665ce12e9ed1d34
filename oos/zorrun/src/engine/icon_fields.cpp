#include "icon_fields.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"

namespace {

// The members of kind of every list a node owns; a node owns lists when
// its `down` is a list header (a record without number).
template <class F>
void members(const zor_node_rec* owner, int16_t kind, F&& visit)
{
    if (owner->down == nullptr || owner->down->number != 0)
        return;
    for (const zor_node_rec* header = owner->down; header != nullptr; header = header->down)
        for (const zor_node_rec* n = header->right; n != nullptr; n = n->right)
            if (n->typ == kind)
                visit(n);
}

} // namespace

std::vector<Icon_field> icon_fields(const zor_node_rec* application_root)
{
    std::vector<Icon_field> fields;
    members(application_root, appl_enums_of_application, [&](const zor_node_rec* enumeration) {
        members(enumeration, appl_enum_fields_of_enum, [&](const zor_node_rec* field) {
            if (field->bitmap_index > 0 && field->name != nullptr)
                fields.push_back({enumeration, field});
        });
    });
    return fields;
}

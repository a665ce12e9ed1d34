/*
 * Writes and reads the parts of a group's record: its icon, its entries and its definition. A
 * reader must take the fields in the order in which its writer put them, so both sides change
 * together. Definitions are matched with the nodes in memory; a user's group that is not there yet
 * is created and linked into the list of its kind.
 */
#include "basic_records/s_group_records.h"

#include "basic_records/s_group_nodes.h"
#include "basic_records/v_pattern.h"

#include "dbm/zor_node.h"
#include "file_io/fil_icons.h"
#include "file_io/fil_input.h"
#include "runtime/mif_buffer.h"

namespace {
// One more than the longest name, for the closing zero.
constexpr int max_name = basic_max_group_name + 1;

const char* name_of(const zor_node_rec* node)
{
    return node != nullptr && node->name != nullptr ? node->name : "";
}
}  // namespace

zor_boolean basic_write_group_icon(Zor_mif_buffer_class* out, const zor_node_rec* group)
{
    const bool icon = group != nullptr && group->bitmap_index != 0;
    return out != nullptr && out->put_char(icon ? 1 : 0) &&
           (!icon || fil_write_icon(group->bitmap_index, group->applic_index));
}

zor_boolean basic_read_group_icon(Zor_mif_buffer_class* in, zor_node_rec* group)
{
    if (in == nullptr)
        return false;
    const bool icon = in->get_char() != 0;
    if (in->read_error())
        return false;
    if (!icon)
        return true;
    int16_t bitmap = 0, applic = 0;
    if (!fil_read_icon(&bitmap, &applic))
        return false;
    // The icon is read from the stream even without a group, so that the next field is found where
    // it begins.
    if (group != nullptr) {
        group->bitmap_index = bitmap;
        group->applic_index = applic;
    }
    return true;
}

zor_boolean basic_read_entries(Zor_mif_buffer_class* in,
                               const std::function<bool(zor_node_rec* node, int32_t number)>& each)
{
    if (in == nullptr)
        return false;
    // The end word 0 reads as a reference that is no path.
    for (;;) {
        int32_t number = 0;
        zor_node_rec* node = basic_read_node_reference(&number);
        if (in->read_error())
            return false;
        if (fil_current_word() == 0)
            return true;
        if (!each(node, number))
            return false;
    }
}

void basic_write_group_definition(Zor_mif_buffer_class* out, const zor_node_rec* group, const zor_node_rec* previous)
{
    if (out == nullptr)
        return;
    out->put_int(group != nullptr ? static_cast<int32_t>(group->codeset) : 0);
    out->put_string(name_of(group));
    basic_write_node_reference(group);
    basic_write_node_reference(previous);
}

zor_boolean basic_read_group_definition(Zor_mif_buffer_class* in, int16_t kind, uint32_t user, bool with_attributes,
                                        zor_node_rec** group, zor_node_rec** previous)
{
    if (in == nullptr)
        return false;
    // A record without attributes counts as a user's definition, so its group may be created
    // below.
    const uint32_t attributes = with_attributes ? static_cast<uint32_t>(in->get_int()) : user;
    char name[max_name];
    if (!basic_get_text(in, name, max_name))
        return false;
    int32_t number = 0, previous_number = 0;
    zor_node_rec* node = basic_read_node_reference(&number);
    zor_node_rec* before = basic_read_node_reference(&previous_number);
    if (in->read_error() || (node != nullptr && node->typ != kind))
        return false;
    // A predecessor of another kind is no error; a new group then goes directly behind the list
    // head.
    if (before != nullptr && before->typ != kind)
        before = nullptr;
    // A known group takes over the attributes unless they carry the user bit. An unknown one is
    // created only with that bit and a number other than 0. Otherwise the group comes back as null
    // and the call still succeeds.
    if (node != nullptr) {
        if ((attributes & user) == 0)
            node->codeset = attributes;
    } else if ((attributes & user) != 0 && number != 0) {
        node = basic_new_group(kind, name, attributes, number);
        dbm_node_link_after(node, before != nullptr ? before : basic_group_list_head(kind), basic_applic_index);
    }
    *group = node;
    *previous = before;
    return true;
}

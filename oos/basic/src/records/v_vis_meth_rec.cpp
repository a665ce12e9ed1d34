/*
 * Finds which visualisation methods of a type fit a given vptype, merges the changes pending for
 * views so that they do not contradict each other, and holds the record behind the visualisation
 * dialog. The method search visits supertypes first, so the default, which is its first hit, comes
 * from a supertype whenever one offers a fitting method. The record owns its list of specs:
 * assignment copies that list deeply through basic_vis_spec_copy, and assignment and destruction
 * free the old one.
 */
#include "basic_records/v_vis_meth_rec.h"

#include "basic_records/s_value_display.h"
#include "basic_records/s_vis_spec.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_modes.h"
#include "dbm/zor_node.h"
#include "runtime/zor_version.h"

#include <algorithm>
#include <cstring>

namespace {
// The numbers differ on the two sides: 1 on the method pairs with 2 on the vptype, and 2 pairs
// with 4. A method marked only 1 therefore does not fit a vptype marked only 4.
bool marks_fit(const zor_node_rec* method, const zor_node_rec* vptype)
{
    return (dbm_node_has_attribute(method, 1) && dbm_node_has_attribute(vptype, 2)) ||
           (dbm_node_has_attribute(method, 2) && dbm_node_has_attribute(vptype, 4));
}

void collect(const zor_node_rec* type, const zor_node_rec* vptype, std::vector<zor_node_rec*>& methods, int depth)
{
    // The depth limit ends the recursion even if the supertype lists form a loop.
    if (type == nullptr || depth > 64)
        return;
    for (const zor_node_rec* b = cdl_get_is_subclass_of_of_object(type); b != nullptr; b = b->right)
        if (basic_list_member_node(b) != type)
            collect(basic_list_member_node(b), vptype, methods, depth + 1);
    // A method named by_group is left out, while one without a name passes the name test. The
    // vptypes a method lists count only while dbm_vis_methods_by_listed_vptypes is set.
    for (zor_node_rec* m = cdl_get_vis_methods_of_object(type); m != nullptr; m = m->right)
        if ((m->name == nullptr || std::strcmp(m->name, "by_group") != 0) && marks_fit(m, vptype) &&
            (!dbm_vis_methods_by_listed_vptypes || basic_vis_method_serves_vptype(m, vptype)))
            methods.push_back(m);
}
}  // namespace

std::vector<zor_node_rec*> basic_applicable_vis_methods(const zor_node_rec* type, const zor_node_rec* vptype)
{
    std::vector<zor_node_rec*> methods;
    collect(type, vptype, methods, 0);
    return methods;
}

zor_node_rec* basic_default_vis_method(const zor_node_rec* type, const zor_node_rec* vptype)
{
    const std::vector<zor_node_rec*> methods = basic_applicable_vis_methods(type, vptype);
    return methods.empty() ? nullptr : methods.front();
}

// A repeated choose_method overwrites the earlier one, so the last choice wins. The other kinds
// act as toggles: a second equal change for the same view and type removes the first, so hiding
// and then unhiding leaves nothing pending.
void basic_vis_collect_change(std::vector<Basic_vis_pending>& pending, const Basic_vis_pending& change)
{
    auto same = [&](const Basic_vis_pending& p, Basic_vis_change_kind kind) {
        return p.view == change.view && p.type == change.type && p.kind == kind;
    };
    auto found = std::find_if(pending.begin(), pending.end(), [&](const auto& p) { return same(p, change.kind); });
    if (found != pending.end()) {
        if (change.kind == Basic_vis_change_kind::choose_method) {
            found->method = change.method;
            found->checked = change.checked;
        } else
            pending.erase(found);
    } else
        pending.push_back(change);
    // This runs even when the change has just cancelled an earlier one. With checked clear, a
    // method chosen for the same view and type is dropped, and for insert_or_delete a pending
    // hide_or_unhide as well.
    if (change.kind != Basic_vis_change_kind::choose_method && !change.checked) {
        std::erase_if(pending, [&](const auto& p) { return same(p, Basic_vis_change_kind::choose_method); });
        if (change.kind == Basic_vis_change_kind::insert_or_delete)
            std::erase_if(pending, [&](const auto& p) { return same(p, Basic_vis_change_kind::hide_or_unhide); });
    }
}

BASIC_DEFINE_POOL(Basic_vis_meth_rec, "vis_meth_rec")

Basic_vis_meth_rec::Basic_vis_meth_rec() = default;

Basic_vis_meth_rec::~Basic_vis_meth_rec()
{
    basic_vis_spec_free(&list);
}

Basic_vis_meth_rec& Basic_vis_meth_rec::operator=(const Basic_vis_meth_rec& other)
{
    // Without this test a self-assignment would free the list and then copy from it.
    if (&other == this)
        return *this;
    basic_vis_spec_free(&list);
    list = basic_vis_spec_copy(other.list);
    vptype = other.vptype;
    value_input = other.value_input;
    view = other.view;
    return *this;
}

void Basic_vis_meth_rec::FORM(void* form)
{
    basic_value_display().form(this, form);
}

BASIC_MEMBER_COPY(Basic_vis_meth_rec)
BASIC_STUB_READ_FROM_SYMBOL(Basic_vis_meth_rec)
BASIC_STUB_WRITE_TO_SYMBOL(Basic_vis_meth_rec)
BASIC_STUB_FILE_SLOTS(Basic_vis_meth_rec)
BASIC_NODE_OF(Basic_vis_meth_rec, n_basic_vis_meth_rec)
BASIC_STUB_COMPARISON(Basic_vis_meth_rec)

void Basic_vis_meth_rec::register_class()
{
    basic_record_pool<Basic_vis_meth_rec>("vis_meth_rec");
    basic_register_script_type("Basic_vis_meth_rec", {});
    static const Zor_version stamp("oos/basic/src/v_vis_meth_rec", __DATE__, __TIME__);
}

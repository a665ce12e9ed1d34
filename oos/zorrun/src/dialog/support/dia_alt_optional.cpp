/*
 * Switches off the optional attributes of a parameter node and of the alternative around it for a
 * while, and puts them back afterwards. The first step searches the action's parameter tree for
 * the alternative, checks that an optional object is set for it, and records both nodes with their
 * old attributes in the caller's record. The restore needs that same record and the result of the
 * first step, and does nothing when that result was false.
 */
#include "dialog/dia_alt_optional.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

namespace {

// Both functions change these bits and no others in a node's codeset.
constexpr uint32_t optional_attributes =
    att_par_model_optional | att_par_user_cfg_optional | att_par_system_cfg_optional;

// The innermost alternative below `first` (a chain of parameter nodes) of
// which `node` is a branch, or lies inside a branch; none when it is in no
// alternative. Schema trees are shallow; the depth bound only guards
// against a damaged one.
zor_node_rec* holding_alternative(zor_node_rec* first, const zor_node_rec* node, zor_node_rec* around, int depth)
{
    // `around` carries the innermost alternative entered so far. Sequences and stars pass it on
    // unchanged, while an alternative passes itself. For parameters A, alt(B, seq(C, D)), the
    // search for D enters alt, then seq, and returns alt; the search for A returns null.
    if (depth > 64)
        return nullptr;
    for (zor_node_rec* m = first; m != nullptr; m = m->right) {
        // Tested before descending, so an alternative looked up itself gives the one around it,
        // not itself.
        if (m == node)
            return around;
        zor_node_rec* inner = nullptr;
        switch (m->typ) {
        case appl_sequence_of_par: inner = holding_alternative(cdl_get_pars_of_sequence(m), node, around, depth + 1); break;
        case appl_star_of_par: inner = holding_alternative(cdl_get_par_of_star(m), node, around, depth + 1); break;
        case appl_alt_of_par: inner = holding_alternative(cdl_get_pars_of_alt(m), node, m, depth + 1); break;
        default: break;
        }
        if (inner != nullptr)
            return inner;
    }
    return nullptr;
}

} // namespace

// True means that the record is filled and the bits are cleared. Every path that returns false
// leaves the nodes and the record untouched.
zor_boolean dia_make_alt_mandatory(Zor_par* par, Zor_action* action, dia_alt_optional_rec* saved)
{
    if (par == nullptr || action == nullptr || saved == nullptr || par->get_node() == nullptr)
        return false;
    zor_node_rec* node = par->get_node();
    zor_node_rec* alternative = holding_alternative(cdl_get_pars_of_action(action->get_node()), node, nullptr, 0);
    if (alternative == nullptr)
        return false;
    Dbm_optional_found found;
    if (!dbm_optional_set_for_model(alternative, dbm_get_active_basket(), &found) || found.object == nullptr)
        return false;
    // An object parameter names its type in `down`. If the optional object is already of that
    // type, the attributes stay as they are. For other kinds of parameter there is no type to
    // compare.
    const zor_node_rec* type = node->typ == appl_ref_object_of_par ? node->down : nullptr;
    if (type != nullptr && found.object->is_of_type(type))
        return false;
    saved->node = node;
    saved->alternative = alternative;
    // Both values have to be read before the bits are cleared below, or the restore would have
    // nothing to put back.
    saved->node_attributes = node->codeset;
    saved->alternative_attributes = alternative->codeset;
    node->codeset &= ~optional_attributes;
    alternative->codeset &= ~optional_attributes;
    return true;
}

void dia_restore_alt_optional(zor_boolean made, const dia_alt_optional_rec* saved)
{
    if (!made || saved == nullptr || saved->node == nullptr || saved->alternative == nullptr)
        return;
    // Merges rather than overwrites, so other bits changed in the meantime survive. If the mask
    // were 7, a current value of 0x18 and a saved one of 0x0d would give 0x18 | 0x05 = 0x1d.
    saved->node->codeset = (saved->node->codeset & ~optional_attributes) | (saved->node_attributes & optional_attributes);
    saved->alternative->codeset = (saved->alternative->codeset & ~optional_attributes) |
                                  (saved->alternative_attributes & optional_attributes);
}

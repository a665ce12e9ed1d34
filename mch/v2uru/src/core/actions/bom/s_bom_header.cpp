// The header of a parts list takes over what its text source (the drawing
// frame, or the header of the column before) was given: a parameter of the
// source's creating action goes into the header's parameter whose
// description begins with the same three characters.

#include "v2uru_core/s_bom.h"

#include "v2uru_core/s_annotation_inputs.h"

#include "basic_core/v_prop_or_par_rec.h"
#include "basic_records/v_dynstring.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <cstring>

const char* v2uru_bom_description(const zor_node_rec* par_node)
{
    const auto* info = par_node != nullptr ? static_cast<const prop_or_par_info_rec*>(
                                                     dbm_get_info_from_node(par_node, glob_udot_or_uda_info_id))
                                           : nullptr;
    if (info == nullptr)
        return nullptr;
    Zor_object* stands_for = info->kind == prop_or_par_act_par
                                     ? (info->par != nullptr ? info->par->get_object() : nullptr)
                                     : info->object;
    if (stands_for == nullptr || stands_for->get_main_type() != &n_d23bs_string || !stands_for->is_without_creator())
        return nullptr;
    // Running an instance puts its argument into the definition's string:
    // the text it had when it became a parameter is the one kept with the
    // description.
    if (!info->saved_values.empty())
        if (const auto* kept = dynamic_cast<const Basic_dynstring*>(info->saved_values.front().get()))
            return kept->data;
    return v2uru_string_of(stands_for);
}

void v2uru_fill_bom_header(Zor_action* header, Zor_object* text_source)
{
    const Zor_action* source = text_source != nullptr ? text_source->get_is_created_by() : nullptr;
    if (header == nullptr || source == nullptr)
        return;
    constexpr std::size_t compared = 3;
    for (Zor_par* from = source->get_pars(); from != nullptr; from = from->get_next()) {
        const char* given = v2uru_bom_description(from->get_node());
        if (!from->is_objectpar() || from->get_object() == nullptr || given == nullptr)
            continue;
        // A later match overwrites an earlier one.
        for (Zor_par* to = header->get_pars(); to != nullptr; to = to->get_next()) {
            const char* wanted = v2uru_bom_description(to->get_node());
            if (wanted != nullptr && std::strncmp(given, wanted, compared) == 0)
                header->store_object_par(from->get_object(), to->get_node());
        }
    }
}

// The writer's answers by object type (fil_write_types.h).

#include "model_file/fil_write_types.h"

#include "file_io/fil_output.h"
#include "model_file/fil_state.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_value_copy.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"

namespace {
// Whether a type's property nodes are all plain single parameters, whose
// items can be written straight from the object without a parameter list.
bool plain_properties(const std::vector<zor_node_rec*>& nodes)
{
    for (zor_node_rec* node : nodes) {
        const Zor_par_node_spec* spec = dbm_par_spec(node);
        // A node whose parameter spec brings its own make_inst rules out the whole type, whatever
        // the node's kind: one such node among ten makes the answer false.
        if (spec != nullptr && spec->make_inst != nullptr)
            return false;
        switch (dbm_node_par_kind(node)) {
        case Dbm_par_kind::object:
        case Dbm_par_kind::any:
        case Dbm_par_kind::enumeration:
        case Dbm_par_kind::none:
            break;
        case Dbm_par_kind::value: {
            const Zor_value_node_spec* value = dbm_value_spec(node->down);
            // The value spec must have a make_inst here, because fil_fresh_property_value falls
            // back to it without a test.
            if (value == nullptr || value->make_inst == nullptr)
                return false;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

// A fresh value and one to fill, for a plain value property whose kind's
// copy is complete; none where either cannot be made.
std::unique_ptr<Fil_kept_value> kept_value(const Fil_property_step& step)
{
    // Without a complete copy `held` could not be brought back to the state of `fresh` between two
    // objects, so such a property goes without kept values.
    if (step.value == nullptr || !dbm_copy_is_complete(step.value))
        return nullptr;
    auto kept = std::make_unique<Fil_kept_value>();
    kept->fresh.reset(fil_fresh_property_value(step));
    kept->held.reset(fil_fresh_property_value(step));
    if (kept->fresh == nullptr || kept->held == nullptr)
        return nullptr;
    return kept;
}

// `keep_values`: the facts stay for a save (a writer's table).
void fill(Fil_type_facts& facts, const zor_node_rec* type, bool keep_values)
{
    facts.type = type;
    facts.objvals = cdl_get_objvals_of_object(type);
    const std::vector<zor_node_rec*>& nodes = dbm_property_nodes(type);
    // Settled before the loop because the steps depend on it: in a type that is not plain, even a
    // value property keeps a null `value`.
    facts.plain = plain_properties(nodes);
    facts.properties.clear();
    facts.object_properties.clear();
    for (zor_node_rec* node : nodes) {
        Fil_property_step step;
        step.node = node;
        step.kind = dbm_node_par_kind(node);
        if (facts.plain && step.kind == Dbm_par_kind::value) {
            step.value = dbm_value_spec(node->down);
            if (keep_values)
                step.kept = kept_value(step);
        }
        if (dbm_par_kind_holds_object(step.kind))
            facts.object_properties.push_back(node);
        // Moved because the step owns its kept values through a unique_ptr and cannot be copied;
        // `step` is spent after this.
        facts.properties.push_back(std::move(step));
    }
}

bool keeps_property_objects(const zor_node_rec* kind)
{
    return fil_kind_is(kind, "model") || fil_kind_is(kind, "uda") || fil_kind_is(kind, "udot");
}
}  // namespace

Zor_value* fil_fresh_property_value(const Fil_property_step& step)
{
    // The step must carry a spec, which fill sets only for value properties of a plain type. The
    // caller owns the value returned.
    const Zor_value_node_spec* spec = step.value;
    if (spec->make_inst_of_node != nullptr)
        return spec->make_inst_of_node(step.node->down);
    return spec->make_inst();
}

const Fil_type_facts& Fil_type_table::find(const zor_node_rec* type)
{
    // An unordered_map leaves its elements in place when it rehashes, so `last_` and references
    // already handed out survive the adding of further types.
    auto [entry, made] = facts_.try_emplace(type);
    if (made)
        fill(entry->second, type, true);
    last_ = &entry->second;
    return *last_;
}

bool Fil_type_table::kind_keeps_property_objects(const zor_node_rec* kind)
{
    // `kind_` starts out null, so a null kind would match it and get the initial false unasked;
    // the second test has a null kind worked out each time.
    if (kind != kind_ || kind == nullptr) {
        kind_ = kind;
        kind_answer_ = keeps_property_objects(kind);
    }
    return kind_answer_;
}

const Fil_type_facts& fil_type_facts_found(const zor_node_rec* type, std::optional<Fil_type_facts>& own)
{
    // emplace destroys what `own` held before, so a reference from an earlier call with the same
    // `own` ends here.
    fill(own.emplace(), type, false);
    return *own;
}

bool fil_kind_keeps_property_objects()
{
    const Fil_write_context& wc = fil_wc();
    return wc.types != nullptr ? wc.types->kind_keeps_property_objects(wc.kind) : keeps_property_objects(wc.kind);
}

// The balloons of an assembly drawing: symbol_balloon makes one from three
// texts at a part point, placed by a position balloon; symbol_balcopy makes
// a further balloon of the same item that shares its source's numbering
// and carries the source's optional attributes ("$_..." user attributes).

#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_core/s_symbol_commands.h"

#include "v2uru_core/o_position_objects.h"
#include "v2uru_core/o_symbol.h"
#include "v2uru_core/v2uru_classes_actions_symbol.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_values/v_balloon_records.h"
#include "v2uru_values/v_position_records.h"
#include "v2uru_values/v_symbol_rec.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "kex/kex_program.h"
#include "runtime/mes.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

// ---- the current balloon command ----------------------------------------------------------

namespace {

// The command and its result: the command counts only while its result
// still names it as its creator, so that a freed command is never handed
// out (freeing a command clears its result's creator; a freed result
// clears the entry, see v2uru_forget_balloon_result).
struct Current_balloon {
    // The two pointers are set and cleared as a pair; without a result there is nothing to verify
    // the action by.
    Zor_action* action = nullptr;
    Zor_object* result = nullptr;
};

Current_balloon& current_balloon()
{
    static Current_balloon c;
    return c;
}

}  // namespace

// The stored action is compared with the result's creator but not dereferenced, so the test also
// works after the command has been freed. A mismatch clears the entry for later calls as well.
Zor_action* v2uru_current_balloon_action()
{
    Current_balloon& c = current_balloon();
    if (c.result == nullptr || c.result->get_is_created_by() != c.action)
        c = {};
    return c.action;
}

// A null action, or one that has no result yet, leaves the entry empty, since an action could not
// be verified later without its result.
void v2uru_set_current_balloon_action(Zor_action* action)
{
    current_balloon() = {action, action != nullptr ? action->select_result() : nullptr};
    if (current_balloon().result == nullptr)
        current_balloon() = {};
}

// Has to be called when a result is freed, because v2uru_current_balloon_action dereferences the
// stored result.
void v2uru_forget_balloon_result(const Zor_object* result)
{
    if (current_balloon().result == result)
        current_balloon() = {};
}

namespace {

// ---- the source memo of copies --------------------------------------------------------------

std::map<const Zor_action*, Zor_object*>& source_memo()
{
    // Entries are keyed by the command's address and last from the PRE_ACTION of an edit to its
    // POST_ACTION. One left behind could be taken for that of a later command at the same address.
    static std::map<const Zor_action*, Zor_object*> memo;
    return memo;
}

Zor_object* remembered_source(const Zor_action* action)
{
    auto it = source_memo().find(action);
    return it != source_memo().end() ? it->second : nullptr;
}

// try_emplace keeps an existing entry, so repeated PRE_ACTION calls do not overwrite the source an
// edit began with. To replace it, the old entry must be erased first.
void remember_source(const Zor_action* action, Zor_object* source)
{
    source_memo().try_emplace(action, source);
}

// ---- optional attributes ----------------------------------------------------------------

bool is_optional_attribute(const char* name)
{
    // A name such as $_part counts as optional, while $_balloon_intern_part does not; 17 is the
    // length of that longer prefix.
    return name != nullptr && std::strncmp(name, "$_", 2) == 0 && std::strncmp(name, "$_balloon_intern_", 17) != 0;
}

// Returns copies of the entries, so that callers can set and delete attributes while they loop
// over the list.
std::vector<Dbm_attrib_entry> optional_attributes(const Zor_object* object)
{
    std::vector<Dbm_attrib_entry> out;
    if (object == nullptr)
        return out;
    // The callback has no captures, so the vector reaches it through the data pointer.
    object->traverse_user_attribs(
        [](const Dbm_attrib_entry& e, void* data) {
            if (is_optional_attribute(static_cast<const char*>(e.name))) {
                auto& list = *static_cast<std::vector<Dbm_attrib_entry>*>(data);
                list.emplace_back();
                list.back().name = static_cast<const char*>(e.name);
                list.back().text = static_cast<const char*>(e.text);
                list.back().referenced = e.referenced;
                list.back().type = e.type;
            }
        },
        &out);
    return out;
}

// Sets the attribute on the target with the loop check on; false when it
// would make a loop (then it is not set).
bool carry_attribute(Zor_object* target, const Dbm_attrib_entry& e, Zor_object* referenced)
{
    zor_boolean refused = false;
    target->set_user_attrib(static_cast<const char*>(e.name), referenced, refused, static_cast<const char*>(e.text), e.type, false, true);
    return !refused;
}

// The balloon's optional attributes follow its attribute source (si), which
// then becomes the balloon itself.
void carry_attributes_of_source(Zor_action* action, zor_node_rec* si_node)
{
    Zor_par* par = action->find_par(si_node);
    auto* si = par != nullptr ? dynamic_cast<V2uru_balloonattrib_rec*>(par->get_value()) : nullptr;
    Zor_object* result = action->select_result();
    if (si == nullptr)
        return;
    // A source not yet set becomes the balloon itself, which ends the method below: there is
    // nothing to copy.
    if (si->refobj == nullptr)
        si->refobj = result;
    if (result == nullptr || si->refobj == result)
        return;
    // An attribute whose reference depends on the balloon would close a loop. It is skipped
    // without a message, and the remaining ones are still carried.
    for (const Dbm_attrib_entry& e : optional_attributes(si->refobj))
        if (e.referenced == nullptr || !dbm_object_depends_on(e.referenced, result))
            carry_attribute(result, e, e.referenced);
    // Marks the copy as done: the next PRE_ACTION finds the balloon as its own source and does not
    // copy again.
    si->refobj = result;
}

// ---- the automatic position balloon ---------------------------------------------------------

void store_zero_position_balloon(Zor_action* action, zor_node_rec* posballoon)
{
    auto* p = dynamic_cast<V2uru_posball*>(d23bs_new_object(&n_v2uru_posball, action, 0, true, true));
    if (p == nullptr)
        return;
    Zor_key key;
    // The zero vector means no offset from the part point. It is written before the object is
    // closed and stored as the parameter.
    if (V2uru_posball_rec* r = p->access_val(key)) {
        r->v2uru_set_vector(0.0, 0.0, 0.0);
        p->update_val(key, false);
    }
    p->close(true, true);
    action->store_object_par(p, posballoon);
}

// In the dialog, an invisible balloon needs no position: it gets a
// position balloon at its part point.
void default_display(Zor_action* action, zor_node_rec* display, zor_node_rec* posballoon)
{
    Dbm_optional_found found;
    if (!dbm_optional_set_for_model(display, action->get_basket(), &found))
        return;
    const auto* d = dynamic_cast<const V2uru_balloondisp_rec*>(found.value);
    Zor_par* pb = action->find_par(posballoon);
    // A position that is already set is kept; the zero one only fills a gap.
    if (d != nullptr && d->form == V2uru_balloondisp_rec::invis && pb != nullptr && !pb->is_set())
        store_zero_position_balloon(action, posballoon);
}

// Acts on the display choice in the dialog. An invisible form gets a zero position if none is set.
// A visible form drops the position during the first execution, so that a zero one stored for the
// invisible form does not remain; an existing balloon keeps its position.
void display_post_action(Zor_par* par, Zor_action* action, const Dbm_reason* reason, zor_node_rec* posballoon)
{
    if (reason != &dbm_pre_or_post_for_dialog || !par->is_set() || action == nullptr)
        return;
    const auto* d = dynamic_cast<const V2uru_balloondisp_rec*>(par->get_value());
    Zor_par* pb = action->find_par(posballoon);
    if (d == nullptr || pb == nullptr)
        return;
    if (d->form != V2uru_balloondisp_rec::invis) {
        if (pb->is_set() && action->first_exec_on())
            pb->unset();
    } else if (!pb->is_set()) {
        store_zero_position_balloon(action, posballoon);
    }
}

// Shared by both balloon commands. The default position is a matter of the dialog, whereas the
// attributes are carried over whatever the reason.
void pre_action(Zor_action* action, const Dbm_reason* reason, zor_node_rec* display, zor_node_rec* posballoon,
                zor_node_rec* si)
{
    if (reason == &dbm_pre_or_post_for_dialog)
        default_display(action, display, posballoon);
    carry_attributes_of_source(action, si);
}

// The numbering objects of a balloon: those of its command, or for a
// balloon without one new strings with its texts.
struct Numbering {
    Zor_object* position = nullptr;
    Zor_object* quantity = nullptr;
};

bool made_by_balloon_command(const Zor_object* o)
{
    return v2uru_made_by(o, &n_v2uru_symbol_balloon) || v2uru_made_by(o, &n_v2uru_symbol_balcopy);
}

// With make_new false no strings are created; the comparison with a previous source uses this, as
// it needs only objects that exist already. Both members stay null for a source that is neither
// kind of balloon.
Numbering numbering_of(Zor_object* source, Zor_action* action, bool make_new)
{
    Numbering n;
    if (source == nullptr)
        return n;
    if (made_by_balloon_command(source) && !source->is_effect()) {
        // The copy receives the very objects the source's command uses, which is how both share
        // one numbering. The two commands have different parameter nodes, hence the choice by
        // creator.
        Zor_action* creator = source->get_is_created_by();
        const bool copy = v2uru_made_by(source, &n_v2uru_symbol_balcopy);
        n.position = creator->select_obj_par(copy ? &n_v2uru_symbol_balcopy_pos_number
                                                  : &n_v2uru_symbol_balloon_pos_number);
        n.quantity = creator->select_obj_par(copy ? &n_v2uru_symbol_balcopy_numberof
                                                  : &n_v2uru_symbol_balloon_numberof);
    } else if (make_new && (source->is_without_creator() || source->is_effect())) {
        // There are no command parameters to share here, so the texts in the symbol's record are
        // put into new strings made for the copying command.
        const auto* r = v2uru_record_of<V2uru_symbol_rec>(source);
        if (r != nullptr) {
            n.position = d23bs_create_object_with_string(&n_d23bs_string, action, 0, r->position_text, false, true,
                                                         true);
            n.quantity = d23bs_create_object_with_string(&n_d23bs_string, action, 0, r->quantity_text, false, true,
                                                         true);
        }
    }
    return n;
}

bool is_par_given(Zor_action* action, zor_node_rec* node)
{
    Zor_par* p = action->find_par(node);
    return p != nullptr && p->is_given();
}

}  // namespace

// Brings numbers and optional attributes from the source to the copy. Numbers are taken on the
// first execution or after a change of source, attributes on the first execution, or later if the
// source was given. False is returned only when an attribute would make a loop; the numbers and
// the other attributes are taken even then. The action must not be null.
bool v2uru_balcopy_take_numbers_from(Zor_action* action, Zor_object* source, bool given)
{
    bool ok = true;
    bool changed = false;
    const bool first = action->first_exec_on();
    Zor_object* previous = remembered_source(action);
    // A change can be noticed only against a remembered source, which the PRE_ACTION of an edit
    // stores. During the first execution the source may be picked again freely.
    if (!first && previous != nullptr && previous != source) {
        source_memo().erase(action);
        remember_source(action, source);
        mes_report_error(dbm_find_application("v2uru"), 20, 2,
                         "If this parameter is edited to another object\nthen all optional attributes will be lost");
        changed = true;
    }
    Numbering fresh;
    // In other runs fresh stays empty; otherwise each execution could create another pair of
    // strings for a source without a command.
    if (first || changed)
        fresh = numbering_of(source, action, true);
    if (first) {
        // A number the user gave has priority over the source's.
        if (!is_par_given(action, &n_v2uru_symbol_balcopy_pos_number) && fresh.position != nullptr)
            action->store_object_par(fresh.position, &n_v2uru_symbol_balcopy_pos_number);
        if (!is_par_given(action, &n_v2uru_symbol_balcopy_numberof) && fresh.quantity != nullptr)
            action->store_object_par(fresh.quantity, &n_v2uru_symbol_balcopy_numberof);
    }
    // After a change, a number is replaced only while it is still the previous source's own
    // object. If the copy used the position of A and now refers to B, it gets B's position, but a
    // position from elsewhere stays.
    if (changed && made_by_balloon_command(previous)) {
        const Numbering old = numbering_of(previous, action, false);
        if (!is_par_given(action, &n_v2uru_symbol_balcopy_pos_number) && fresh.position != nullptr &&
            action->select_obj_par(&n_v2uru_symbol_balcopy_pos_number) == old.position)
            action->store_object_par(fresh.position, &n_v2uru_symbol_balcopy_pos_number);
        if (!is_par_given(action, &n_v2uru_symbol_balcopy_numberof) && fresh.quantity != nullptr &&
            action->select_obj_par(&n_v2uru_symbol_balcopy_numberof) == old.quantity)
            action->store_object_par(fresh.quantity, &n_v2uru_symbol_balcopy_numberof);
    }
    Zor_object* result = action->select_result();
    if ((first || given) && result != nullptr && source != nullptr) {
        // After a change the optional attributes all go. Otherwise just those that refer to the
        // source are removed, being inherited from it, and are renewed below; attributes with
        // other references stay.
        for (const Dbm_attrib_entry& e : optional_attributes(result))
            if (changed || e.referenced == source)
                result->delete_user_attrib(static_cast<const char*>(e.name));
        bool loop = false;
        for (const Dbm_attrib_entry& e : optional_attributes(source)) {
            const Dbm_attrib_entry* mine = nullptr;
            // Read anew for each attribute, because the previous round may have added one. The
            // pointer mine refers into this list and is valid only within the round.
            const std::vector<Dbm_attrib_entry> own = optional_attributes(result);
            for (const Dbm_attrib_entry& o : own)
                if (std::strcmp(static_cast<const char*>(o.name), static_cast<const char*>(e.name)) == 0)
                    mine = &o;
            // An attribute of the same name that refers to something else is the copy's own and is
            // not overwritten.
            if (mine != nullptr && mine->referenced != source && !changed)
                continue;
            // An attribute without a reference is given the source as its reference. That marks it
            // as inherited, so the next run can recognise and renew it.
            Zor_object* referenced = e.referenced != nullptr ? e.referenced : source;
            // A refused attribute does not end the loop over the others; the error is reported
            // once, after the last one.
            if (dbm_object_depends_on(referenced, result) || !carry_attribute(result, e, referenced))
                loop = true;
        }
        if (loop) {
            mes_report_error(nullptr, 12, 2, "The selected object would make a loop");
            ok = false;
        }
    }
    return ok;
}

// ---- symbol_balloon -------------------------------------------------------------------------

void V2uru_symbol_balloon::PRE_ACTION(const Dbm_reason* reason)
{
    pre_action(this, reason, &n_v2uru_symbol_balloon_display, &n_v2uru_symbol_balloon_posballoon,
               &n_v2uru_symbol_balloon_si);
    // With this flag bit set, the current balloon command stays the one it was.
    if ((flags() & 0x10000u) == 0)
        v2uru_set_current_balloon_action(this);
}

void V2uru_symbol_balloon_display::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    display_post_action(this, action, reason, &n_v2uru_symbol_balloon_posballoon);
}

namespace {

// The position balloon places the balloon from its part point.
void place(V2uru_symbol_rec& r, Zor_object* part_point, Zor_object* posballoon, zor_boolean& ok)
{
    // When an input is missing or does not evaluate, neither the record nor ok is changed, so the
    // balloon keeps its last position.
    if (!v2uru_evaluates(part_point) || !v2uru_evaluates(posballoon))
        return;
    const auto* pb = v2uru_record_of<V2uru_posball_rec>(posballoon);
    if (pb == nullptr)
        return;
    r.world = v2uru_world_of(part_point);
    bool placed = true;
    r.place_balloon(v2uru_point_of(part_point), pb->vector.x, pb->vector.y, pb->vector.z,
                    posballoon->get_is_created_by(), placed);
    // Joined with the earlier state, so that a successful placement cannot hide texts that failed
    // before.
    ok = ok && placed;
}

const V2uru_balloondisp_rec* display_of(Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    // Null when the parameter has no such value; the callers then leave the display in the
    // symbol's record as it is.
    return dynamic_cast<const V2uru_balloondisp_rec*>(action->select_value_par(node, found));
}

}  // namespace

void V2uru_symbol_balloon::EXECUTE(zor_boolean& ok)
{
    Zor_object* pos = select_obj_par(&n_v2uru_symbol_balloon_pos_number);
    Zor_object* id = select_obj_par(&n_v2uru_symbol_balloon_id_number);
    Zor_object* count = select_obj_par(&n_v2uru_symbol_balloon_numberof);
    Zor_object* part_point = select_obj_par(&n_v2uru_symbol_balloon_part_point);
    Zor_object* posballoon = select_obj_par(&n_v2uru_symbol_balloon_posballoon);
    // A part point that is not set is no error: the check is left out and place does nothing.
    if (part_point != nullptr)
        v2uru_check_input(part_point, ok);
    auto* result = dynamic_cast<V2uru_symbol*>(select_result());
    if (!ok || result == nullptr) {
        ok = false;
        return;
    }
    Zor_key key;
    // Opened only after the early return, so no access is left open there. From here on the method
    // runs through to update_geo, even when a text fails.
    V2uru_symbol_rec& r = *result->access_geo(key);
    // The three texts are taken together or not at all: if one does not evaluate, the record keeps
    // its former ones and the command fails, though the placement is still tried.
    ok = v2uru_evaluates(pos) && v2uru_evaluates(id) && v2uru_evaluates(count);
    if (ok) {
        r.kind = symbol_rec::kind_balloon;
        if (const V2uru_balloondisp_rec* d = display_of(this, &n_v2uru_symbol_balloon_display))
            r.display = *d;
        r.position_text = v2uru_string_of(pos);
        r.identification_text = v2uru_string_of(id);
        r.quantity_text = v2uru_string_of(count);
    }
    place(r, part_point, posballoon, ok);
    result->update_geo(key, false);
}

// ---- symbol_balcopy ---------------------------------------------------------------------------

void V2uru_symbol_balcopy::PRE_ACTION(const Dbm_reason* reason)
{
    pre_action(this, reason, &n_v2uru_symbol_balcopy_display, &n_v2uru_symbol_balcopy_posballoon,
               &n_v2uru_symbol_balcopy_si);
    if (reason != &dbm_pre_or_post_for_file) {
        Zor_par* from = find_par(&n_v2uru_symbol_balcopy_from);
        Zor_object* source = from != nullptr ? from->get_object() : nullptr;
        // On the first execution the numbers and attributes come over at once. In an edit the
        // source is only remembered, so that EXECUTE can tell whether it was exchanged.
        if (first_exec_on()) {
            // While a user kex is active this step is left to EXECUTE, which then does it itself.
            if (from != nullptr && from->is_set() && !kex_user_kex_active())
                (void)v2uru_balcopy_take_numbers_from(this, source, from->is_given());
        } else if (source != nullptr) {
            remember_source(this, source);
        }
    }
    if ((flags() & 0x10000u) == 0)
        v2uru_set_current_balloon_action(this);
}

void V2uru_symbol_balcopy::POST_ACTION(const Dbm_reason*)
{
    // Ends the memory begun by PRE_ACTION; the first execution stores none, so it has nothing to
    // erase.
    if (!first_exec_on())
        source_memo().erase(this);
}

void V2uru_symbol_balcopy_display::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    display_post_action(this, action, reason, &n_v2uru_symbol_balcopy_posballoon);
}

// A symbol without a creator, or one that is an effect, is judged by the kind in its record, other
// objects by the command that made them. A wrong pick is reported and unset, so it does not remain
// as the source.
void V2uru_symbol_balcopy_from::CHECK_PAR(Zor_action*, const Dbm_reason*, zor_boolean& ok)
{
    Zor_object* picked = get_object();
    bool balloon = false;
    if (picked != nullptr) {
        if (picked->is_without_creator() || picked->is_effect()) {
            const auto* r = v2uru_record_of<V2uru_symbol_rec>(picked);
            balloon = r != nullptr && r->kind == symbol_rec::kind_balloon;
        } else {
            balloon = made_by_balloon_command(picked);
        }
    }
    if (!balloon) {
        mes_report_error(dbm_find_application("v2uru"), 12, 2, "No symbol balloon selected");
        unset();
    }
    ok = balloon;
}

void V2uru_symbol_balcopy_from::POST_ACTION(Zor_action* action, const Dbm_reason*)
{
    // Picking the source fills the numbers straight away on the first execution; a source
    // exchanged in an edit is dealt with by EXECUTE.
    if (action != nullptr && is_set() && action->first_exec_on() && !kex_user_kex_active())
        (void)v2uru_balcopy_take_numbers_from(action, get_object(), is_given());
}

void V2uru_symbol_balcopy::EXECUTE(zor_boolean& ok)
{
    Zor_object* pos = select_obj_par(&n_v2uru_symbol_balcopy_pos_number);
    Zor_object* count = select_obj_par(&n_v2uru_symbol_balcopy_numberof);
    Zor_par* from_par = find_par(&n_v2uru_symbol_balcopy_from);
    Zor_object* from = from_par != nullptr ? from_par->get_object() : nullptr;
    const bool from_given = from_par != nullptr && from_par->is_given();
    Zor_object* part_point = select_obj_par(&n_v2uru_symbol_balcopy_part_point);
    Zor_object* posballoon = select_obj_par(&n_v2uru_symbol_balcopy_posballoon);
    if (from != nullptr)
        v2uru_check_input(from, ok);
    if (part_point != nullptr)
        v2uru_check_input(part_point, ok);
    auto* result = dynamic_cast<V2uru_symbol*>(select_result());
    if (!ok || result == nullptr) {
        ok = false;
        return;
    }
    Zor_key key;
    // The inputs have been checked by now, and the access opened here is closed by update_geo at
    // the end, also after a failure.
    V2uru_symbol_rec& r = *result->access_geo(key);
    ok = v2uru_evaluates(count) && v2uru_evaluates(pos);
    if (ok) {
        r.kind = symbol_rec::kind_balloon;
        if (const V2uru_balloondisp_rec* d = display_of(this, &n_v2uru_symbol_balcopy_display))
            r.display = *d;
        r.position_text = v2uru_string_of(pos);
        r.quantity_text = v2uru_string_of(count);
        // The copy has no identification parameter of its own: the text is read from the source at
        // each execution. If the source does not evaluate, the last text stays.
        if (v2uru_evaluates(from))
            if (const auto* source = v2uru_record_of<V2uru_symbol_rec>(from))
                r.identification_text = static_cast<const char*>(source->identification_text);
    }
    if (v2uru_evaluates(part_point) && v2uru_evaluates(posballoon)) {
        place(r, part_point, posballoon, ok);
        // Later executions renew the attributes from a source that was given. The first one can
        // rely on PRE_ACTION or on the pick of the source, except while a user kex is active, when
        // both leave the work to this call.
        if ((!first_exec_on() && (flags() & 0x10000u) == 0 && from_given) || kex_user_kex_active()) {
            if (v2uru_balcopy_take_numbers_from(this, from, from_given)) {
                // The call may have exchanged the number parameters for those of a new source, so
                // the texts stored above are read again.
                r.position_text = v2uru_string_of(select_obj_par(&n_v2uru_symbol_balcopy_pos_number));
                r.quantity_text = v2uru_string_of(select_obj_par(&n_v2uru_symbol_balcopy_numberof));
            } else {
                // A loop among the attributes fails the command, but the geometry is still closed
                // below.
                ok = false;
            }
        }
    }
    result->update_geo(key, false);
}

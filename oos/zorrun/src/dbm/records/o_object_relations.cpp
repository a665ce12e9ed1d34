// User attributes, forced relations, moving objects between baskets and
// changing their identity.

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_journal.h"
#include "services/dbm_messages.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Maintains what ties an object to others: named user attributes, father and son relations forced
// through such attributes, the basket it lives in, and the id and number that identify it.
// Attribute calls get their manager from attribute_manager(), which depends on the current basket,
// so set_basket takes the attributes off before the switch and puts them back after it. A forced
// relation is a pair of attributes, one on each object, named after the partner's unique number.
// change_id, set_unique_number and detach_effect share one pattern: take the object out of its
// basket, change it, and append it again if it was there before.
Zor_attribute_manager* Zor_object::attribute_manager() const
{
    // A model object keeps its attributes in its own user record.
    if (basket_ == dbm_global_basket() && get_user_rec() != nullptr)
        return get_user_rec()->attribute_manager();
    return basket_ != nullptr ? basket_->attribute_manager() : nullptr;
}

// The family check runs before anything is written and alone sets refused, so a refused call
// leaves an earlier entry of that name as it was. With a null referenced object the check is
// skipped and the attribute carries only text.
void Zor_object::set_user_attrib(const char* name, Zor_object* referenced, zor_boolean& refused,
                                 const char* text, int16_t type, zor_boolean uneval_flag,
                                 zor_boolean check_family)
{
    refused = false;
    if (check_family && referenced != nullptr && referenced->is_in_family_of(this)) {
        refused = true;
        return;
    }
    Zor_attribute_manager* attribs = attribute_manager();
    if (attribs == nullptr)
        return;
    // Graphics are rebuilt and the referenced object is evaluated only when this object is past
    // its first evaluation and not just loaded. Otherwise the attribute is stored and announced
    // without either step.
    bool settled = !first_eval_on() && !get_flag(flag_just_loaded);
    bool unevaluated = uneval_flag && settled;
    if (unevaluated)
        dbm_uneval_family_graphics(this, nullptr);
    if (referenced != nullptr && settled) {
        Dbm_quiet_messages quiet;
        referenced->eval();
    }
    // The manager drops the relation of a value it overwrites, so add_relation has to come after
    // this call. In the other order, setting the same object again could remove the link just
    // made.
    attribs->set(this, name, referenced, text, type);
    if (unevaluated)
        dbm_reeval_family_graphics(this, nullptr);
    attribs->notify_change(this);
    if (referenced != nullptr)
        referenced->add_relation(this, false);
}

// Returns true only if an entry of that name was there, and announces a change only then. The
// family's graphics are taken down before the removal and rebuilt after it, whether or not an
// entry was found.
zor_boolean Zor_object::delete_user_attrib(const char* name, zor_boolean uneval_flag)
{
    Zor_attribute_manager* attribs = attribute_manager();
    if (attribs == nullptr || !get_flag(flag_user_attrib))
        return false;
    bool unevaluated = uneval_flag && !first_eval_on();
    if (unevaluated)
        dbm_uneval_family_graphics(this, nullptr);
    zor_boolean removed = attribs->remove(this, name);
    if (unevaluated)
        dbm_reeval_family_graphics(this, nullptr);
    if (removed)
        attribs->notify_change(this);
    return removed;
}

// The change is announced once for the whole set, not once per name.
void Zor_object::remove_user_attribs(zor_boolean uneval_flag)
{
    Zor_attribute_manager* attribs = attribute_manager();
    if (attribs == nullptr || !get_flag(flag_user_attrib))
        return;
    bool unevaluated = uneval_flag && !first_eval_on();
    if (unevaluated)
        dbm_uneval_family_graphics(this, nullptr);
    attribs->remove_all(this);
    if (unevaluated)
        dbm_reeval_family_graphics(this, nullptr);
    attribs->notify_change(this);
}

// The returned text belongs to the stored entry, so copy it before changing or deleting the
// attribute. Null means there is no manager or no such entry.
const char* Zor_object::get_user_attrib(const char* name) const
{
    Zor_attribute_manager* attribs = attribute_manager();
    const Dbm_attrib_entry* e = attribs != nullptr ? attribs->find(this, name) : nullptr;
    return e != nullptr ? e->text.content() : nullptr;
}

// Null can mean a missing attribute as well as one that holds only text; get_user_attrib tells the
// two apart.
Zor_object* Zor_object::find_user_attrib_by_name(const char* name) const
{
    Zor_attribute_manager* attribs = attribute_manager();
    return attribs != nullptr ? attribs->find_referenced(this, name) : nullptr;
}

void Zor_object::traverse_user_attribs(void (*function)(const Dbm_attrib_entry& entry, void* data),
                                       void* data) const
{
    Zor_attribute_manager* attribs = attribute_manager();
    const std::vector<Dbm_attrib_entry>* entries = attribs != nullptr ? attribs->entries(this) : nullptr;
    if (entries == nullptr)
        return;
    // The walk runs over a copy, so the callback may set or delete attributes of this object
    // without invalidating the loop. It still sees the entries as they were at the start.
    std::vector<Dbm_attrib_entry> copy = *entries;
    for (const Dbm_attrib_entry& e : copy)
        function(e, data);
}

// ---- forced relations -----------------------------------------------------------------

namespace {
const char* const father_text = "\"$_dbm_father_attrib\"";

// The name is stored on the son but holds the father's number, so a son can have one such
// attribute per father. If the number expands to 1, 2, 3 and counter 4, the name is
// "$_dbm_son_attrib_1_2_3_4".
std::string son_name(const Zor_object* father)
{
    return "$_dbm_son_attrib" + dbm_expanded_number_text(father->get_unique_nr());
}

std::string father_name(const Zor_object* son)
{
    return "$_dbm_father_attrib" + dbm_expanded_number_text(son->get_unique_nr());
}
}  // namespace

// This half of the pair references the father, so set_user_attrib checks it for loops and enters
// the son in the father's relations.
zor_boolean Zor_object::set_son_attrib(Zor_object* father, zor_boolean create)
{
    std::string name = son_name(father);
    if (!create) {
        delete_user_attrib(name.c_str());
        return true;
    }
    zor_boolean refused = false;
    set_user_attrib(name.c_str(), father, refused, father_text, dbm_attrib_string, false, true);
    // A refused set wrote nothing, so this can only drop an entry left by an earlier call.
    if (refused)
        delete_user_attrib(name.c_str());
    return !refused;
}

// The father's half passes no referenced object. It marks the father by name and text and adds no
// relation, which would otherwise point back from father to son.
zor_boolean dbm_set_father_attrib(Zor_object* son, Zor_object* father, zor_boolean create)
{
    std::string name = father_name(son);
    if (!create) {
        father->delete_user_attrib(name.c_str());
        return true;
    }
    zor_boolean refused = false;
    father->set_user_attrib(name.c_str(), nullptr, refused, father_text, dbm_attrib_string, false, true);
    if (refused)
        father->delete_user_attrib(name.c_str());
    return !refused;
}

zor_boolean dbm_remove_relation(Zor_object* father, Zor_object* son)
{
    if (father == nullptr || son == nullptr)
        return false;
    // Both deletions are stored first and combined later, so a missing son half does not keep the
    // father half from being removed. The result is true only if both halves existed.
    bool son_removed = son->delete_user_attrib(son_name(father).c_str());
    bool father_removed = father->delete_user_attrib(father_name(son).c_str());
    for (auto it = father->get_relations().rbegin(); it != father->get_relations().rend(); ++it)
        mes_printf("dbm_remove_relation: %s\n", dbm_object_name(*it));
    return son_removed && father_removed;
}

zor_boolean dbm_force_relation(Zor_object* father, Zor_object* son, zor_boolean report)
{
    if (father == nullptr || son == nullptr) {
        mes_printf("ERROR: wrong call of function dbm_force_relation.\n");
        return false;
    }
    Zor_action* creator = son->get_is_created_by();
    // Two tests, each applied only once its object is past the first run: the son's creator must
    // accept the father as a parameter, and the father must not already belong to the son's
    // family.
    bool loop = (creator != nullptr && !creator->first_exec_on() &&
                 !dbm_par_allowed_for_action(creator, father, nullptr)) ||
                (!son->first_eval_on() && father->is_in_family_of(son));
    if (loop) {
        if (report)
            dbm_report(12, dbm_class_warning, "The selected object would make a loop");
        return false;
    }
    // Here the son's number is looked up on the father. A hit means the father is already forced
    // as a son of this son, and the relation cannot run both ways.
    if (father->get_user_attrib(son_name(son).c_str()) != nullptr)
        return false;
    dbm_remove_relation(father, son);
    // Both halves are attempted before the results are combined, so a failure of the first does
    // not skip the second.
    bool father_set = dbm_set_father_attrib(son, father, true);
    bool son_set = son->set_son_attrib(father, true);
    return father_set && son_set;
}

void dbm_mark_active_layer()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    // A basket that is its own model is the model itself and gets no mark; for others the owner
    // must be a layer.
    if (active == nullptr || active->get_model() == active)
        return;
    Zor_object* layer = active->get_owner();
    if (layer == nullptr || !layer->is_layer())
        return;
    zor_boolean refused = false;
    layer->set_user_attrib("$$act_bas$$", nullptr, refused, " ", dbm_attrib_string, false, true);
}

void dbm_unmark_active_layer()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    if (active == nullptr)
        return;
    Zor_basket_rec* model = active->get_model();
    // The whole model is searched, not just the active basket's owner, so marks left on other
    // layers go too.
    model->traverse_by_type(nullptr, nullptr, true, false, true, true, [](Zor_object* o, void*) {
        if (o->is_layer())
            o->delete_user_attrib("$$act_bas$$");
    }, nullptr);
}

// The signature matches the callback of traverse_user_attribs, with the receiving object passed as
// data. Entries whose reference would make a loop are refused and not copied.
void dbm_copy_attrib_entry(const Dbm_attrib_entry& entry, void* target_object)
{
    auto* target = static_cast<Zor_object*>(target_object);
    zor_boolean refused = false;
    target->set_user_attrib(entry.name.content(), entry.referenced, refused, entry.text.content(),
                            entry.type, false, true);
}

// ---- tooltips ---------------------------------------------------------------------------

void Zor_object::set_tooltip(const char* text)
{
    // Null or empty text deletes the tooltip, so an empty one is never stored here.
    if (text == nullptr || *text == 0) {
        delete_user_attrib("$_zor_tooltip_attrib");
        return;
    }
    std::string quoted = std::string("\"") + text + "\"";
    zor_boolean refused = false;
    set_user_attrib("$_zor_tooltip_attrib", nullptr, refused, quoted.c_str(), dbm_attrib_string, false, false);
}

// The caller owns the returned array and must release it with delete[]. Null is returned when
// there is no text to give.
char* Zor_object::get_tooltip(zor_boolean with_default) const
{
    std::string text;
    const char* stored = get_user_attrib("$_zor_tooltip_attrib");
    if (stored != nullptr && std::strlen(stored) >= 2) {
        // Strips the quotes that set_tooltip put around the text: a stored "abc" has 5 characters
        // with its quotes, so 3 are taken from position 1.
        text.assign(stored + 1, std::strlen(stored) - 2);
    } else if (with_default) {
        text = dbm_node_name(get_main_type());
        if (const char* name = get_name())
            text += std::string(" ") + name;
    }
    if (text.empty())
        return nullptr;
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// ---- baskets and identity ------------------------------------------------------------------

void Zor_object::set_basket(Zor_basket_rec* basket)
{
    if (basket == nullptr) {
        dbm_report(14, dbm_class_error, "An object cannot exist without 'basket'");
        return;
    }
    if (basket == basket_)
        return;
    if (basket->get_model() != get_model()) {
        dbm_report(23, dbm_class_error, "An object cannot be moved from one model to another");
        return;
    }
    bool signals = dbm_node_has_attribute(get_main_type(), att_object_state_change);
    if (signals)
        STATE_CHANGE(layer_change_pre_signal);
    std::string name;
    bool named = get_flag(flag_name);
    if (named) {
        // The name is copied before it is cleared, then set again once the object belongs to the
        // new basket.
        name = get_name();
        set_name(nullptr, false);
    }
    // The entries are copied because remove_user_attribs empties the table they live in. It must
    // run while basket_ is still the old one, or the wrong manager would be asked.
    std::vector<Dbm_attrib_entry> kept;
    if (get_flag(flag_user_attrib)) {
        if (const std::vector<Dbm_attrib_entry>* entries = attribute_manager()->entries(this))
            kept = *entries;
        remove_user_attribs(false);
    }
    // remove must reach the old basket and append the new one, so they stand on either side of the
    // assignment. An object that was not entered only changes its basket_.
    bool entered = !first_eval_on() && get_flag(flag_in_basket);
    if (entered)
        basket_->remove(this);
    basket_ = basket;
    dbm_note_nesting_change();
    if (entered)
        basket->append(this);
    if (named)
        set_name(name.c_str(), false);
    // Attributes that would now make a loop are dropped.
    for (const Dbm_attrib_entry& e : kept) {
        zor_boolean refused = false;
        set_user_attrib(e.name.content(), e.referenced, refused, e.text.content(), e.type, false, true);
    }
    // The creator follows its effect into the new basket. One past its first execution is also
    // taken out of the old basket, which must happen before set_basket replaces the pointer used
    // for that.
    if (Zor_action* creator = get_is_created_by(); creator != nullptr && creator->get_basket() != basket) {
        if (creator->first_exec_on()) {
            creator->set_basket(basket);
        } else {
            creator->remove_from_basket();
            creator->set_basket(basket);
            basket->append(creator);
        }
    }
    if (signals)
        STATE_CHANGE(layer_change_post_signal);
}

// The new key is built first and belongs to this method until put_id takes it, so the other paths
// free it. An id equal to the present one counts as success and changes nothing.
zor_boolean Zor_object::change_id(int16_t semantic_nr, uint16_t count, Zor_object* const* objects)
{
    if (!is_effect()) {
        dbm_severe("program error: Zor_object::change_id() - can't change id, if it's no effect\n");
        return false;
    }
    Zor_id* key = dbm_make_effect_id(get_is_created_by(), semantic_nr, count, objects);
    if (get_id() != nullptr && key->equals(*get_id())) {
        dbm_free_id(key);
        return true;
    }
    if (basket_ != nullptr && basket_->find_other_object_with_id(key, this) != nullptr) {
        dbm_severe("program error: Zor_object::change_id() - effect with id already exists");
        dbm_free_id(key);
        return false;
    }
    const bool entered = get_flag(flag_in_basket) && remove_from_basket();
    // With equal counts the present id is overwritten in place, so pointers to it stay valid. A
    // different count needs another reference array, so the whole id is replaced.
    if (Zor_id* own = get_id(); own != nullptr && own->count == key->count) {
        own->semantic_nr = key->semantic_nr;
        own->owner_nr = key->owner_nr;
        own->set_owner_name(key->owner_name);
        for (uint16_t i = 0; i < key->count; ++i)
            own->refs()[i] = key->refs()[i];
        dbm_free_id(key);
    } else {
        dbm_free_id(get_id());
        put_id(key);
    }
    get_is_created_by()->effect_id_changed(this);
    if (entered)
        basket_->append(this);
    return true;
}

void Zor_object::set_id(Zor_id* id)
{
    put_id(id);
    if (get_is_created_by() != nullptr)
        get_is_created_by()->effect_id_changed(this);
}

zor_boolean Zor_object::remove_from_basket()
{
    if (basket_ == nullptr) {
        dbm_severe("Object has no basket, cannot remove!");
        return false;
    }
    basket_->remove(this);
    return true;
}

// The basket must not hold the object while its number changes, so it is removed under the old
// number and appended under the new one.
void Zor_object::set_unique_number(uint32_t unique_nr)
{
    const bool entered = get_flag(flag_in_basket) && remove_from_basket();
    unique_nr_ = unique_nr;
    if (entered)
        basket_->append(this);
}

// With release_id false the id is only unhooked, and whoever holds the pointer must free it. The
// creator is told first, since put_creator(nullptr) ends access to it.
void Zor_object::detach_effect(zor_boolean release_id)
{
    dbm_drop_pending_action(this);
    const bool entered = get_flag(flag_in_basket) && remove_from_basket();
    if (get_is_created_by() != nullptr)
        get_is_created_by()->remove_effect(this);
    put_creator(nullptr);
    dbm_note_graph_change();
    if (release_id)
        dbm_free_id(get_id());
    put_id(nullptr);
    if (entered)
        basket_->append(this);
}

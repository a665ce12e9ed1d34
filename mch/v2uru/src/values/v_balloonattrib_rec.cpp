/*
 * Ties a balloon record to the user attributes of a referenced object. The record holds the
 * reference and a flag, not the attributes: writing the script list walks the object's attributes,
 * and reading a list sets them on that object. The reference must therefore be set, through the
 * refobj attribute or from the model file, before a list with entries is read. The model file
 * carries the reference alone.
 */
#include "v2uru_values/v_balloon_records.h"

#include "s_record_io.h"

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_hooks.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_object.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "runtime/mes.h"
#include "runtime/zor_version.h"

#include <string>

BASIC_DEFINE_POOL(V2uru_balloonattrib_rec, "balloonattrib_rec")

V2uru_balloonattrib_rec::V2uru_balloonattrib_rec() = default;
V2uru_balloonattrib_rec::~V2uru_balloonattrib_rec() = default;

// Copies the pointer, not the object, so both records then work on the attributes of the same
// object.
V2uru_balloonattrib_rec& V2uru_balloonattrib_rec::operator=(const V2uru_balloonattrib_rec&) = default;

BASIC_MEMBER_COPY(V2uru_balloonattrib_rec)

V2URU_NODE_OF(V2uru_balloonattrib_rec, v2uru_node_index::balloonattrib_rec)

// The same object, not equal contents.
D2CON_COMPARISON(V2uru_balloonattrib_rec, refobj == o.refobj && special == o.special)

zor_boolean V2uru_balloonattrib_rec::handle_node_event(zor_node_rec*, void*)
{
    return false;
}

void V2uru_balloonattrib_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    // The function gets the address of the member, so it can exchange the reference as well as
    // read it.
    if (refobj != nullptr)
        function(&refobj, data);
}

zor_boolean V2uru_balloonattrib_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    return v2uru_put_optional_reference(basic_out(output), refobj);
}

zor_boolean V2uru_balloonattrib_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    // The flag is the script's own: it is not stored.
    special = false;
    V2uru_payload in(input);
    in.optional_reference(&refobj);
    return in.ok();
}

namespace {
void attribute_to_list(const Dbm_attrib_entry& entry, void* data)
{
    auto* list = static_cast<Kex_symbol_rec*>(data);
    Kex_symbol_rec value;
    // An attribute that refers to an object is listed as that object, every other one as its text.
    if (entry.referenced != nullptr) {
        kex_return_object(&value, &kex_zor_object_type, entry.referenced);
    } else {
        // The stored text without its enclosing quotes.
        const int n = entry.text.strlen();
        // A stored text of "M8" with its quotes has length 4, so two characters from the second
        // one on are returned. Below length 2 there are no quotes to remove and n - 2 would be
        // negative, so the result is an empty string.
        kex_return_string(&value, n < 2 ? std::string().c_str() : std::string(entry.text.content() + 1, n - 2).c_str());
    }
    v2uru_store_pair(list, entry.name, value);
}

bool is_string_object(Zor_object* object)
{
    // The type is looked up by name on each call; if the node is not found, no object counts as a
    // string object.
    zor_node_rec* blstring = nod_find_node_by_name("blstring", 1);
    return blstring != nullptr && object->is_of_type(blstring);
}

// One pair (name, text) or (name, object) set as a user attribute of the
// object.
bool set_attribute(Zor_object* object, Kex_symbol_rec* element)
{
    V2uru_list pair(element);
    const char* name = nullptr;
    if (!pair.is_list || pair.size() != 2 || !kex_read_string(pair.items[0], &name))
        return false;
    zor_boolean refused = false;
    const char* text = nullptr;
    if (kex_read_string(pair.items[1], &text)) {
        // Attribute texts are stored in quotes, which attribute_to_list removes again: M8 from the
        // script becomes "M8" here.
        const std::string quoted = std::string("\"") + text + "\"";
        object->set_user_attrib(name, nullptr, refused, quoted.c_str(), dbm_attrib_string, true, true);
        return true;
    }
    Zor_object* source = nullptr;
    if (!kex_read_object(pair.items[1], &source, &kex_zor_object_type))
        return false;
    // An object that is not a blstring is accepted as a source if it carries a user attribute of
    // the same name itself; otherwise the pair is refused.
    if (!is_string_object(source) && source->get_user_attrib(name) == nullptr)
        return false;
    // With a source object the text is just an empty pair of quotes, and the value comes by way of
    // the source.
    object->set_user_attrib(name, source, refused, "\"\"", dbm_attrib_string, true, true);
    return !refused;
}
}  // namespace

void V2uru_balloonattrib_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    // Without a reference object the result is an empty list, which READ_FROM_SYMBOL accepts.
    kex_init_group_return(cell);
    if (refobj != nullptr)
        refobj->traverse_user_attribs(attribute_to_list, cell);
}

zor_boolean V2uru_balloonattrib_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    V2uru_list items(cell);
    if (!items.is_list)
        return false;
    // Tested before the reference, so an empty list succeeds even on a record without an object.
    // It removes no attributes.
    if (items.size() == 0)
        return true;
    if (refobj == nullptr) {
        mes_report_error(dbm_find_application("v2uru"), 19, 2,
                         "reference object (result) unknown\n(e.g. don't set parameter optional in KEX)");
        return false;
    }
    // The pairs take effect one by one. When one is refused, those before it stay set on the
    // object.
    while (Kex_symbol_rec* element = items.next())
        if (!set_attribute(refobj, element))
            return false;
    // While a script changes the attributes of an existing balloon, the
    // balloon is computed again with them.
    Zor_action* creator = refobj->get_is_created_by();
    // Without a creating action, or while that action reports its first execution, nothing is
    // marked for a new computation.
    if (kex_active() && creator != nullptr && !creator->first_exec_on())
        dbm_display().uneval_family(refobj);
    return true;
}

namespace {
using A = V2uru_balloonattrib_rec;

void get_refobj(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // The result is left untouched when no object is referenced.
    if (A* a = basic_value_of<A>(object); a != nullptr && a->refobj != nullptr)
        basic_return_object(result, a->refobj);
}

zor_boolean set_refobj(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Zor_object* o = nullptr;
    A* a = basic_value_of<A>(object);
    if (a == nullptr || !basic_read_object(value->deref(), &o))
        return false;
    a->refobj = o;
    return true;
}

zor_boolean set_special(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    bool flag = false;
    A* a = basic_value_of<A>(object);
    if (a == nullptr || !kex_read_boolean(value->deref(), &flag))
        return false;
    a->special = flag;
    return true;
}
}  // namespace

void V2uru_balloonattrib_rec::register_class()
{
    basic_record_pool<V2uru_balloonattrib_rec>("balloonattrib_rec");
    basic_register_script_type(class_name, {{"refobj", get_refobj, set_refobj},
                                            {"special", basic_get_flag<A, &A::special>, set_special}});
    static const Zor_version stamp("mch/v2uru/src/v_balloonatt", __DATE__, __TIME__);
}

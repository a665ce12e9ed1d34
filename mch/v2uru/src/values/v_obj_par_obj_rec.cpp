/*
 * Keeps an ordered, singly linked list of references to an object, an action, a parameter and a
 * created object. The chain is owned through first and the next links, while last is a plain
 * pointer to the tail, so add appends without walking the list. Assignment rebuilds the list
 * through add, and comparison walks two lists in step. Both classes draw their memory from record
 * pools, and the model file stores no elements.
 */
#include "v2uru_values/v_command_records.h"

#include "runtime/fau.h"
#include "runtime/zor_version.h"

// The pool's slots fit exactly this type. A derived class inherits this operator with a larger
// size and is sent to the global heap.
void* obj_par_el_rec::operator new(std::size_t size)
{
    return size == sizeof(obj_par_el_rec) ? basic_record_pool<obj_par_el_rec>("obj_par_el_rec").mem_new()
                                          : ::operator new(size);
}

// The size test must mirror the one in operator new, so that memory goes back to where it came
// from.
void obj_par_el_rec::operator delete(void* record, std::size_t size) noexcept
{
    if (size == sizeof(obj_par_el_rec))
        basic_record_pool<obj_par_el_rec>("obj_par_el_rec").mem_free(record);
    else
        ::operator delete(record);
}

// Left to the unique_ptr links alone, destruction would recurse once per element, and a long list
// could exhaust the stack.
obj_par_el_rec::~obj_par_el_rec()
{
    // Element by element, from the first to the last.
    std::unique_ptr<obj_par_el_rec> rest = std::move(next);
    // The move empties the next link of the old element before that element is deleted, so its own
    // destructor finds nothing to follow.
    while (rest != nullptr)
        rest = std::move(rest->next);
}

BASIC_DEFINE_POOL(V2uru_obj_par_obj_rec, "obj_par_obj_rec")

V2uru_obj_par_obj_rec::V2uru_obj_par_obj_rec() = default;
V2uru_obj_par_obj_rec::~V2uru_obj_par_obj_rec() = default;

V2uru_obj_par_obj_rec& V2uru_obj_par_obj_rec::operator=(const V2uru_obj_par_obj_rec& other)
{
    // Without this test clear would destroy the very elements about to be read.
    if (this == &other)
        return *this;
    clear();
    // The check is off, so repeated entries survive the copy and no search is made per element.
    // The fields that add does not take are copied afterwards.
    for (const obj_par_el_rec* e = other.first.get(); e != nullptr; e = e->next.get())
        if (obj_par_el_rec* copy = add(e->object, e->action, e->parameter, e->created, false)) {
            copy->new_value = e->new_value;
            copy->helpers = e->helpers;
        }
    return *this;
}

BASIC_MEMBER_COPY(V2uru_obj_par_obj_rec)

V2URU_NODE_OF(V2uru_obj_par_obj_rec, v2uru_node_index::obj_par_obj_rec)

namespace {
bool same_elements(const obj_par_el_rec* a, const obj_par_el_rec* b)
{
    for (; a != nullptr && b != nullptr; a = a->next.get(), b = b->next.get())
        if (!a->same_references(*b))
            return false;
    // Both lists must end together; a list that is only the beginning of the other is not equal.
    return a == nullptr && b == nullptr;
}
}  // namespace

// Two records are equal when they hold the same references in the same order.
D2CON_COMPARISON(V2uru_obj_par_obj_rec, same_elements(first.get(), o.first.get()))

void V2uru_obj_par_obj_rec::FIND_OBJECT(dbm_object_ref_fn, void*) {}

// The action may be null, the other three references may not. Null comes back for a refused
// reference and, with check set, for an entry already present; otherwise the result points to an
// element that the list still owns.
obj_par_el_rec* V2uru_obj_par_obj_rec::add(Zor_object* object, Zor_action* action, Zor_par* parameter,
                                           Zor_object* created, bool check)
{
    if (object == nullptr || parameter == nullptr || created == nullptr) {
        fau_severe_error("Storing a null object in a group is not allowed!");
        return nullptr;
    }
    if (check && contains(object, action, parameter, created))
        return nullptr;
    auto element = std::make_unique<obj_par_el_rec>(object, action, parameter, created);
    // Taken before the move, which leaves element empty.
    obj_par_el_rec* added = element.get();
    if (last == nullptr)
        first = std::move(element);
    else
        last->next = std::move(element);
    last = added;
    return added;
}

bool V2uru_obj_par_obj_rec::contains(Zor_object* object, Zor_action* action, Zor_par* parameter,
                                     Zor_object* created) const
{
    // A temporary element lets the search use the same test as the comparison of whole records.
    const obj_par_el_rec wanted(object, action, parameter, created);
    for (const obj_par_el_rec* e = first.get(); e != nullptr; e = e->next.get())
        if (e->same_references(wanted))
            return true;
    return false;
}

// Looser than contains: the object and the created object do not matter.
bool V2uru_obj_par_obj_rec::contains_parameter(Zor_action* action, Zor_par* parameter) const
{
    for (const obj_par_el_rec* e = first.get(); e != nullptr; e = e->next.get())
        if (e->action == action && e->parameter == parameter)
            return true;
    return false;
}

void V2uru_obj_par_obj_rec::clear()
{
    first.reset();
    // A tail pointer left behind would make the next add write into a deleted element.
    last = nullptr;
}

zor_boolean V2uru_obj_par_obj_rec::READ_FROM_SYMBOL(Kex_symbol_rec*, const Dbm_reason*)
{
    return basic_stub_read_from_symbol(class_name);
}

void V2uru_obj_par_obj_rec::WRITE_TO_SYMBOL(Kex_symbol_rec*, const Dbm_reason*)
{
    basic_stub_write_to_symbol(class_name);
}

// The command rebuilds its list when it runs again: nothing is stored, and
// the empty payload reads back as an empty list.
zor_boolean V2uru_obj_par_obj_rec::WRITE_TO_FILE(Zor_fil_model_output_class*)
{
    return true;
}

zor_boolean V2uru_obj_par_obj_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    clear();
    return true;
}

void V2uru_obj_par_obj_rec::register_class()
{
    basic_record_pool<V2uru_obj_par_obj_rec>("obj_par_obj_rec");
    basic_record_pool<obj_par_el_rec>("obj_par_el_rec");
    basic_register_script_type(class_name, {});
    static const Zor_version stamp("mch/v2uru/src/v_obj_par_ob", __DATE__, __TIME__);
}

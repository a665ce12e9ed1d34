// Attaching elements, their dependencies, and the walk in dependency order.

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_element_attach", __DATE__, __TIME__);
} // namespace

namespace {

// An own colour above zero is kept; otherwise the layer's colour is taken over as a negative
// number. Layer colour 5 or -5 gives -5, and the minus sign lets a later attach to another layer
// replace it. The model comes from v3_current_model, not from the layer.
void inherit(v3_element* element, v3_element* layer)
{
    element->layer = layer;
    if (element->colour <= 0 && layer)
        element->colour = static_cast<int16_t>(-std::abs(layer->colour));
    element->model = v3_current_model;
}

// Asks every loaded application in order of number, not just the one that owns the element; those
// without a request hook answer 0, and the answers are dropped.
void request_all(v3_element* element, int32_t code)
{
    for (int a = 0; a <= v3_tables().last_application; ++a)
        appl_request(a, element, code);
}

const char* file_name_of(const v3_element* element)
{
    const v3_layer_record* r = v3_layer_of(element);
    return r ? r->name : "";
}

// Visits element slots at every depth of nested lists. A slot is passed on even when its content
// is null, so f must test that. The next pointer is read after f returns, so f must not free the
// slot it is given.
template <class F>
void each_element_slot(v3_value_slot* list, F f)
{
    for (v3_value_slot* s = list; s; s = s->next) {
        if (s->kind == v3_slot_element)
            f(s);
        else if (s->kind == v3_slot_list)
            each_element_slot(s->sub(), f);
    }
}

// Compares the definition's parameter rules with the slots pair by pair. False with code 2 means
// the counts differ, 1 that a slot has the wrong kind, and 0 that a slot is empty. The position
// counts from 1 at this level only.
bool check_list(v3_rule_node* rule, v3_value_slot* slot, int* code, int* position)
{
    for (; rule || slot; rule = rule ? rule->next2 : nullptr, slot = slot ? slot->next : nullptr) {
        if (!rule || !slot) {
            *code = 2;
            return false;
        }
        ++*position;
        if (!slot->content)
            return false;
        bool passes = true;
        switch (rule->kind) {
        // A sequence is normally a list, checked against the rule's children. A single element is
        // accepted in its place when it has primitive 64 and definition 65 and the first child of
        // the rule refers to primitive 64.
        case v3_kind_sequence:
            if (slot->kind == v3_slot_element) {
                v3_rule_node* first = v3_first_child(rule);
                const v3_element* e = slot->element();
                passes = e->primitive && e->primitive->number == 64 && e->definition && e->definition->number == 65 &&
                         first && first->kind == v3_kind_primitive_ref && first->sub2 && first->sub2->number == 64;
            } else if (slot->kind == v3_slot_list) {
                int inner_code = 0;
                int inner_position = 0;
                // The inner code and position are dropped: a fault inside a nested list is
                // reported as a fault of the outer slot, so the position names a parameter of the
                // user element itself.
                passes = check_list(v3_first_child(rule), slot->sub(), &inner_code, &inner_position);
            } else {
                passes = false;
            }
            break;
        case v3_kind_primitive_ref:
            // Nodes are compared by address, so the element must have exactly the primitive the
            // rule refers to.
            passes = slot->kind == v3_slot_element && slot->element()->primitive == rule->sub2;
            break;
        case v3_kind_typed_value:
        case v3_kind_enumeration: passes = slot->kind == v3_slot_value; break;
        // Other rule kinds place no demand on the kind of slot; being non-empty is enough.
        default: break;
        }
        if (!passes) {
            *code = 1;
            // The lists are advanced together past the failing slot: when
            // exactly one of them goes on, the count does not fit either.
            v3_rule_node* r = rule->next2;
            v3_value_slot* s = slot->next;
            // With rules A B C and slots a b, where a fails, the lists move on to B and b, then to
            // C and nothing. One list has ended and the other has not, so code 1 becomes 2.
            while (r && s) {
                r = r->next2;
                s = s->next;
            }
            if ((r == nullptr) != (s == nullptr))
                *code = 2;
            return false;
        }
    }
    return true;
}

} // namespace

// Code and position are reset here because the recursive check only changes them on the way. On
// success the position equals the number of parameters.
bool v3_check_user_parameters(v3_rule_node* first_child, v3_value_slot* list, int* code, int* position)
{
    *code = 0;
    *position = 0;
    return check_list(first_child, list, code, position);
}

// Does nothing at all when attach is false. Otherwise the model is set first, since the
// dependencies are sorted by model, and the element is linked before it is tested for visibility
// and drawn.
void v3_element_attach(v3_element* layer, v3_element* element, bool attach, int32_t number, bool journal)
{
    if (!attach || !element)
        return;
    inherit(element, layer);
    v3_register_dependencies(element, element->parameters);
    element->state &= static_cast<uint8_t>(~v3_state_incomplete);
    v3_link_element(layer, element, number);
    if (v3_is_user_element(element))
        request_all(element, 19);
    const bool visible = v3_element_is_visible(element);
    if (visible) {
        // Both display bits are cleared before drawing, so the element does not keep a highlighted
        // or erased state from before it was attached.
        element->display &= static_cast<uint8_t>(~(v3_display_highlighted | v3_display_erased));
        v3_draw_element(element);
    }
    // The journal flag does not switch the element's record off; it is passed along with it, and
    // it decides whether a step line precedes a visible element.
    if (v3_journal_on()) {
        if (!v3_flags().no_wait && visible && journal)
            v3_journal_step_line();
        v3_journal_element(element, number, false, journal);
    }
}

// An incomplete element is left exactly as it was, and the result tells the caller so. Number 0 is
// passed on as the element number.
bool v3_element_attach_checked(v3_element* layer, v3_element* element, bool journal)
{
    const bool complete = v3_element_is_complete(element);
    v3_element_attach(layer, element, complete, 0, journal);
    return complete;
}

// Unlike v3_element_attach this neither draws nor writes a step line, and it can refuse the
// element. A refused element already has its layer, model and colour, but it is not linked and has
// no dependencies registered.
bool v3_attach_user_element(v3_element* layer, v3_element* element, int32_t number)
{
    inherit(element, layer);
    const bool user = v3_is_user_element(element);
    int code = 0;
    int position = 0;
    if (!v3_value_list_complete(element->parameters)) {
        ++v3_incomplete_user_elements;
        element->state |= v3_state_incompatible;
        if (user) {
            // The check is run here only to find a reason for the message. When the cause is an
            // empty slot the code stays 0 and nothing is printed, though the element is still
            // counted and marked incompatible.
            v3_check_user_parameters(v3_first_child(element->definition), element->parameters, &code, &position);
            if (code == 2)
                mes_printf("\n User %s incompatible; different number of parameters in primitive and definition. \n",
                           file_name_of(element));
            else if (code == 1)
                mes_printf("\n User %s incompatible; parameter %d has not the expected type \n", file_name_of(element),
                           position);
        }
        return false;
    }
    if (user && !v3_check_user_parameters(v3_first_child(element->definition), element->parameters, &code, &position)) {
        element->state |= v3_state_incompatible;
        mes_printf("Incompatible userelement %s\n", file_name_of(element));
        v3_element* top = v3_top_layer;
        // Whatever runs while the dialog waits sees no top layer. The old value must be restored
        // before returning, as later walks and name lookups start from it.
        v3_top_layer = nullptr;
        v3_dialog().confirm(v3_error_text(43));
        v3_top_layer = top;
        return false;
    }
    v3_register_dependencies(element, element->parameters);
    element->state &= static_cast<uint8_t>(~v3_state_incomplete);
    v3_link_element(layer, element, number);
    if (user)
        request_all(element, 19);
    if (v3_journal_on())
        v3_journal_element(element, number, false, false);
    return true;
}

// The link is stored with the referenced element and points back at its dependant, so a change can
// be followed outwards. Self-references are ignored. Repeated references give repeated links,
// which the visit marks in v3_notify_dependants make harmless.
void v3_add_dependant(v3_element* dependant, v3_element* referenced)
{
    if (!dependant || !referenced)
        return;
    if (dependant->model == referenced->model) {
        if (dependant != referenced)
            referenced->dependants = v3_new_link(dependant, referenced->dependants);
        return;
    }
    v3_element* r = nullptr;
    v3_element* d = nullptr;
    // Across models the link is made between the owners found for the two elements and not between
    // the elements themselves. If both have the same owner there is nothing to record.
    v3_common_owner_pair(referenced, dependant, &r, &d);
    if (r && d && r != d)
        r->dependants = v3_new_link(d, r->dependants);
}

void v3_register_dependencies(v3_element* element, v3_value_slot* list)
{
    each_element_slot(list, [&](v3_value_slot* s) {
        // An element slot without content means the reference is lost, so the element is marked
        // deleted together with whatever depends on it.
        if (s->content)
            v3_add_dependant(element, s->element());
        else
            v3_mark_deleted_with_dependants(element);
    });
}

// Spreads a change through the dependants, with an explicit stack instead of recursion. The visit
// number is used without being advanced, so elements already carrying it are skipped; a caller
// that wants a fresh walk must advance v3_visit_b first.
void v3_notify_dependants(v3_element* element, int32_t code)
{
    const int16_t mark = v3_visit_b;
    std::vector<v3_element*> stack{element};
    while (!stack.empty()) {
        v3_element* changed = stack.back();
        stack.pop_back();
        for (v3_dependency_link* l = changed->dependants; l; l = l->next) {
            v3_element* d = l->element;
            if (!d || d->mark_b == mark)
                continue;
            for (v3_value_slot* s = d->parameters; s; s = s->next)
                if (s->content == changed)
                    appl_param_changed(d, s, code);
            // The mark ends the walk on circular references. A dependant is marked and followed
            // even when none of its own slots holds the changed element, as can happen with links
            // made between owners.
            d->mark_b = mark;
            stack.push_back(d);
        }
    }
}

// Climbs from element through its models until it reaches one lying in the same model as other. If
// element lies in user element U, and U and other both lie in the top layer, the result is U. If
// no level matches, the search is repeated one model further out, and at last element itself is
// returned.
v3_element* run_find_common_userprim(v3_element* element, v3_element* other)
{
    for (v3_element* target = other; target;) {
        for (v3_element* x = element; x; x = x->model) {
            if (x->model == target->model)
                return x;
            // The outermost model may be its own model, so the climb stops there instead of going
            // round for ever.
            if (x == x->model)
                break;
        }
        mes_printf("if this is written then run_find_common_userprim is used in a wrong way\n");
        if (target->model == target)
            break;
        target = target->model;
    }
    return element;
}

// Gives f the referenced elements as seen from the element's own model: one lying inside another
// user element is replaced by the enclosing element found by run_find_common_userprim. Empty slots
// are skipped.
void v3_walk_parameters_in_model(v3_element* element, v3_value_slot* list, const std::function<void(v3_element*)>& f)
{
    each_element_slot(list, [&](v3_value_slot* s) {
        v3_element* referenced = s->element();
        if (!referenced)
            return;
        if (referenced->model != element->model)
            referenced = run_find_common_userprim(referenced, element);
        f(referenced);
    });
}

v3_element* v3_attribute_path_element(const v3_attribute* attribute)
{
    const char* text = attribute ? attribute->value : nullptr;
    if (!text)
        return nullptr;
    while (*text == ' ')
        ++text;
    // The character after "top" is tested so that a name such as "top_5" is not taken for a path
    // and goes on to the name search.
    if (std::strncmp(text, "top", 3) == 0 && (text[3] == '.' || text[3] == '\0' || text[3] == ' ')) {
        // "top.el_3.el_8": down the models from the top layer.
        v3_element* at = v3_top_layer;
        const char* p = text + 3;
        // For "top.el_3.el_8" the first round finds element 3 in the top layer and the second
        // finds element 8 inside it. A step without digits or with an unknown number gives null.
        while (std::strncmp(p, ".el_", 4) == 0) {
            char* end = nullptr;
            const long number = std::strtol(p + 4, &end, 10);
            if (end == p + 4)
                return nullptr;
            v3_element* found = v3_find_element_in_layer(static_cast<int32_t>(number), at);
            if (!found)
                return nullptr;
            at = found;
            p = end;
        }
        while (*p == ' ')
            ++p;
        // Trailing blanks are allowed, other text is not. A bare "top" gives null, since it names
        // the layer and not an element in it.
        return *p == '\0' && at != v3_top_layer ? at : nullptr;
    }
    // A name of an element of the top model.
    std::size_t n = 0;
    while (text[n] && (std::isalnum(static_cast<unsigned char>(text[n])) || text[n] == '_'))
        ++n;
    // A name has 1 to 31 letters, digits or underscores and does not start with a digit, so a
    // plain number such as "12" never starts a search. The loop below turns down expressions such
    // as "a + b".
    if (n == 0 || n > 31 || std::isdigit(static_cast<unsigned char>(text[0])))
        return nullptr;
    for (std::size_t k = n; text[k]; ++k)
        if (text[k] != ' ')
            return nullptr;
    const std::string name(text, n);
    if (name == "true" || name == "false")
        return nullptr;
    // This walk may run inside another one, whose stop flag it shares.
    const bool outer_stop = v3_walk_stop;
    v3_element* found = nullptr;
    // The walk includes deleted elements and is not cut short at a match; the test on found keeps
    // the first one.
    v3_traverse(v3_top_layer, v3_tables().all_types, nullptr, 2, 0, true, [&](v3_element* e) {
        if (!found && e->name && name == e->name->text)
            found = e;
    });
    v3_walk_stop = outer_stop;
    return found;
}

// The lookup used by the dependency walk can be replaced through this pointer. With null the walk
// takes no references from attributes.
v3_element* (*v3_attribute_element)(const v3_attribute*) = v3_attribute_path_element;

namespace {

// The walk in dependency order, without recursion: a model whose elements
// each refer to the one before (a chain of 10^5) must not exhaust the stack.
class Dependency_walk {
public:
    Dependency_walk(v3_element* container, const std::function<void(v3_element*)>& f) : container_(container), f_(f)
    {
        // A new visit number makes the marks of earlier walks count as unvisited without having to
        // reset them.
        mark_ = ++v3_visit_b;
    }

    // Passes an element to f after the elements it refers to. If a refers to b and b to c,
    // visit(a) gives c, b, a. Elements visited earlier in the same walk are skipped, so later
    // calls only add what is still missing.
    void visit(v3_element* e)
    {
        if (!e || e->mark_b == mark_)
            return;
        enter(e);
        while (!frames_.empty()) {
            Frame& top = frames_.back();
            if (top.at < top.end) {
                v3_element* child = pending_[top.at++];
                // Entering a child pushes a frame and may move the vector, which makes the
                // reference top invalid. The loop therefore starts again at once and fetches it
                // anew.
                if (child && child->mark_b != mark_)
                    enter(child);
                continue;
            }
            v3_element* done = top.element;
            // Frames finish in reverse order of entry, so the references of this element are at
            // the end of pending_ and can be cut off from its begin.
            pending_.resize(top.begin);
            frames_.pop_back();
            // Layers are entered, so their references are followed, but they are not passed to f.
            if (!v3_is_layer(done))
                f_(done);
        }
    }

private:
    // The references of the element occupy pending_ from begin up to end, and at is the next one
    // to visit. These are indexes and not pointers because pending_ grows while the frame is open.
    struct Frame {
        v3_element* element;
        std::size_t begin;
        std::size_t end;
        std::size_t at;
    };

    void enter(v3_element* e)
    {
        // Marking on entry, not on completion, ends a circular reference. Within such a circle one
        // element necessarily reaches f before something it refers to.
        e->mark_b = mark_;
        const std::size_t begin = pending_.size();
        v3_walk_parameters_in_model(e, e->parameters, [&](v3_element* r) { pending_.push_back(r); });
        if (v3_is_user_element(e))
            table_instance_references(e);
        for (const v3_attribute* a = e->attributes; a; a = a->next)
            if (v3_element* r = v3_attribute_element ? v3_attribute_element(a) : nullptr)
                pending_.push_back(r->model != e->model ? run_find_common_userprim(r, e) : r);
        frames_.push_back({e, begin, pending_.size(), begin});
    }

    // Adds elements that a user element reaches only through the first item of a list parameter,
    // when that item has primitive 64 of application 0 and definition 151. The instance is
    // evaluated before its parameter 158 is read.
    void table_instance_references(v3_element* e)
    {
        for (v3_value_slot* s = e->parameters; s; s = s->next) {
            if (s->kind != v3_slot_list || !s->sub() || s->sub()->kind != v3_slot_element)
                continue;
            v3_element* instance = s->sub()->element();
            if (!instance || !instance->primitive || instance->primitive->application != 0 ||
                instance->primitive->number != 64 || !instance->definition || instance->definition->number != 151)
                continue;
            uint8_t status = 0;
            appl_evaluate(instance, &status);
            auto* referenced = static_cast<v3_element*>(v3_get_par_element(instance, 158));
            if (!referenced)
                continue;
            const bool nil = referenced->primitive && referenced->primitive->number == 57;
            // Outside a conversion only a deleted element of the top layer is added, and not one
            // with primitive 57.
            if (v3_conversion_switch || (!nil && v3_is_deleted(referenced) && referenced->model == v3_top_layer))
                pending_.push_back(referenced);
        }
    }

    v3_element* container_;
    const std::function<void(v3_element*)>& f_;
    int16_t mark_;
    std::vector<Frame> frames_;
    std::vector<v3_element*> pending_;

public:
    // Visits what the container's own user parameters refer to, which may lie outside what the
    // traversal has reached. Without a layer record there are none.
    void user_parameters()
    {
        const v3_layer_record* r = v3_layer_of(container_);
        if (!r)
            return;
        for (v3_value_slot* s = r->user_parameters; s; s = s->next) {
            v3_element* e = nullptr;
            if (s->kind == v3_slot_element) {
                e = s->element();
            } else if (s->kind == v3_slot_list && s->sub() && s->sub()->kind == v3_slot_element) {
                e = s->sub()->element();
                if (e && e->model != container_)
                    for (v3_element* x = e; x; x = x->model) {
                        if (x->model == container_) {
                            e = x;
                            break;
                        }
                        if (x == x->model)
                            break;
                    }
            }
            visit(e);
        }
    }
};

// The passes share one walk and thus one visit number, so an element reached by several of them is
// handled once, at its first visit.
void dependency_order(v3_element* container, const std::function<void(v3_element*)>& f, bool include_deleted,
                      bool include_unread = false)
{
    Dependency_walk walk(container, f);
    v3_traverse(container, v3_tables().all_types, nullptr, 2, 0, include_deleted, [&](v3_element* e) { walk.visit(e); });
    if (include_unread)
        v3_traverse(container, nullptr, v3_special().user, 2, 0, true, [&](v3_element* e) {
            if (v3_is_deleted(e) && (e->state & v3_state_incompatible))
                walk.visit(e);
        });
    walk.user_parameters();
}

} // namespace

// Deleted elements do not start a visit here, but one can still reach f when a visited element
// refers to it, because the walk itself does not test for deletion.
void v3_for_each_in_dependency_order(v3_element* container, const std::function<void(v3_element*)>& f)
{
    dependency_order(container, f, false);
}

void v3_for_each_in_dependency_order_all(v3_element* container, const std::function<void(v3_element*)>& f)
{
    dependency_order(container, f, true);
}

// Adds the incompatible user elements to the normal order, so that elements refused during
// attachment are still handed to f although they are deleted.
void v3_for_each_to_write(v3_element* container, const std::function<void(v3_element*)>& f)
{
    dependency_order(container, f, false, true);
}

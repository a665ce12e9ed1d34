/*
 * Builds a small geometry application out of schema nodes (values, objects, actions, events,
 * menus) together with the C++ classes that stand behind them, and offers helpers to create, load,
 * save and dump its models. geo_build_schema fills the shared "schema" through "builder" and puts
 * the addresses of factory templates into the nodes; the action, property and value methods later
 * look up their nodes in the same "schema". The model helpers build the schema and link the units
 * before they touch a model. geo_dump_model turns a model and the recorded pings into text that
 * can be compared.
 */
#include "geo_schema.h"
#include "schema_builder.h"

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/fil_save.h"
#include "kex/kex.h"
#include "pcl/pcl.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <sstream>
#include <utility>

namespace {

// The one instance that the factories, actions and objects here read. It is empty until
// geo_build_schema has run and again after geo_free_schema, so node comparisons against it mean
// something just in between.
Geo_schema schema;
// Makes the nodes that "schema" points to. The two are released together in geo_free_schema, since
// clearing one alone would leave pointers to nodes that are gone.
Schema_builder builder;

// The script type of vec values: x and y read directly, and the
// attributes of "Zor_value" through its base.
void delete_value(void* element)
{
    delete static_cast<Zor_value*>(element);
}
Kex_object_type vec_type("vec", delete_value);
// A cell without an object value leaves the result as it came in; vec_y does the same. The cast is
// unchecked, so this reader belongs in declarations for vec_type and nowhere else.
void vec_x(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    if (auto* v = static_cast<Geo_vec*>(cell->get_object_value()))
        result->set_real(v->x);
}
void vec_y(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    if (auto* v = static_cast<Geo_vec*>(cell->get_object_value()))
        result->set_real(v->y);
}
// An attribute that objects have too, to show that the value's hides the object's.
void vec_manip_by(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    result->set_string("the value's");
}
Kex_attrib_decl vec_declarations[] = {
    {"x", &vec_type, vec_x}, {"y", &vec_type, vec_y}, {"manip_by", &vec_type, vec_manip_by}};
// Stands after vec_type because objects of one source file are constructed in the order of their
// definition, and this constructor is handed vec_type's address.
Kex_base_class vec_base(&kex_zor_value_type, &vec_type, nullptr);

// One instantiation per C++ class; its address goes into the type's node, so a node can lead to
// the right constructor without naming the class. The node is passed twice because the
// constructors take it in two places, as those of the actions do in make_action.
template <class T>
Zor_object* make_object(Zor_basket_rec* basket, Zor_action* creator, uint32_t nr, Zor_id* id, zor_node_rec* node)
{
    return new T(basket, node, creator, nr, id, node);
}

template <class T>
Zor_value* make_value()
{
    return new T;
}

// A parameter that is not found or has no value counts as 0, which is how an omitted optional "d"
// or "extra" gets a usable number. The cast is unchecked: the name must belong to a parameter
// declared with the value type real.
double real_par(const Zor_action* action, const char* name)
{
    zor_boolean found = false;
    Zor_value* v = action->select_value_par(schema.par(action->get_node(), name), found);
    return found && v != nullptr ? static_cast<Geo_real*>(v)->v : 0;
}

// The cast is unchecked, so this is for actions whose node declares point as the result type.
Geo_point* result_point(const Zor_action* action)
{
    return static_cast<Geo_point*>(action->select_result());
}

// Ignores null, so callers can pass on what result_point or geo_point gives them without a test of
// their own.
void set(Geo_point* p, double x, double y)
{
    if (p != nullptr) {
        p->pos.x = x;
        p->pos.y = y;
    }
}

// Makes an action class from a name and the body of its EXECUTE. The body is variadic because a
// comma outside parentheses, as in "double x = 0, y = 0;", separates macro arguments; __VA_ARGS__
// joins them again. A body reports failure by setting ok to false and leaves ok alone otherwise.
#define GEO_ACTION(name, ...)                                                 \
    class name : public Zor_action {                                          \
    public:                                                                   \
        using Zor_action::Zor_action;                                         \
        void EXECUTE(zor_boolean& ok) override                                \
        {                                                                     \
            (void)ok;                                                         \
            __VA_ARGS__                                                       \
        }                                                                     \
    };

GEO_ACTION(Point_xy, set(result_point(this), real_par(this, "x"), real_par(this, "y"));)
GEO_ACTION(Point_offset, {
    Geo_point* p = geo_point(select_obj_par(schema.par(get_node(), "p")));
    double d = real_par(this, "d");
    if (p == nullptr || d < 0) {
        // Fails before the result is touched. From p at (2, 3), d = 4 gives (6, 3), an omitted d
        // reads as 0 and gives (2, 3), and d = -1 ends here.
        ok = false;
        return;
    }
    set(result_point(this), p->pos.x + d, p->pos.y);
})
GEO_ACTION(Point_shift, {
    if (Geo_point* p = geo_point(select_obj_par(schema.par(get_node(), "p"))))
        p->pos.x += real_par(this, "dx");
})
GEO_ACTION(Point_mid, {
    double x = 0, y = 0;
    int n = 0;
    for (Zor_par* e = static_cast<Zor_par*>(find_par(schema.par(get_node(), "pts"))->get_content()); e != nullptr;
         e = e->get_next())
        if (Geo_point* p = geo_point(e->get_object())) {
            // Elements that hold no point are passed over and not counted, so the mean is taken
            // over the points found: (0, 0) and (4, 2) add up to (4, 2) with n = 2 and give (2,
            // 1).
            x += p->pos.x;
            y += p->pos.y;
            ++n;
        }
    if (n == 0) {
        // Without a point there is no mean, and the division below would be 0 / 0.
        ok = false;
        return;
    }
    set(result_point(this), x / n, y / n);
})
GEO_ACTION(Point_alt, {
    Zor_par* p = get_pars();
    if (p->is_objectpar() && geo_point(p->get_object()) != nullptr)
        set(result_point(this), geo_point(p->get_object())->pos.x, geo_point(p->get_object())->pos.y);
    else if (p->is_valuepar())
        set(result_point(this), static_cast<Geo_real*>(p->get_value())->v, 0);
    else
        ok = false;
})
GEO_ACTION(Point_seq, {
    Zor_par* s = get_pars();
    Zor_par* x = static_cast<Zor_par*>(s->get_content());
    Zor_par* y = x != nullptr ? x->get_next() : nullptr;
    if (y == nullptr) {
        // The sequence must have two elements, sx and sy in that order; y is null when the content
        // is empty or stops after the first.
        ok = false;
        return;
    }
    set(result_point(this), static_cast<Geo_real*>(x->get_value())->v, static_cast<Geo_real*>(y->get_value())->v);
})
GEO_ACTION(Point_split, {
    Geo_point* p = geo_point(select_obj_par(schema.par(get_node(), "p")));
    if (p == nullptr) {
        ok = false;
        return;
    }
    set(result_point(this), p->pos.x, p->pos.y);
    int n = int(real_par(this, "n"));
    for (int k = 1; k <= n; ++k) {
        // Result k is asked for by the number k together with the key p, so the extra results stay
        // apart from each other and from the main one. The local variable serves as an array of
        // one key. With p at (1, 2) and n = 2 the main result is at (1, 2) and the others at (2,
        // 2) and (3, 2); n below 1 gives no others.
        Zor_object* key = p;
        set(geo_point(find_or_create_result_v(schema.o_point, int16_t(k), 1, &key)), p->pos.x + k, p->pos.y);
    }
})
GEO_ACTION(Point_drop, set(result_point(this), real_par(this, "x"), 0);)
GEO_ACTION(Point_named, set(result_point(this), real_par(this, "x"), 0);)
GEO_ACTION(Point_skip, set(result_point(this), real_par(this, "x") + real_par(this, "extra"), real_par(this, "y"));)
GEO_ACTION(Point_of_number, {
    Zor_object* n = select_obj_par(schema.par(get_node(), "v"));
    Zor_value* v = n != nullptr ? n->GET_OBJVAL(cdl_get_objvals_of_object(n->get_main_type())) : nullptr;
    set(result_point(this), v != nullptr ? static_cast<Geo_real*>(v)->v : 0, 0);
})
GEO_ACTION(Point_of_segment, set(result_point(this), 0, 0);)
GEO_ACTION(Segment_of, {
    Geo_point* a = geo_point(select_obj_par(schema.par(get_node(), "a")));
    Geo_point* b = geo_point(select_obj_par(schema.par(get_node(), "b")));
    auto* s = static_cast<Geo_segment*>(select_result());
    if (a == nullptr || b == nullptr) {
        // Both ends are checked before either is written, so a failing call does not leave a
        // segment with one new end. The positions are copied into the segment: when a point moves,
        // the segment follows once this action is executed again.
        ok = false;
        return;
    }
    s->a.COPY(&a->pos, 0);
    s->b.COPY(&b->pos, 0);
})
GEO_ACTION(Mark_at, {
    auto* m = static_cast<Geo_marker*>(select_result());
    m->note.text = "at " + std::to_string(int(real_par(this, "x")));
})
GEO_ACTION(Note, {})
GEO_ACTION(Origin, set(result_point(this), 0, 0);)
// At the position of a point, or at (value, 0) of a number (the first
// parameter's object, also the branch an alternative resolved to).
GEO_ACTION(Point_any, {
    Zor_object* o = get_pars() != nullptr ? get_pars()->get_object() : nullptr;
    if (Geo_point* p = geo_point(o)) {
        set(result_point(this), p->pos.x, p->pos.y);
    } else if (o != nullptr && o->get_main_type() == schema.o_number) {
        set(result_point(this), static_cast<Geo_number*>(o)->val.v, 0);
    } else {
        // Neither a point nor a number, or no object at all. The number test compares the main
        // type before the cast, since the cast itself checks nothing.
        ok = false;
    }
})

template <class T>
Zor_action* make_action(Zor_basket_rec* basket, uint32_t nr, Zor_id* id, zor_boolean result, zor_node_rec* node)
{
    // The counterpart of make_object for actions. The result flag is handed on to the constructor,
    // and the node fills both node places.
    return new T(basket, node, nr, id, result, node);
}

// A skippable parameter: skipping gives it the value 0.
class Skip_par : public Zor_par {
public:
    // Zero is the neutral choice for "extra": Point_skip adds it to x, so a skipped parameter
    // leaves x as the user gave it.
    zor_boolean SKIP(Zor_action*) override
    {
        if (auto* v = static_cast<Geo_real*>(get_value())) {
            v->v = 0;
            // Writing the number is not enough; the flag is what tells a filled parameter from an
            // unset one, as the dump's "unset" shows.
            set_value_set(true);
        }
        return true;
    }
};
Zor_par* make_skip_par(zor_node_rec*)
{
    return new Skip_par;
}

// A parameter whose pre-action tells the user something: a call that is
// filled a second time says it once.
class Noted_par : public Zor_par {
public:
    void PRE_ACTION(Zor_action*, const Dbm_reason*) override { mes_printf("pre-action of x\n"); }
};
Zor_par* make_noted_par(zor_node_rec*)
{
    return new Noted_par;
}

// Leaves its trace in geo_pings and not in the model, so that the dump can show which events were
// executed, with what value and in what order.
class Ping : public Zor_event {
public:
    using Zor_event::Zor_event;
    void EXECUTE() override
    {
        if (auto* v = static_cast<Geo_real*>(get_value()))
            geo_pings().push_back(v->v);
    }
};
Zor_event* make_ping()
{
    return new Ping(schema.e_ping);
}
// make_pong takes no arguments, so the node has to wait for it here. geo_build_schema assigns it
// while it appends the event, before a pong can be created through that node.
zor_node_rec* pong_node = nullptr;
Zor_event* make_pong()
{
    return new Zor_event(pong_node);
}
// The solutions of root * root = a, with a wrong one between them.
GEO_ACTION(Point_root, {
    double r = real_par(this, "root");
    if (std::fabs(r * r - real_par(this, "a")) > 1e-9) {
        // Rejects candidates that do not solve root * root = a within 1e-9. For a = 4, Root_par
        // offers 2, 0 and -2: the first and last leave a difference of 0 and pass, while 0 leaves
        // 4 and fails.
        ok = false;
        return;
    }
    set(result_point(this), r, 0);
})
class Root_par : public Zor_par {
public:
    // Offers the candidates one after another by writing each into the same value object and then
    // calling the function. A callback that wants to keep a candidate must copy it, as the next
    // round overwrites it, and the last candidate is what remains in the parameter afterwards.
    void TRAVERSE_VALUES_PAR(Zor_action* action, Zor_value* value, void (*function)(Zor_value*, void*),
                             void* data) override
    {
        auto* v = static_cast<Geo_real*>(value);
        if (v == nullptr)
            return;
        // "a" is read from the action, so it must have its value before the roots are worked out.
        // fabs keeps sqrt defined for a negative a: a = -4 offers 2, 0 and -2, and Point_root
        // turns all three down because their squares are 4, 0 and 4.
        const double a = real_par(action, "a");
        const double r = std::sqrt(std::fabs(a));
        std::vector<double> candidates{r, 0.0, -r};
        // For a = 0 the three candidates would coincide, and the same solution would be offered
        // three times.
        if (a == 0)
            candidates = {0.0};
        for (const double candidate : candidates) {
            v->v = candidate;
            set_value_set(true);
            function(value, data);
        }
    }
};
Zor_par* make_root_par(zor_node_rec*) { return new Root_par; }
GEO_ACTION(Point_at_pick, set(result_point(this), real_par(this, "at"), 0);)
class Pick_par : public Zor_par {
public:
    // Chooses without asking anybody: the value is fixed at 1, which puts the result of
    // Point_at_pick at (1, 0).
    zor_boolean SELECT(Zor_action*) override
    {
        if (auto* v = static_cast<Geo_real*>(get_value())) {
            v->v = 1;
            set_value_set(true);
        }
        return true;
    }
};
Zor_par* make_pick_par(zor_node_rec*) { return new Pick_par; }

}  // namespace

// ---- values and objects --------------------------------------------------------------------------

void Geo_real::COPY(const Zor_value* source, int) { v = static_cast<const Geo_real*>(source)->v; }
zor_boolean Geo_real::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) { return kex_read_real(cell, &v); }
void Geo_real::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) { cell->set_real(v); }
// The node comes from the shared schema, not from the value itself, so it is null while no schema
// is built. The same holds for text and vec.
zor_node_rec* Geo_real::get_node() const { return schema.v_real; }

// As in the other COPY methods the cast is unchecked: the source must be of the same value class.
void Geo_text::COPY(const Zor_value* source, int) { text = static_cast<const Geo_text*>(source)->text; }
zor_boolean Geo_text::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const char* s = kex_get_string_readonly(cell);
    // A cell that gives no string is refused before the assignment, so the old text survives and
    // std::string is never built from null.
    if (s == nullptr)
        return false;
    text = s;
    return true;
}
void Geo_text::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) { cell->set_string(text.c_str()); }
zor_node_rec* Geo_text::get_node() const { return schema.v_text; }

void Geo_vec::COPY(const Zor_value* source, int)
{
    x = static_cast<const Geo_vec*>(source)->x;
    y = static_cast<const Geo_vec*>(source)->y;
}
zor_boolean Geo_vec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    // The length test does more than check the input: it is what keeps the index i inside parts[2]
    // in the loop below.
    if (kex_group_length(cell->deref()) != 2)
        return false;
    element_pointer at = nullptr;
    // Both numbers are collected here first, so a group whose second part is not a number is
    // refused with x and y unchanged.
    double parts[2];
    int i = 0;
    for (bool more = kex_group_get_first(cell->deref(), &at); more; more = kex_group_next(&at), ++i)
        if (!kex_read_real(at, &parts[i]))
            return false;
    x = parts[0];
    y = parts[1];
    return true;
}
// Writes a group of two numbers, x first, which is the form READ_FROM_SYMBOL accepts. The two must
// be changed together.
void Geo_vec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    Kex_symbol_rec part;
    part.set_real(x);
    kex_store_group_symbol(cell, &part);
    part.set_real(y);
    kex_store_group_symbol(cell, &part);
}
zor_node_rec* Geo_vec::get_node() const { return schema.v_vec; }

// Reads from the current input buffer and not from the reader passed in. The error is asked for
// after the read, so v is already overwritten when this returns false.
zor_boolean Geo_real::READ_FROM_FILE(Zor_fil_model_input_class*)
{
    v = fil_input_buffer()->get_double();
    return !fil_input_buffer()->read_error();
}
zor_boolean Geo_real::WRITE_TO_FILE(Zor_fil_model_output_class*) { return fil_output_buffer()->put_double(v); }
zor_boolean Geo_text::READ_FROM_FILE(Zor_fil_model_input_class*)
{
    // Read into a temporary first, so a failed read keeps the old text, unlike the two numeric
    // value types.
    Zor_dynstring read;
    if (!fil_input_buffer()->get_string(read))
        return false;
    text = read.content();
    return true;
}
zor_boolean Geo_text::WRITE_TO_FILE(Zor_fil_model_output_class*)
{
    return fil_output_buffer()->put_string(text.c_str());
}
// The file holds two bare numbers with nothing to tell them apart, so the order must be that of
// WRITE_TO_FILE. One test after both reads covers either of them failing.
zor_boolean Geo_vec::READ_FROM_FILE(Zor_fil_model_input_class*)
{
    x = fil_input_buffer()->get_double();
    y = fil_input_buffer()->get_double();
    return !fil_input_buffer()->read_error();
}
zor_boolean Geo_vec::WRITE_TO_FILE(Zor_fil_model_output_class*)
{
    // The && stops after a failed x, so y is not written behind a gap.
    return fil_output_buffer()->put_double(x) && fil_output_buffer()->put_double(y);
}

// Hands out the address of the member itself: whoever writes through the pointer changes the
// object, and the pointer is good no longer than the object is.
Zor_value* Geo_point::GET_OBJVAL(zor_node_rec* node) { return node == schema.ov_pos ? &pos : nullptr; }
// The node can be ignored because number declares a single value, "val". A second one would need a
// comparison as in Geo_point.
Zor_value* Geo_number::GET_OBJVAL(zor_node_rec*) { return &val; }
Zor_value* Geo_segment::GET_OBJVAL(zor_node_rec* node)
{
    // Tells the two ends apart by position: the first value node of segment is "a", and whatever
    // else comes in is taken for "b". This depends on geo_build_schema appending "a" before "b".
    return node == cdl_get_objvals_of_object(schema.o_segment) ? &a : &b;
}
Zor_value* Geo_marker::GET_OBJVAL(zor_node_rec*) { return &note; }

void Geo_marker::SET_PROPERTY(zor_node_rec* node, Zor_object* content)
{
    // The first property of marker is "target", an object; the other is "tag", an enum field. The
    // overload fits the kind of content and the node comparison keeps them from mixing, which
    // relies on "target" being declared first.
    if (node == cdl_get_properties_of_object(schema.o_marker))
        target = content;
}
void Geo_marker::SET_PROPERTY(zor_node_rec* node, zor_node_rec* field)
{
    if (node != cdl_get_properties_of_object(schema.o_marker))
        tag = field;
}
zor_boolean Geo_marker::GET_PROPERTY(zor_node_rec* node, Zor_object*& content)
{
    // The content is written in either case, so a caller never keeps a stale object after a false
    // return.
    content = node == cdl_get_properties_of_object(schema.o_marker) ? target : nullptr;
    return content != nullptr;
}
zor_boolean Geo_marker::GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field)
{
    // Unlike the object overload, this one leaves the field as it was when there is nothing to
    // return.
    if (node == cdl_get_properties_of_object(schema.o_marker) || tag == nullptr)
        return false;
    field = tag;
    return true;
}
zor_boolean Geo_marker::IS_PROPERTY_SET(zor_node_rec* node)
{
    return node == cdl_get_properties_of_object(schema.o_marker) ? target != nullptr : tag != nullptr;
}

void Geo_anchor::SET_PROPERTY(zor_node_rec* node, Zor_object* content)
{
    // Accepts a node just when it is one of the branches below "at", at_point or at_number. The
    // two share the one member "at", and "branch" remembers which of them it was set through, so
    // setting one branch replaces the other.
    if (node != nullptr && node->typ == appl_ref_object_of_par && dbm_x_subparnode_of_y(node, schema.p_anchor_at)) {
        // Clearing the object clears the branch too; otherwise a branch could look chosen with
        // nothing in it.
        branch = content != nullptr ? node : nullptr;
        at = content;
    }
}
zor_boolean Geo_anchor::GET_PROPERTY(zor_node_rec* node, Zor_object*& content)
{
    // The branch that was not chosen yields null, even though the object is there under its
    // sibling.
    content = node == branch ? at : nullptr;
    return content != nullptr;
}
zor_boolean Geo_anchor::IS_PROPERTY_SET(zor_node_rec* node)
{
    // The alternative itself counts as set as soon as one of its branches is, so both its own node
    // and the chosen branch answer true.
    return at != nullptr && (node == branch || node == schema.p_anchor_at);
}

void Geo_figure::SET_PROPERTY(zor_node_rec* node, Zor_object* content)
{
    // One member serves whichever object property the figure type declares, "spot" for blob or
    // "centre" for circle. That works while a type has no more than one; a second would overwrite
    // the first.
    if (node != nullptr && node->typ == appl_ref_object_of_par)
        at = content;
}
zor_boolean Geo_figure::GET_PROPERTY(zor_node_rec* node, Zor_object*& content)
{
    content = node != nullptr && node->typ == appl_ref_object_of_par ? at : nullptr;
    return content != nullptr;
}
zor_boolean Geo_figure::IS_PROPERTY_SET(zor_node_rec*) { return at != nullptr; }

Geo_point* geo_point(Zor_object* object)
{
    // Doubles as the type test: callers take null to mean that the object is not a point.
    // Point_any and Point_gather also pass null objects in.
    return zor_object_cast<Geo_point>(object, schema.o_point);
}

std::vector<double>& geo_pings()
{
    // Created on the first call, so it is there whoever asks first. Ping appends to it,
    // geo_new_model empties it, and geo_load_model leaves it as it is.
    static std::vector<double> pings;
    return pings;
}

zor_node_rec* Geo_schema::basic_event(const char* name) const
{
    // Siblings are chained through "right". "basic" must have been taken before, and an unknown
    // name gives null.
    for (zor_node_rec* e = cdl_get_events_of_application(basic); e != nullptr; e = e->right)
        if (std::strcmp(dbm_node_name(e), name) == 0)
            return e;
    return nullptr;
}

// Searches the action's own parameters and does not descend into them. Names inside a repetition,
// sequence or alternative, such as "sx" or "pt", are not found this way, which is why those
// actions walk get_content() instead.
zor_node_rec* Geo_schema::par(zor_node_rec* action_node, const char* name) const
{
    for (zor_node_rec* p = cdl_get_pars_of_action(action_node); p != nullptr; p = p->right)
        if (std::strcmp(dbm_node_name(p), name) == 0)
            return p;
    return nullptr;
}

namespace {
// The sum of the points' x and the numbers of a list whose items are
// either.
GEO_ACTION(Point_sum, {
    double x = 0;
    for (Zor_par* e = static_cast<Zor_par*>(get_pars()->get_content()); e != nullptr; e = e->get_next()) {
        // A point at x = 2 and the number 3 give (5, 0). An empty list is accepted here and gives
        // (0, 0), whereas Point_mid and Point_path fail on one.
        if (e->is_objectpar() && geo_point(e->get_object()) != nullptr) {
            x += geo_point(e->get_object())->pos.x;
        } else if (e->is_valuepar()) {
            x += static_cast<Geo_real*>(e->get_value())->v;
        } else {
            ok = false;
            return;
        }
    }
    set(result_point(this), x, 0);
})
// Shifts every point of its list, a manipulator of each.
GEO_ACTION(Points_shift, {
    for (Zor_par* e = static_cast<Zor_par*>(get_pars()->get_content()); e != nullptr; e = e->get_next())
        if (Geo_point* p = geo_point(e->get_object()))
            p->pos.x += real_par(this, "dx");
})
// At a point, or at a pair of numbers.
GEO_ACTION(Point_at_or_xy, {
    Zor_par* w = get_pars();
    Zor_par* wx = w->is_sequencepar() ? static_cast<Zor_par*>(w->get_content()) : nullptr;
    if (w->is_objectpar() && geo_point(w->get_object()) != nullptr)
        set(result_point(this), geo_point(w->get_object())->pos.x, geo_point(w->get_object())->pos.y);
    else if (wx != nullptr && wx->get_next() != nullptr)
        set(result_point(this), static_cast<Geo_real*>(wx->get_value())->v,
            static_cast<Geo_real*>(wx->get_next()->get_value())->v);
    else
        ok = false;
})
// A repetition of geo: told of its elements, it has nothing to do.
class Geo_star : public Zor_star {
public:
    void STATE_CHANGE(Zor_action*, Zor_par*, int) override {}
};
Zor_par* make_geo_star(zor_node_rec*) { return new Geo_star; }

// The point at the sum of the legs of its path.
GEO_ACTION(Point_path, {
    double x = 0, y = 0;
    int n = 0;
    for (Zor_par* leg = static_cast<Zor_par*>(get_pars()->get_content()); leg != nullptr; leg = leg->get_next()) {
        Zor_par* lx = static_cast<Zor_par*>(leg->get_content());
        Zor_par* ly = lx != nullptr ? lx->get_next() : nullptr;
        // A leg needs both numbers, present and set. The test comes before the casts below, which
        // read the values without looking.
        if (ly == nullptr || !lx->is_set() || !ly->is_set()) {
            ok = false;
            return;
        }
        x += static_cast<Geo_real*>(lx->get_value())->v;
        y += static_cast<Geo_real*>(ly->get_value())->v;
        // Counting the legs tells an empty path from one whose legs cancel out. Legs (1, 2) and
        // (3, -1) lead to (4, 1); (1, 0) and (-1, 0) lead to (0, 0), which is a valid result.
        ++n;
    }
    if (n == 0) {
        ok = false;
        return;
    }
    set(result_point(this), x, y);
})
// The sum of the points' x, at the number of figures as y.
GEO_ACTION(Point_gather, {
    double x = 0, y = 0;
    for (Zor_par* e = static_cast<Zor_par*>(get_pars()->get_content()); e != nullptr; e = e->get_next()) {
        // Stays null for an element that is not an object parameter, and such an element then ends
        // in the failing branch. Points at x = 2 and x = 5 with one figure give (7, 1).
        Zor_object* o = e->is_objectpar() ? e->get_object() : nullptr;
        if (Geo_point* p = geo_point(o)) {
            x += p->pos.x;
        } else if (o != nullptr && o->is_of_type(schema.o_figure)) {
            y += 1;
        } else {
            ok = false;
            return;
        }
    }
    set(result_point(this), x, y);
})
}  // namespace

namespace {
// The same search as Geo_schema::par, for a list of siblings of any kind. In geo_build_schema a
// local variable of this name hides it.
zor_node_rec* named(zor_node_rec* first, const char* name)
{
    for (zor_node_rec* n = first; n != nullptr; n = n->right)
        if (std::strcmp(dbm_node_name(n), name) == 0)
            return n;
    return nullptr;
}

// The module's nodes that the tests name.
void take_module_nodes(Geo_schema& s)
{
    // geo_build_schema took this as well, but geo() calls here later, when the description is
    // known not to be null.
    s.basic = glob_application_description();
    zor_node_rec* objects = cdl_get_objects_of_application(s.basic);
    zor_node_rec* values = cdl_get_values_of_application(s.basic);
    s.o_user = named(objects, "user");
    s.o_group = named(objects, "group");
    s.v_filename = named(values, "filename");
    s.v_color = named(values, "color");
    s.v_language = named(values, "language_rec");
    using Place = zor_node_rec* Geo_schema::*;
    // Pairs a member of Geo_schema with the name of the event it is to hold, so a further event
    // needs one more line here. A name that is not found leaves its member null. For cancel_event
    // that matters more: geo() uses e_cancel as its sign that this work is done and would
    // otherwise repeat it.
    for (const auto& [place, name] : std::initializer_list<std::pair<Place, const char*>>{
             {&Geo_schema::e_cancel, "cancel_event"},
             {&Geo_schema::e_text, "text_event"},
             {&Geo_schema::e_select, "select_event"},
             {&Geo_schema::e_value, "value_event"},
             {&Geo_schema::e_toggle, "toggle_event"},
             {&Geo_schema::e_create, "create_event"},
             {&Geo_schema::e_edit, "edit_event"},
             {&Geo_schema::e_delete, "delete_event"},
             {&Geo_schema::e_stop, "stop_event"},
             {&Geo_schema::e_pseudo_temp_act, "pseudo_temp_act_event"},
             {&Geo_schema::e_enum, "enum_event"},
             {&Geo_schema::e_undo, "undo_event"}})
        s.*place = s.basic_event(name);
}
} // namespace

// The first calls may return a schema without the module's nodes; they are filled in by a later
// call of geo(). A reference kept from earlier sees them then too, as it is the same object, but
// merely reading it does not bring them in.
const Geo_schema& geo()
{
    // The module's nodes are known once the applications are completed,
    // after geo registered.
    if (schema.geo != nullptr && schema.e_cancel == nullptr && glob_application_description() != nullptr)
        take_module_nodes(schema);
    return schema;
}

void geo_build_schema()
{
    // Makes repeated calls harmless, which geo_new_model and geo_load_model rely on.
    // geo_free_schema resets "geo" to null and so lets the next call build again.
    if (schema.geo != nullptr)
        return;
    Geo_schema& s = schema;
    s.basic = glob_application_description();
    // The order below matters twice: a node must exist before another refers to it, and additions
    // go to the end because the numbers of earlier nodes follow from their place. The number given
    // to append goes with the kind of child: directly under the application, objects take 1,
    // values 2, enums 3, action groups 5, menus 6, object groups 7 and events 9.
    s.geo = builder.application("geo", 5, 1);
    s.v_real = builder.append(s.geo, 2, builder.make(s.geo, "real", appl_values_of_application, att_value_text_window, nullptr,
                                      builder.spec<Zor_value_node_spec>(&make_value<Geo_real>, nullptr)));
    s.v_text = builder.append(s.geo, 2, builder.make(s.geo, "text", appl_values_of_application, 0, nullptr,
                                      builder.spec<Zor_value_node_spec>(&make_value<Geo_text>, nullptr)));
    // The name in the spec is the one vec_type was given above; real and text have no script type
    // here and pass null.
    s.v_vec = builder.append(s.geo, 2, builder.make(s.geo, "vec", appl_values_of_application, 0, nullptr,
                                     builder.spec<Zor_value_node_spec>(&make_value<Geo_vec>, "vec")));
    s.en_mode = builder.append(s.geo, 3, builder.make(s.geo, "mode", appl_enums_of_application));
    builder.append(s.en_mode, 2, builder.make(s.geo, "fast", appl_enum_fields_of_enum));
    builder.append(s.en_mode, 2, builder.make(s.geo, "slow", appl_enum_fields_of_enum));

    s.o_point = builder.append(s.geo, 1, builder.make(s.geo, "point", appl_objects_of_application, att_object_selectable, nullptr,
                                       builder.spec<Zor_object_node_spec>(&make_object<Geo_point>)));
    // Kept in the schema because Geo_point::GET_OBJVAL compares against it.
    s.ov_pos = builder.append(s.o_point, 2, builder.make(s.geo, "pos", appl_objvals_of_object, 0, s.v_vec));
    s.o_number = builder.append(s.geo, 1, builder.make(s.geo, "number", appl_objects_of_application, 0, nullptr,
                                        builder.spec<Zor_object_node_spec>(&make_object<Geo_number>)));
    builder.append(s.o_number, 2, builder.make(s.geo, "val", appl_objvals_of_object, 0, s.v_real));
    s.o_segment = builder.append(s.geo, 1, builder.make(s.geo, "segment", appl_objects_of_application, 0, nullptr,
                                         builder.spec<Zor_object_node_spec>(&make_object<Geo_segment>)));
    // "a" has to come before "b": Geo_segment::GET_OBJVAL takes the first of the two for "a".
    builder.append(s.o_segment, 2, builder.make(s.geo, "a", appl_objvals_of_object, 0, s.v_vec));
    builder.append(s.o_segment, 2, builder.make(s.geo, "b", appl_objvals_of_object, 0, s.v_vec));
    s.o_marker = builder.append(s.geo, 1, builder.make(s.geo, "marker", appl_objects_of_application, 0, nullptr,
                                        builder.spec<Zor_object_node_spec>(&make_object<Geo_marker>)));
    // "target" has to come before "tag": the property methods of Geo_marker recognise it as the
    // first property. Properties of objects are added with the number 1, as are parameters nested
    // in others, while those of actions take 2.
    builder.par(s.geo, s.o_marker, 1, "target", appl_ref_object_of_par, s.o_point);
    builder.par(s.geo, s.o_marker, 1, "tag", appl_ref_enum_of_par, s.en_mode);
    builder.append(s.o_marker, 2, builder.make(s.geo, "note", appl_objvals_of_object, 0, s.v_text));

    s.a_point_xy = builder.action(s.geo, "point_xy", 0, s.o_point, &make_action<Point_xy>);
    builder.par(s.geo, s.a_point_xy, 2, "x", appl_ref_value_of_par, s.v_real);
    builder.par(s.geo, s.a_point_xy, 2, "y", appl_ref_value_of_par, s.v_real);

    s.a_point_offset = builder.action(s.geo, "point_offset", 0, s.o_point, &make_action<Point_offset>);
    builder.par(s.geo, s.a_point_offset, 2, "p", appl_ref_object_of_par, s.o_point);
    // Optional, so Point_offset may run without it and then reads 0 for the distance.
    builder.par(s.geo, s.a_point_offset, 2, "d", appl_ref_value_of_par, s.v_real, att_par_model_optional);

    // A void action has no result type, hence the null. What it changes is named by the parameter
    // marked as victim.
    s.a_point_shift = builder.action(s.geo, "point_shift", att_action_void | att_action_manipulator, nullptr,
                             &make_action<Point_shift>);
    builder.par(s.geo, s.a_point_shift, 2, "p", appl_ref_object_of_par, s.o_point, att_par_victim);
    builder.par(s.geo, s.a_point_shift, 2, "dx", appl_ref_value_of_par, s.v_real);

    zor_node_rec* mid = builder.action(s.geo, "point_mid", 0, s.o_point, &make_action<Point_mid>);
    // The repetition has one child, "pt", which describes an element; the elements themselves are
    // what Point_mid walks through get_content().
    zor_node_rec* star = builder.par(s.geo, mid, 2, "pts", appl_star_of_par);
    builder.par(s.geo, star, 1, "pt", appl_ref_object_of_par, s.o_point);

    zor_node_rec* alt_action = builder.action(s.geo, "point_alt", 0, s.o_point, &make_action<Point_alt>);
    zor_node_rec* alt = builder.par(s.geo, alt_action, 2, "src", appl_alt_of_par);
    builder.par(s.geo, alt, 1, "src_point", appl_ref_object_of_par, s.o_point);
    builder.par(s.geo, alt, 1, "src_value", appl_ref_value_of_par, s.v_real);

    zor_node_rec* seq_action = builder.action(s.geo, "point_seq", 0, s.o_point, &make_action<Point_seq>);
    zor_node_rec* seq = builder.par(s.geo, seq_action, 2, "s", appl_sequence_of_par);
    builder.par(s.geo, seq, 1, "sx", appl_ref_value_of_par, s.v_real);
    builder.par(s.geo, seq, 1, "sy", appl_ref_value_of_par, s.v_real);

    s.a_point_split = builder.action(s.geo, "point_split", 0, s.o_point, &make_action<Point_split>);
    builder.par(s.geo, s.a_point_split, 2, "p", appl_ref_object_of_par, s.o_point);
    builder.par(s.geo, s.a_point_split, 2, "n", appl_ref_value_of_par, s.v_real);

    s.a_point_drop = builder.action(s.geo, "point_drop", att_action_drop, s.o_point, &make_action<Point_drop>);
    builder.par(s.geo, s.a_point_drop, 2, "x", appl_ref_value_of_par, s.v_real);

    zor_node_rec* named = builder.action(s.geo, "point_named", att_action_force_name_by_action, s.o_point,
                                 &make_action<Point_named>);
    builder.par(s.geo, named, 2, "x", appl_ref_value_of_par, s.v_real);

    zor_node_rec* skip = builder.action(s.geo, "point_skip", 0, s.o_point, &make_action<Point_skip>);
    // The three parameters behave differently on purpose: "x" prints a message before it is
    // filled, "extra" can be skipped, and "y" is an ordinary one. The first two get their
    // behaviour from the factory in their spec.
    builder.par(s.geo, skip, 2, "x", appl_ref_value_of_par, s.v_real, att_par_pre_action,
        builder.spec<Zor_par_node_spec>(&make_noted_par));
    builder.par(s.geo, skip, 2, "extra", appl_ref_value_of_par, s.v_real, att_par_skip,
        builder.spec<Zor_par_node_spec>(&make_skip_par));
    builder.par(s.geo, skip, 2, "y", appl_ref_value_of_par, s.v_real);

    zor_node_rec* of_number = builder.action(s.geo, "point_of_number", 0, s.o_point, &make_action<Point_of_number>);
    builder.par(s.geo, of_number, 2, "v", appl_ref_object_of_par, s.o_number);
    zor_node_rec* of_segment = builder.action(s.geo, "point_of_segment", 0, s.o_point, &make_action<Point_of_segment>);
    builder.par(s.geo, of_segment, 2, "s", appl_ref_object_of_par, s.o_segment);

    zor_node_rec* segment_of = builder.action(s.geo, "segment_of", 0, s.o_segment, &make_action<Segment_of>);
    builder.par(s.geo, segment_of, 2, "a", appl_ref_object_of_par, s.o_point);
    builder.par(s.geo, segment_of, 2, "b", appl_ref_object_of_par, s.o_point);

    zor_node_rec* mark_at = builder.action(s.geo, "mark_at", 0, s.o_marker, &make_action<Mark_at>);
    builder.par(s.geo, mark_at, 2, "x", appl_ref_value_of_par, s.v_real);

    s.a_note = builder.action(s.geo, "note", att_action_void, nullptr, &make_action<Note>);
    builder.par(s.geo, s.a_note, 2, "m", appl_ref_enum_of_par, s.en_mode);

    s.e_ping = builder.append(s.geo, 9, builder.make(s.geo, "ping", appl_events_of_application, att_event_protocol, s.v_real,
                                      builder.spec<Zor_event_node_spec>(&make_ping)));
    pong_node = builder.append(s.geo, 9, builder.make(s.geo, "pong", appl_events_of_application, att_event_passive, nullptr,
                                       builder.spec<Zor_event_node_spec>(&make_pong)));

    // An action without parameters.
    s.a_origin = builder.action(s.geo, "origin", 0, s.o_point, &make_action<Origin>);
    // The actions that create a point, for the dialogs' value column.
    builder.append(s.o_point, 6, builder.make(s.geo, nullptr, 0, 0, s.a_point_xy));
    // The entry refers to the action through its last argument and is not the action node itself,
    // so an action can be entered in more than one place, as point_xy is.
    builder.append(s.o_point, 6, builder.make(s.geo, nullptr, 0, 0, s.a_origin));
    s.a_point_root = builder.action(s.geo, "point_root", 0, s.o_point, &make_action<Point_root>);
    builder.par(s.geo, s.a_point_root, 2, "a", appl_ref_value_of_par, s.v_real);
    // Root_par works out its candidates from "a", so the two names must stay as real_par looks
    // them up, and "a" stands first.
    builder.par(s.geo, s.a_point_root, 2, "root", appl_ref_value_of_par, s.v_real, att_par_selector,
                builder.spec<Zor_par_node_spec>(&make_root_par));
    s.a_point_at_pick = builder.action(s.geo, "point_at_pick", 0, s.o_point, &make_action<Point_at_pick>);
    builder.par(s.geo, s.a_point_at_pick, 2, "at", appl_ref_value_of_par, s.v_real, att_par_expl_selector,
                builder.spec<Zor_par_node_spec>(&make_pick_par));
    // Points can be redefined by point_xy: the type's creating actions.
    builder.append(s.o_point, 6, builder.make(s.geo, "rec_point_xy", 0, 0, s.a_point_xy));

    // Object groups of the edit and delete dialogs: two explicit ones and
    // an implicit one, which is not shown.
    auto object_group = [&](const char* name, uint32_t attributes, std::initializer_list<zor_node_rec*> types) {
        // The group gets a new reference node for each type and not the type's own node. That is
        // what lets point stand in "shapes" and in "numbers" at once.
        zor_node_rec* g = builder.append(s.geo, 7, builder.make(s.geo, name, appl_objectgroups_of_application,
                                                                attributes));
        for (zor_node_rec* t : types)
            builder.append(g, 1, builder.make(s.geo, nullptr, appl_ref_objects_of_objectgroup, 0, t));
        return g;
    };
    s.og_shapes = object_group("shapes", 0, {s.o_point, s.o_segment});
    s.og_hidden = object_group("hidden", att_objectgroup_implicit, {s.o_marker});
    s.og_numbers = object_group("numbers", 0, {s.o_number, s.o_point});
    s.og_empty = object_group("nothing", 0, {});
    // Create mode's menus and action groups: "geo" with the groups
    // "points" (point_xy, origin and the object type number) and "notes"
    // (note); "more" with "notes"; a temporary menu "aux" with "points";
    // and an implicit menu.
    zor_node_rec* home = s.geo;
    // The entries may be actions or object types; "points" mixes the two with number. As with
    // object groups, they are references, so "notes" can be shared by several menus.
    auto group = [&](const char* name, std::initializer_list<zor_node_rec*> entries) {
        zor_node_rec* g = builder.append(home, 5, builder.make(home, name, appl_actiongroups_of_application));
        for (zor_node_rec* e : entries)
            builder.append(g, 1, builder.make(home, nullptr, appl_ref_actions_of_actiongroup, 0, e));
        return g;
    };
    auto menu = [&](const char* name, uint32_t attributes, std::initializer_list<zor_node_rec*> groups) {
        zor_node_rec* m = builder.append(home, 6, builder.make(home, name, appl_menus_of_application, attributes));
        for (zor_node_rec* g : groups)
            builder.append(m, 1, builder.make(home, nullptr, appl_ref_actiongroups_of_menu, 0, g));
        return m;
    };
    s.g_points = group("points", {s.a_point_xy, s.a_origin, s.o_number});
    s.g_notes = group("notes", {s.a_note});
    // The groups must be made before the menus, because a menu's entries point at the group nodes.
    s.m_geo = menu("geo_menu", 0, {s.g_points, s.g_notes});
    s.m_more = menu("more_menu", 0, {s.g_notes});
    s.m_aux = menu("aux_menu", att_menu_temporary, {s.g_points});
    menu("hidden_menu", att_menu_implicit, {s.g_notes});
    s.a_point_any = builder.action(s.geo, "point_any", 0, s.o_point, &make_action<Point_any>);
    builder.par(s.geo, s.a_point_any, 2, "o", appl_any_of_par);
    // Shares the class Point_any: that class reads the object of the first parameter without
    // asking for its name, so it serves an "any" parameter and an alternative of object branches
    // alike.
    s.a_point_either = builder.action(s.geo, "point_either", 0, s.o_point, &make_action<Point_any>);
    zor_node_rec* either = builder.par(s.geo, s.a_point_either, 2, "e", appl_alt_of_par, nullptr, att_par_model_optional);
    builder.par(s.geo, either, 1, "e_point", appl_ref_object_of_par, s.o_point, att_par_model_optional);
    builder.par(s.geo, either, 1, "e_number", appl_ref_object_of_par, s.o_number, att_par_model_optional);
    // point_sum (items: star of item_point | item_value) -> point at the
    // sum of the points' x and the numbers.
    zor_node_rec* sum = builder.action(s.geo, "point_sum", 0, s.o_point, &make_action<Point_sum>);
    // This repetition and the later ones are given Geo_star through their spec; "pts" of point_mid
    // is not.
    zor_node_rec* items = builder.par(s.geo, sum, 2, "items", appl_star_of_par, nullptr, 0,
                                      builder.spec<Zor_par_node_spec>(&make_geo_star));
    zor_node_rec* item = builder.par(s.geo, items, 1, "item", appl_alt_of_par);
    builder.par(s.geo, item, 1, "item_point", appl_ref_object_of_par, s.o_point);
    builder.par(s.geo, item, 1, "item_value", appl_ref_value_of_par, s.v_real);
    // points_shift (ps: star of points as victims, dx), a void manipulator.
    zor_node_rec* shift_all = builder.action(s.geo, "points_shift", att_action_void | att_action_manipulator, nullptr,
                                             &make_action<Points_shift>);
    zor_node_rec* ps = builder.par(s.geo, shift_all, 2, "ps", appl_star_of_par, nullptr, 0,
                                   builder.spec<Zor_par_node_spec>(&make_geo_star));
    builder.par(s.geo, ps, 1, "pv", appl_ref_object_of_par, s.o_point, att_par_victim);
    builder.par(s.geo, shift_all, 2, "dx", appl_ref_value_of_par, s.v_real);

    // point_at_or_xy (w: w_xy: sequence of wx, wy | w_point: point) ->
    // point (a list is a pair before it is a point).
    zor_node_rec* at_or_xy = builder.action(s.geo, "point_at_or_xy", 0, s.o_point, &make_action<Point_at_or_xy>);
    zor_node_rec* w = builder.par(s.geo, at_or_xy, 2, "w", appl_alt_of_par);
    zor_node_rec* w_xy = builder.par(s.geo, w, 1, "w_xy", appl_sequence_of_par);
    builder.par(s.geo, w_xy, 1, "wx", appl_ref_value_of_par, s.v_real);
    builder.par(s.geo, w_xy, 1, "wy", appl_ref_value_of_par, s.v_real);
    builder.par(s.geo, w, 1, "w_point", appl_ref_object_of_par, s.o_point);

    // Objects whose properties are a repetition and an alternative, and an
    // action whose repetition holds sequences; after everything else so
    // that the numbers above stay.
    s.o_cluster = builder.append(s.geo, 1, builder.make(s.geo, "cluster", appl_objects_of_application, 0, nullptr,
                                                        builder.spec<Zor_object_node_spec>(&make_object<Zor_object>)));
    s.p_cluster_members = builder.par(s.geo, s.o_cluster, 1, "members", appl_star_of_par, nullptr, 0,
                                      builder.spec<Zor_par_node_spec>(&make_geo_star));
    builder.par(s.geo, s.p_cluster_members, 1, "member", appl_ref_object_of_par, s.o_point);
    s.o_anchor = builder.append(s.geo, 1, builder.make(s.geo, "anchor", appl_objects_of_application, 0, nullptr,
                                                       builder.spec<Zor_object_node_spec>(&make_object<Geo_anchor>)));
    // Kept in the schema because Geo_anchor recognises its branches by asking whether a node lies
    // below this one.
    s.p_anchor_at = builder.par(s.geo, s.o_anchor, 1, "at", appl_alt_of_par);
    builder.par(s.geo, s.p_anchor_at, 1, "at_point", appl_ref_object_of_par, s.o_point);
    builder.par(s.geo, s.p_anchor_at, 1, "at_number", appl_ref_object_of_par, s.o_number);
    s.a_point_path = builder.action(s.geo, "point_path", 0, s.o_point, &make_action<Point_path>);
    zor_node_rec* legs = builder.par(s.geo, s.a_point_path, 2, "legs", appl_star_of_par, nullptr, 0,
                                     builder.spec<Zor_par_node_spec>(&make_geo_star));
    // Two levels of nesting: the repetition holds legs, and a leg holds lx and ly. Point_path
    // follows them with a get_content() per level and takes lx as the first of the pair.
    zor_node_rec* leg = builder.par(s.geo, legs, 1, "leg", appl_sequence_of_par);
    builder.par(s.geo, leg, 1, "lx", appl_ref_value_of_par, s.v_real);
    builder.par(s.geo, leg, 1, "ly", appl_ref_value_of_par, s.v_real);
    // The group "constructions" of geo_menu, after everything else so that
    // the numbers above stay: point_root, point_offset and point_mid, for
    // the sessions that choose a solution and pick objects in a viewport.
    s.g_constructions = group("constructions", {s.a_point_root, s.a_point_offset, mid});
    // Added to the finished menu instead of being listed when the menu was made, since the group
    // did not exist then.
    builder.append(s.m_geo, 1, builder.make(home, nullptr, appl_ref_actiongroups_of_menu, 0, s.g_constructions));

    // Figures and their sub-object types, and an action whose repetition
    // takes points and figures alike; after everything else so that the
    // numbers above stay.
    auto figure_type = [&](const char* name, uint32_t attributes, zor_node_rec* base) {
        zor_node_rec* t = builder.append(s.geo, 1, builder.make(s.geo, name, appl_objects_of_application,
                                                                attributes | att_object_selectable, nullptr,
                                                                builder.spec<Zor_object_node_spec>(&make_object<Geo_figure>)));
        // The relation is entered on both sides, so it can be followed from a type to its base and
        // from a base to its sub-types. The base must exist already, which fixes the order below:
        // figure, then circle, then ring.
        if (base != nullptr) {
            builder.append(t, 4, builder.make(s.geo, nullptr, appl_is_subclass_of_of_object, 0, base));
            builder.append(base, 5, builder.make(s.geo, nullptr, appl_has_subclasses_of_object, 0, t));
        }
        return t;
    };
    s.o_figure = figure_type("figure", 0, nullptr);
    s.o_blob = figure_type("blob", att_object_implicit, s.o_figure);
    builder.par(s.geo, s.o_blob, 1, "spot", appl_ref_object_of_par, s.o_point);
    s.o_square = figure_type("square", 0, s.o_figure);
    s.o_circle = figure_type("circle", 0, s.o_figure);
    s.p_circle_centre = builder.par(s.geo, s.o_circle, 1, "centre", appl_ref_object_of_par, s.o_point);
    s.o_ring = figure_type("ring", 0, s.o_circle);
    s.a_point_gather = builder.action(s.geo, "point_gather", 0, s.o_point, &make_action<Point_gather>);
    zor_node_rec* gathered = builder.par(s.geo, s.a_point_gather, 2, "items", appl_star_of_par, nullptr, 0,
                                         builder.spec<Zor_par_node_spec>(&make_geo_star));
    zor_node_rec* gather = builder.par(s.geo, gathered, 1, "gather", appl_alt_of_par);
    builder.par(s.geo, gather, 1, "g_point", appl_ref_object_of_par, s.o_point);
    builder.par(s.geo, gather, 1, "g_figure", appl_ref_object_of_par, s.o_figure);

    // The start-up completes and initialises the applications.
    s.geo_app = std::make_unique<Zor_application>(s.geo, nullptr, "geo", "V2.10");
}

void geo_free_schema()
{
    // The application was created on the nodes that the builder made, so it goes first and the
    // nodes after it. Resetting the schema last drops the pointers to them and lets
    // geo_build_schema start afresh.
    schema.geo_app.reset();
    builder.clear();
    schema = Geo_schema{};
}

Zor_object* geo_new_model(const char* name)
{
    // The schema must be there before the units are linked, because the start-up is what completes
    // and initialises it. geo_load_model keeps the same order.
    geo_build_schema();
    pcl_link_units();
    Zor_object* model = dbm_new_model(name, "", false, false, nullptr, nullptr);
    if (model != nullptr)
        dbm_set_active_basket(model->get_user_rec());
    // Emptied once the model exists, so the log covers what happens from here on; this is done
    // even when no model could be made.
    geo_pings().clear();
    return model;
}

Zor_object* geo_load_model(const char* path)
{
    geo_build_schema();
    pcl_link_units();
    zor_node_rec* kind = dbm_blob_kind("model");
    Zor_object* model = dbm_new_model("m", path, false, false, nullptr, kind);
    if (model == nullptr)
        return nullptr;
    // The new model is made the active one before its file is read. The reader is given the same
    // basket, so the content goes into the model just created.
    dbm_set_active_basket(model->get_user_rec());
    Zor_fil_model_input_class reader(kind, model->get_user_rec(), path, false,
                                     Zor_fil_model_input_class::source_file, nullptr, false);
    // ok() is asked twice: here for whether the file can be read at all, and in the return for
    // whether the reading itself went well.
    if (reader.ok())
        reader.read(true, false);
    return reader.ok() ? model : nullptr;
}

bool geo_save_model(Zor_object* model, const char* path)
{
    Fil_save_request request;
    request.kind = dbm_blob_kind("model");
    request.comment = "session";
    request.message = "save";
    // Any outcome other than "saved" counts as failure; the caller learns no more than that.
    return fil_save_model(model, path, request) == Fil_save_result::saved;
}

// ---- the structural dump -----------------------------------------------------------------------------

namespace {

// Collects the text of one dump. "index" must be complete before ref is called, or an object
// further down the list would be reported as "#outside".
struct Dumper {
    std::map<const Zor_object*, int> index;
    std::ostringstream out;

    std::string literal(Zor_value* value)
    {
        if (value == nullptr)
            return "-";
        Kex_symbol_rec cell;
        // Values are printed by way of a script cell, so a single path serves all value types and
        // the text follows what WRITE_TO_SYMBOL writes.
        value->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
        Kex_dyn_textline line;
        line.print_symbol(&cell, 0, 0, 0, 1);
        line.flush_all();
        return line.text().content();
    }

    std::string ref(const Zor_object* object)
    {
        auto it = index.find(object);
        // Gives "#3" for the object numbered 3, "#outside" for one that was not numbered, such as
        // an object of the module, and "#none" for null. Numbers are used because addresses would
        // differ from run to run.
        return it != index.end() ? "#" + std::to_string(it->second) : (object != nullptr ? "#outside" : "#none");
    }

    std::string pars(Zor_par* first)
    {
        std::string text;
        for (Zor_par* p = first; p != nullptr; p = p->get_next()) {
            if (!text.empty())
                text += ", ";
            text += std::string(dbm_node_name(p->get_node())) + "=";
            switch (p->kind()) {
            case typ_object:
            case typ_any: text += ref(p->get_object()); break;
            // An omitted value is printed as "unset", so it can be told from one that was given as
            // 0.
            case typ_value: text += p->is_value_set() ? literal(p->get_value()) : "unset"; break;
            case typ_enum: text += dbm_node_name(p->get_enum()); break;
            case typ_star:
            // Calls itself for the content, so a repetition of sequences such as "legs" comes out
            // as braces within braces.
            case typ_seq: text += "{" + pars(static_cast<Zor_par*>(p->get_content())) + "}"; break;
            default: text += "?"; break;
            }
        }
        return text;
    }
};

}  // namespace

namespace {

// The module's objects of a model (the views an interactive run gives it,
// which a batch run does not) are not the geometry's.
bool geo_node(const zor_node_rec* node)
{
    // Compares the index of the application, so the schema must be built before a model is dumped.
    // A null node belongs to no application and gives false.
    return node != nullptr && node->applic_index == schema.geo->applic_index;
}
bool dumped(const Zor_object* o) { return geo_node(o->get_main_type()); }

} // namespace

std::string geo_dump_model(Zor_basket_rec* model)
{
    Dumper d;
    // Numbers follow the order of the model's list and include deleted objects, so deleting one
    // does not renumber those behind it. This needs a pass of its own because a line may refer to
    // an object that comes later.
    int n = 0;
    for (Zor_object* o = model->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (dumped(o))
            d.index[o] = n++;
    // Values are compared as evaluation leaves them.
    for (Zor_object* o = model->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (!o->deleted_on() && dumped(o))
            o->eval();
    for (Zor_object* o = model->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        if (!dumped(o))
            continue;
        d.out << d.ref(o) << " " << dbm_node_name(o->get_main_type());
        // Both tests are needed: the flag says that the object has a name, and the pointer must
        // not be null when it is printed.
        if (o->get_flag(flag_name) && o->get_name() != nullptr)
            d.out << " \"" << o->get_name() << "\"";
        if (o->deleted_on())
            d.out << " deleted";
        if (o->get_flag(flag_hidden_effect))
            d.out << " hidden";
        if (o->is_effect())
            d.out << " effect";
        for (zor_node_rec* v = cdl_get_objvals_of_object(o->get_main_type()); v != nullptr; v = v->right)
            d.out << " " << dbm_node_name(v) << "=" << d.literal(o->GET_OBJVAL(v));
        Zor_sequence properties;
        // Built just to find out whether the type has properties at all; without any, the "props"
        // part is left out.
        properties.build_properties(o->get_main_type(), false);
        if (properties.first() != nullptr) {
            // An object without a master action has its parameter sequence built for the printing
            // and freed right after, so the dump leaves it as it was. One that already had a
            // sequence keeps it.
            bool temporary = o->get_master_action() == nullptr;
            if (temporary)
                o->build_par_sequence(nullptr, false);
            d.out << " props(" << d.pars(o->get_master_action()) << ")";
            if (temporary)
                o->free_par_sequence();
        }
        if (Zor_action* creator = o->get_is_created_by())
            d.out << " by " << dbm_node_name(creator->get_node()) << "(" << d.pars(creator->get_pars()) << ")";
        if (const std::vector<Dbm_attrib_entry>* entries =
                o->attribute_manager() != nullptr ? o->attribute_manager()->entries(o) : nullptr)
            for (const Dbm_attrib_entry& e : *entries)
                d.out << " attr " << e.name.content() << "=" << e.text.content() << ":" << e.type
                      << (e.referenced != nullptr ? " ref " + d.ref(e.referenced) : "");
        d.out << "\n";
    }
    // Actions with a result appear in the lines of the objects they created. Those without one,
    // such as point_shift and note, would be missing, so they are listed here.
    for (Zor_action* a = model->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
        if (a->select_result() == nullptr &&
            geo_node(a->get_node()))
            d.out << "action " << dbm_node_name(a->get_node()) << "(" << d.pars(a->get_pars()) << ")\n";
    // The word is printed even when there are no pings, so dumps with and without them have the
    // same shape.
    d.out << "pings";
    for (double p : geo_pings())
        d.out << " " << p;
    d.out << "\n";
    return d.out.str();
}

/*
 * Builds the "fio" test schema beside the basic module and implements the values, objects and
 * actions that its nodes create. fio_build_schema stores node pointers in one file-wide record and
 * gives the value, object and action nodes their factories; the code behind those nodes then looks
 * its parameters and properties up in the same record. An action reads its parameters, writes into
 * its result or its argument, and reports failure through ok. Files are read and written by the
 * value records, and those of the point and the marker reach back into the object that owns them.
 * The schema therefore has to be built before the rest is used, and fio_free_schema empties the
 * record again.
 */
#include "fio_schema.h"
#include "schema_builder.h"

#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/fil_userdefs.h"

#include "dbm/dbm_value_copy.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"
#include "runtime/mif_buffer.h"

#include "basic_core/basic_register.h"
#include "basic_core/o_user.h"
#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_group.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Empty until fio_build_schema runs and empty again after fio_free_schema, so the node comparisons
// below mean something only between the two calls.
Fio_schema schema;
Schema_builder builder;

template <class T>
Zor_object* make_object(Zor_basket_rec* basket, Zor_action* creator, uint32_t nr, Zor_id* id, zor_node_rec* node)
{
    return new T(basket, node, creator, nr, id, node);
}

// An instance of a user-defined object type is a user object of the
// module, with the type as its main type.
Zor_object* make_user_object(Zor_basket_rec* basket, Zor_action* creator, uint32_t nr, Zor_id* id, zor_node_rec* node)
{
    return new Basic_user(basket, creator, nr, id, node);
}

// The value is default constructed, so a point or marker state made here has a null owner; that is
// why their methods test owner_ before they use it. The address of each instantiation also names
// the type in dbm_declare_complete_copy.
template <class T>
Zor_value* make_value()
{
    return new T;
}

// Gives 0 for a parameter that is not found or is not a real, so callers can't tell that from a
// stored 0. A point_offset whose d is not found thus lands exactly on p.
double real_par(const Zor_action* action, const char* name)
{
    zor_boolean found = false;
    Zor_value* v = action->select_value_par(schema.par(action->get_node(), name), found);
    auto* real = found ? dynamic_cast<Fio_real*>(v) : nullptr;
    return real != nullptr ? real->v : 0;
}

// Null when the result is not a point; the actions that use this test for it and clear ok before
// they write.
Fio_point* result_point(const Zor_action* action)
{
    return fio_point(action->select_result());
}

// Sets the coordinates only; the label and tag of the result keep what they had.
class Point_xy : public Zor_action {
public:
    using Zor_action::Zor_action;
    void EXECUTE(zor_boolean& ok) override
    {
        Fio_point* r = result_point(this);
        if (r == nullptr) {
            ok = false;
            return;
        }
        r->x = real_par(this, "x");
        r->y = real_par(this, "y");
    }
};

// Puts the result to the right of p: p at (2, 5) with d 3 gives (5, 5). A negative d fails before
// anything is written, so the result keeps its earlier coordinates, while d 0 passes.
class Point_offset : public Zor_action {
public:
    using Zor_action::Zor_action;
    void EXECUTE(zor_boolean& ok) override
    {
        const double d = real_par(this, "d");
        Fio_point* p = fio_point(select_obj_par(schema.par(get_node(), "p")));
        Fio_point* r = result_point(this);
        if (d < 0 || p == nullptr || r == nullptr) {
            ok = false;
            return;
        }
        r->x = p->x + d;
        r->y = p->y;
    }
};

// Moves its argument in place and has no result, so each execution adds up: x 1 with dx 2 becomes
// 3, then 5 when run again. A p that is not a point is passed over without clearing ok.
class Point_shift : public Zor_action {
public:
    using Zor_action::Zor_action;
    void EXECUTE(zor_boolean&) override
    {
        if (Fio_point* p = fio_point(select_obj_par(schema.par(get_node(), "p"))))
            p->x += real_par(this, "dx");
    }
};

// The mean of the listed points: (0, 0) and (4, 2) give (2, 1). Entries that are not points are
// left out of the sums and of the count.
class Point_mid : public Zor_action {
public:
    using Zor_action::Zor_action;
    void EXECUTE(zor_boolean& ok) override
    {
        double x = 0, y = 0;
        int n = 0;
        // The first parameter is the star; its content is the first element, and the others follow
        // through get_next.
        for (Zor_par* e = static_cast<Zor_par*>(get_pars()->get_content()); e != nullptr; e = e->get_next())
            if (Fio_point* p = fio_point(e->get_object())) {
                x += p->x;
                y += p->y;
                ++n;
            }
        Fio_point* r = result_point(this);
        // Also keeps an empty list, or one without points, from dividing by zero.
        if (n == 0 || r == nullptr) {
            ok = false;
            return;
        }
        r->x = x / n;
        r->y = y / n;
    }
};

// Takes x from whichever alternative the parameter holds now, a point or a real. y is not written
// in either case.
class Point_alt : public Zor_action {
public:
    using Zor_action::Zor_action;
    void EXECUTE(zor_boolean& ok) override
    {
        Zor_par* p = get_pars();
        Fio_point* r = result_point(this);
        // An object that is not a point falls through to the value test and from there to the
        // failure at the end.
        if (r != nullptr && p->is_objectpar() && fio_point(p->get_object()) != nullptr)
            r->x = fio_point(p->get_object())->x;
        else if (r != nullptr && p->is_valuepar() && dynamic_cast<Fio_real*>(p->get_value()) != nullptr)
            r->x = static_cast<Fio_real*>(p->get_value())->v;
        else
            ok = false;
    }
};

// The weighted mean of x alone: x 1 with weight 1 and x 4 with weight 2 give (1 + 8) / 3 = 3. y of
// the result is left as it was.
class Point_weighted : public Zor_action {
public:
    using Zor_action::Zor_action;
    void EXECUTE(zor_boolean& ok) override
    {
        double x = 0, w = 0;
        // Two levels to walk: each element of the star holds a sequence, whose first parameter is
        // the point and whose next one is the weight. The order in which the schema declares them
        // matters here, as they are not looked up by name.
        for (Zor_par* e = static_cast<Zor_par*>(get_pars()->get_content()); e != nullptr; e = e->get_next()) {
            Zor_par* p = static_cast<Zor_par*>(e->get_content());
            Zor_par* weight = p != nullptr ? p->get_next() : nullptr;
            Fio_point* point = p != nullptr ? fio_point(p->get_object()) : nullptr;
            // An element with no weight adds to neither sum, so its point drops out of the mean
            // instead of counting with some default weight.
            if (point == nullptr || weight == nullptr || dynamic_cast<Fio_real*>(weight->get_value()) == nullptr)
                continue;
            const double k = static_cast<Fio_real*>(weight->get_value())->v;
            x += k * point->x;
            w += k;
        }
        Fio_point* r = result_point(this);
        // Covers an empty list, a list where each element was skipped, and weights that cancel
        // out, such as 1 and -1.
        if (w == 0 || r == nullptr) {
            ok = false;
            return;
        }
        r->x = x / w;
    }
};

// Copies p to the result and places n further points in a row to its right: p at (10, 3) with n 2
// gives the result (10, 3) and effects at (11, 3) and (12, 3).
class Point_split : public Zor_action {
public:
    using Zor_action::Zor_action;
    void EXECUTE(zor_boolean& ok) override
    {
        Fio_point* p = fio_point(select_obj_par(schema.par(get_node(), "p")));
        Fio_point* r = result_point(this);
        if (p == nullptr || r == nullptr) {
            ok = false;
            return;
        }
        r->x = p->x;
        r->y = p->y;
        // A handful of effects is all the tests need; more is a damaged file.
        const double count = real_par(this, "n");
        // Written as a negated range so that NaN fails too. It has to come before the cast,
        // because converting a double that doesn't fit an int is undefined. The result already has
        // p's coordinates when this fails.
        if (!(count >= 0 && count <= 64)) {
            ok = false;
            return;
        }
        // Truncates, so 2.9 makes two effects.
        const int n = static_cast<int>(count);
        for (int k = 1; k <= n; ++k) {
            // A variable of the base type is needed because the address of a Fio_point pointer
            // does not convert to that of a Zor_object pointer.
            Zor_object* key = p;
            // Each effect is asked for by its number k, from 1, together with p as the key.
            // Numbering them differently would ask for other effects.
            auto* e = fio_point(find_or_create_result_v(schema.o_point, static_cast<int16_t>(k), 1, &key));
            if (e == nullptr)
                continue;
            e->x = p->x + k;
            e->y = p->y;
        }
    }
};

// Keeps a pointer to the point, not its position, so later moves of the point show through the
// marker. A missing target fails; a result that is not a marker is passed over.
class Mark : public Zor_action {
public:
    using Zor_action::Zor_action;
    void EXECUTE(zor_boolean& ok) override
    {
        Zor_object* target = select_obj_par(schema.par(get_node(), "target"));
        if (target == nullptr) {
            ok = false;
            return;
        }
        if (auto* marker = dynamic_cast<Fio_marker*>(select_result()))
            marker->target = target;
    }
};

// p has to be there but is only tested: the pin's own target and tag are not set here and change
// only through SET_PROPERTY.
class Pin_to : public Zor_action {
public:
    using Zor_action::Zor_action;
    void EXECUTE(zor_boolean& ok) override
    {
        auto* pin = dynamic_cast<Fio_pin*>(select_result());
        if (pin == nullptr || select_obj_par(schema.par(get_node(), "p")) == nullptr) {
            ok = false;
            return;
        }
        pin->note.text = "pinned";
    }
};

// Executing it changes nothing and never fails; what it offers is its parameters, among them an
// enum field and one of any kind.
class Note : public Zor_action {
public:
    using Zor_action::Zor_action;
    void EXECUTE(zor_boolean&) override {}
};

template <class T>
Zor_action* make_action(Zor_basket_rec* basket, uint32_t nr, Zor_id* id, zor_boolean result, zor_node_rec* node)
{
    return new T(basket, node, nr, id, result, node);
}

// The readers below take their buffer from here and ignore the input they are passed, while the
// writers use the buffer of their output argument.
Zor_mif_buffer_class* in() { return fil_input_buffer(); }

}  // namespace

// ---- values --------------------------------------------------------------------------------------

void Fio_real::COPY(const Zor_value* source, int) { v = static_cast<const Fio_real*>(source)->v; }
zor_boolean Fio_real::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) { return kex_read_real(cell, &v); }
void Fio_real::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) { cell->set_real(v); }
// get_double has no spare value to signal a failure, so the buffer is asked afterwards; v has been
// overwritten by then.
zor_boolean Fio_real::READ_FROM_FILE(Zor_fil_model_input_class*)
{
    v = in()->get_double();
    return !in()->read_error();
}
zor_boolean Fio_real::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    return output->buffer()->put_double(v);
}
zor_node_rec* Fio_real::get_node() const { return schema.v_real; }
// The nodes are compared first because the cast is valid only for another Fio_real. The numbers
// must match exactly, without tolerance, and NaN equals nothing.
bool Fio_real::operator==(const Zor_value& other) const
{
    return other.get_node() == get_node() && static_cast<const Fio_real&>(other).v == v;
}

void Fio_text::COPY(const Zor_value* source, int) { text = static_cast<const Fio_text*>(source)->text; }
zor_boolean Fio_text::READ_FROM_FILE(Zor_fil_model_input_class*) { return in()->get_string(text); }
zor_boolean Fio_text::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    return output->buffer()->put_string(text);
}
zor_node_rec* Fio_text::get_node() const { return schema.v_text; }

// Carries x and y from owner to owner; label and tag stay as they are in the target. If either
// side has no owner, nothing happens.
void Fio_point_state::COPY(const Zor_value* source, int)
{
    const Fio_point* from = static_cast<const Fio_point_state*>(source)->owner_;
    if (owner_ != nullptr && from != nullptr) {
        owner_->x = from->x;
        owner_->y = from->y;
    }
}
// Reads all four fields before it looks at the owner, so the buffer moves past the whole record
// even when there is nowhere to store it. The order x, y, label, tag must stay the same as in
// WRITE_TO_FILE.
zor_boolean Fio_point_state::READ_FROM_FILE(Zor_fil_model_input_class*)
{
    const double x = in()->get_double();
    const double y = in()->get_double();
    const double label = in()->get_double();
    zor_node_rec* tag = fil_read_optional_node();
    if (owner_ != nullptr) {
        owner_->x = x;
        owner_->y = y;
        owner_->label = label;
        owner_->tag = tag;
    }
    return !in()->read_error();
}
// Without an owner it writes zeros and no tag instead of leaving fields out, so the record keeps
// the layout that READ_FROM_FILE expects.
zor_boolean Fio_point_state::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = output->buffer();
    out->put_double(owner_ != nullptr ? owner_->x : 0);
    out->put_double(owner_ != nullptr ? owner_->y : 0);
    out->put_double(owner_ != nullptr ? owner_->label : 0);
    // The tag as the point's property reports it: none stands for fast.
    fil_write_optional_node_reference(owner_ == nullptr ? nullptr : owner_->tag != nullptr ? owner_->tag : schema.ef_fast);
    return true;
}
zor_node_rec* Fio_point_state::get_node() const { return schema.v_pstate; }

zor_boolean Fio_marker_state::READ_FROM_FILE(Zor_fil_model_input_class*)
{
    // The reference has to be read in both cases to get past it. This local takes it when there is
    // no owner and is gone on return, which is why the second argument differs then.
    Zor_object* none = nullptr;
    // A value of its own (not an object's) keeps no target.
    fil_read_optional_reference(owner_ != nullptr ? &owner_->target : &none, owner_ == nullptr);
    return !in()->read_error();
}
zor_boolean Fio_marker_state::WRITE_TO_FILE(Zor_fil_model_output_class*)
{
    fil_write_optional_object_reference(owner_ != nullptr ? owner_->target : nullptr);
    return true;
}
// Hands over the address of the target, not a copy of the pointer, so the function can replace the
// reference in place. An unset target is not reported.
void Fio_marker_state::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    if (owner_ != nullptr && owner_->target != nullptr)
        function(&owner_->target, data);
}
zor_node_rec* Fio_marker_state::get_node() const { return schema.v_mstate; }

// ---- objects -------------------------------------------------------------------------------------

Zor_value* Fio_point::GET_OBJVAL(zor_node_rec* node) { return node == schema.ov_pos ? &state : nullptr; }

// Other nodes and a null content are ignored. The cast relies on fio_build_schema declaring the
// label with the real value type.
void Fio_point::SET_PROPERTY(zor_node_rec* node, Zor_value* content)
{
    if (node == schema.p_label && content != nullptr)
        label = static_cast<Fio_real*>(content)->v;
}

void Fio_point::SET_PROPERTY(zor_node_rec* node, zor_node_rec* field)
{
    if (node == schema.p_tag)
        tag = field;
}

// For the label, content must point to a Fio_real; it is cast without a test.
zor_boolean Fio_point::GET_PROPERTY(zor_node_rec* node, Zor_value* content)
{
    if (node != schema.p_label)
        return false;
    static_cast<Fio_real*>(content)->v = label;
    return true;
}

// An unset tag still answers true, with fast as the field, in line with what the state record
// writes to a file.
zor_boolean Fio_point::GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field)
{
    if (node != schema.p_tag)
        return false;
    field = tag != nullptr ? tag : schema.ef_fast;
    return true;
}

Zor_value* Fio_marker::GET_OBJVAL(zor_node_rec* node) { return node == schema.ov_target ? &state : nullptr; }

void Fio_marker::SET_PROPERTY(zor_node_rec* node, Zor_object* content)
{
    if (node == schema.p_target)
        target = content;
}

// False means either a different property or a target not set yet; content is null in both cases.
zor_boolean Fio_marker::GET_PROPERTY(zor_node_rec* node, Zor_object*& content)
{
    content = node == schema.p_target ? target : nullptr;
    return content != nullptr;
}

// The node is not looked at because the pin has a single object value, the note.
Zor_value* Fio_pin::GET_OBJVAL(zor_node_rec*) { return &note; }

void Fio_pin::SET_PROPERTY(zor_node_rec* node, Zor_object* content)
{
    if (node == schema.p_pin_target)
        target = content;
}

void Fio_pin::SET_PROPERTY(zor_node_rec* node, zor_node_rec* field)
{
    if (node == schema.p_pin_tag)
        tag = field;
}

zor_boolean Fio_pin::GET_PROPERTY(zor_node_rec* node, Zor_object*& content)
{
    content = node == schema.p_pin_target ? target : nullptr;
    return content != nullptr;
}

// Unlike the point, an unset tag is reported as missing and not replaced by fast.
zor_boolean Fio_pin::GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field)
{
    field = node == schema.p_pin_tag ? tag : nullptr;
    return field != nullptr;
}

Fio_point* fio_point(Zor_object* object) { return zor_object_cast<Fio_point>(object, schema.o_point); }

// ---- the schema ----------------------------------------------------------------------------------

zor_node_rec* Fio_schema::par(zor_node_rec* action_node, const char* name) const
{
    // Follows the sibling chain only, so a parameter nested in a star, alternative or sequence,
    // such as "pt" in point_mid, is not found from the action node. Names must match exactly, case
    // included.
    for (zor_node_rec* p = cdl_get_pars_of_action(action_node); p != nullptr; p = p->right)
        if (std::strcmp(dbm_node_name(p), name) == 0)
            return p;
    return nullptr;
}

// Searches the basic module's blob enum, not the mode enum of "fio", so "fast" gives null.
zor_node_rec* Fio_schema::kind(const char* name) const
{
    for (zor_node_rec* f = cdl_get_enum_fields_of_enum(en_blob); f != nullptr; f = f->right)
        if (std::strcmp(f->name, name) == 0)
            return f;
    return nullptr;
}

// The reference stays good across a free and a rebuild, but node pointers copied out of it do not.
const Fio_schema& fio() { return schema; }

void fio_install_basic()
{
    // Static because the file layer is handed its address; the same object serves each later call.
    static Basic_file_hooks basic;
    fil_install_basic(&basic, "basic records");
}

// The order of the steps matters twice: a node must exist before another refers to it, as v_real
// before the point's label, and the position of a node decides the number that stored files use
// for it. New nodes therefore go after the existing ones.
void fio_build_schema()
{
    Fio_schema& s = schema;
    builder.version_nr = 3;
    // The module first, as the start-up registers it: its nodes are the
    // schema's, "fio" only adds its own beside them.
    basic_module_register();
    // Addresses of nodes that the module itself owns; the builder makes only the "fio" nodes that
    // follow.
    s.basic = &n_basic;
    s.o_user = &n_basic_user;
    s.v_image = &n_basic_image;
    s.v_user_rec = &n_basic_user_rec;
    s.v_symbolic_name = &n_basic_symbolic_name;
    s.en_blob = &n_basic_zor_blob_type_enum;
    s.o_view = &n_basic_view;
    s.v_comment = &n_basic_comment;
    s.a_model_save = &n_basic_model_save;
    s.a_layer_save = &n_basic_layer_save_externa;
    s.a_udo_save = &n_basic_udo_save;
    s.a_uda_save = &n_basic_uda_save;
    s.v_filename = &n_basic_filename;

    s.fio = builder.application("fio", 5, 1);
    s.v_real = builder.append(s.fio, 2, builder.make(s.fio, "real", appl_values_of_application, 0, nullptr,
                                      builder.spec<Zor_value_node_spec>(&make_value<Fio_real>, "real")));
    s.v_text = builder.append(s.fio, 2, builder.make(s.fio, "text", appl_values_of_application, 0, nullptr,
                                      builder.spec<Zor_value_node_spec>(&make_value<Fio_text>, "text")));
    // Their COPY sets the whole value; the point state's reaches into its owner.
    dbm_declare_complete_copy(&make_value<Fio_real>);
    dbm_declare_complete_copy(&make_value<Fio_text>);
    s.v_pstate = builder.append(s.fio, 2, builder.make(s.fio, "pstate", appl_values_of_application, 0, nullptr,
                                        builder.spec<Zor_value_node_spec>(&make_value<Fio_point_state>, "pstate")));
    // The attribute marks a value that refers to an object, and Fio_marker_state overrides
    // FIND_OBJECT to match.
    s.v_mstate = builder.append(s.fio, 2, builder.make(s.fio, "mstate", appl_values_of_application, att_value_ref_object, nullptr,
                                        builder.spec<Zor_value_node_spec>(&make_value<Fio_marker_state>, "mstate")));
    s.en_mode = builder.append(s.fio, 3, builder.make(s.fio, "mode", appl_enums_of_application));
    s.ef_fast = builder.append(s.en_mode, 2, builder.make(s.fio, "fast", appl_enum_fields_of_enum));
    s.ef_slow = builder.append(s.en_mode, 2, builder.make(s.fio, "slow", appl_enum_fields_of_enum));

    // The state change attribute goes with the STATE_CHANGE override of the point, which logs each
    // signal.
    s.o_point = builder.append(s.fio, 1, builder.make(s.fio, "point", appl_objects_of_application,
                                       att_object_selectable | att_object_state_change, nullptr,
                                       builder.spec<Zor_object_node_spec>(&make_object<Fio_point>)));
    s.p_label = builder.par(s.fio, s.o_point, 1, "label", appl_ref_value_of_par, s.v_real);
    s.p_tag = builder.par(s.fio, s.o_point, 1, "tag", appl_ref_enum_of_par, s.en_mode);
    s.ov_pos = builder.append(s.o_point, 2, builder.make(s.fio, "pos", appl_objvals_of_object, 0, s.v_pstate));
    s.o_marker = builder.append(s.fio, 1, builder.make(s.fio, "marker", appl_objects_of_application,
                                        att_object_selectable | att_object_special_values, nullptr,
                                        builder.spec<Zor_object_node_spec>(&make_object<Fio_marker>)));
    s.p_target = builder.par(s.fio, s.o_marker, 1, "target", appl_ref_object_of_par, s.o_point);
    s.ov_target = builder.append(s.o_marker, 2, builder.make(s.fio, "target_ref", appl_objvals_of_object, 0, s.v_mstate));

    s.a_point_xy = builder.action(s.fio, "point_xy", 0, s.o_point, &make_action<Point_xy>);
    builder.par(s.fio, s.a_point_xy, 2, "x", appl_ref_value_of_par, s.v_real);
    builder.par(s.fio, s.a_point_xy, 2, "y", appl_ref_value_of_par, s.v_real);

    s.a_point_offset = builder.action(s.fio, "point_offset", 0, s.o_point, &make_action<Point_offset>);
    builder.par(s.fio, s.a_point_offset, 2, "p", appl_ref_object_of_par, s.o_point);
    builder.par(s.fio, s.a_point_offset, 2, "d", appl_ref_value_of_par, s.v_real, att_par_model_optional);

    // Void, so there is no result type to name; the victim attribute on p marks the object that
    // the action changes.
    s.a_point_shift = builder.action(s.fio, "point_shift", att_action_void | att_action_manipulator, nullptr,
                             &make_action<Point_shift>);
    builder.par(s.fio, s.a_point_shift, 2, "p", appl_ref_object_of_par, s.o_point, att_par_victim);
    builder.par(s.fio, s.a_point_shift, 2, "dx", appl_ref_value_of_par, s.v_real);

    s.a_point_mid = builder.action(s.fio, "point_mid", 0, s.o_point, &make_action<Point_mid>);
    // The star is itself a parameter and becomes the parent of "pt", which describes one element
    // of the list.
    zor_node_rec* star = builder.par(s.fio, s.a_point_mid, 2, "pts", appl_star_of_par);
    builder.par(s.fio, star, 1, "pt", appl_ref_object_of_par, s.o_point);

    s.a_point_alt = builder.action(s.fio, "point_alt", 0, s.o_point, &make_action<Point_alt>);
    zor_node_rec* alt = builder.par(s.fio, s.a_point_alt, 2, "src", appl_alt_of_par);
    builder.par(s.fio, alt, 1, "src_point", appl_ref_object_of_par, s.o_point);
    builder.par(s.fio, alt, 1, "src_value", appl_ref_value_of_par, s.v_real, att_par_model_optional);

    s.a_point_weighted = builder.action(s.fio, "point_weighted", 0, s.o_point, &make_action<Point_weighted>);
    zor_node_rec* items = builder.par(s.fio, s.a_point_weighted, 2, "items", appl_star_of_par);
    // The sequence groups one point with its weight. p must stay ahead of w, since Point_weighted
    // takes the weight as the parameter next to the point.
    zor_node_rec* item = builder.par(s.fio, items, 1, "item", appl_sequence_of_par);
    builder.par(s.fio, item, 1, "p", appl_ref_object_of_par, s.o_point);
    builder.par(s.fio, item, 1, "w", appl_ref_value_of_par, s.v_real, att_par_model_optional);

    s.a_point_split = builder.action(s.fio, "point_split", 0, s.o_point, &make_action<Point_split>);
    builder.par(s.fio, s.a_point_split, 2, "p", appl_ref_object_of_par, s.o_point);
    builder.par(s.fio, s.a_point_split, 2, "n", appl_ref_value_of_par, s.v_real);

    s.a_mark = builder.action(s.fio, "mark", 0, s.o_marker, &make_action<Mark>);
    builder.par(s.fio, s.a_mark, 2, "target", appl_ref_object_of_par, s.o_point);

    s.a_note = builder.action(s.fio, "note", att_action_void | att_action_manipulator, nullptr, &make_action<Note>);
    builder.par(s.fio, s.a_note, 2, "p", appl_ref_object_of_par, s.o_point, att_par_victim);
    builder.par(s.fio, s.a_note, 2, "m", appl_ref_enum_of_par, s.en_mode);
    builder.par(s.fio, s.a_note, 2, "o", appl_any_of_par);

    // Uses the factory for Basic_user, so its instances are the module's own class and not one
    // defined for these tests.
    s.o_udo = builder.append(s.fio, 1, builder.make(s.fio, "udo", appl_objects_of_application, att_object_selectable | att_object_user,
                                     nullptr, builder.spec<Zor_object_node_spec>(&make_user_object)));
    s.ov_udo_rec = builder.append(s.o_udo, 2, builder.make(s.fio, "udo_rec", appl_objvals_of_object, 0, s.v_user_rec));
    s.o_pin = builder.append(s.fio, 1, builder.make(s.fio, "pin", appl_objects_of_application, att_object_selectable,
                                     nullptr, builder.spec<Zor_object_node_spec>(&make_object<Fio_pin>)));
    s.p_pin_target = builder.par(s.fio, s.o_pin, 1, "pin_target", appl_ref_object_of_par, s.o_point);
    s.p_pin_tag = builder.par(s.fio, s.o_pin, 1, "pin_tag", appl_ref_enum_of_par, s.en_mode);
    // The node is not kept in the record, as the pin returns its note for whatever node it is
    // asked about.
    builder.append(s.o_pin, 2, builder.make(s.fio, "pin_note", appl_objvals_of_object, 0, s.v_text));
    s.a_pin_to = builder.action(s.fio, "pin_to", 0, s.o_pin, &make_action<Pin_to>);
    builder.par(s.fio, s.a_pin_to, 2, "p", appl_ref_object_of_par, s.o_point);

    // Comes after the last node: the application is made from the finished tree, and a node
    // appended later would miss the two passes below.
    s.fio_app = std::make_unique<Zor_application>(s.fio, nullptr, "fio", "V2.10");
    dbm_init_applications();
    dbm_complete_node_records();
}

void fio_free_schema()
{
    // The application goes first because it was made from a node of the builder. The record is
    // reset last, so that fio() hands out null pointers and not stale ones.
    schema.fio_app.reset();
    builder.clear();
    schema = Fio_schema{};
}

// Meant to run once at the start of a process, which it ends with status 1 if the folder can't be
// made. The folder is not removed here.
std::string fio_bench_setup(const char* pattern)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp != nullptr ? tmp : "/tmp") + "/" + pattern;
    // mkdtemp replaces the X's inside the string's own buffer, so dir holds the real folder name
    // from here on.
    if (::mkdtemp(dir.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    fut_config_dir_user = dir.c_str();
    fut_batch = true;
    // The schema comes before the file layer is connected and the module's hooks are installed, so
    // both find the nodes in place.
    fio_build_schema();
    fil_connect_object_system();
    fio_install_basic();
    fil_set_build_date("100824");
    return dir;
}

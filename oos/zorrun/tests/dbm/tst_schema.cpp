/*
 * Defines a small schema of points, markers, gauges and probes, with actions whose results are
 * easy to work out by hand, for testing how the object system runs and repeats actions.
 * register_tst ties each node to a factory; the object system makes objects and actions through
 * these and calls EXECUTE, which looks its parameters up by name, counts itself and writes to its
 * result or its input. The nodes sit in one file-wide schema, so tst_build_schema must have run
 * before anything else here is used. What the actions did is gathered in process-wide records and
 * hooks, which the cases read, clear or install.
 */
#include "tst_schema.h"

#include "dbm/dbm_basic_nodes.h"
#include "schema_builder.h"

#include "basic_core/basic_register.h"
#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_step_run.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_id.h"
#include "kex/kex_symbol.h"

#include <algorithm>
#include <cstring>

namespace {

// One schema and one builder serve the whole process. The classes below read the nodes out of
// schema each time they need one, so they follow whatever tst_build_schema last filled in and must
// not run after tst_free_schema.
Tst_schema schema;
Schema_builder builder;

// ---- factories ---------------------------------------------------------------------

template <class T>
Zor_object* make_object(Zor_basket_rec* basket, Zor_action* creator, uint32_t nr, Zor_id* id, zor_node_rec* node)
{
    // The node comes in as an argument instead of being fixed by T, because register_tst uses
    // Tst_point for entity, tagged and point alike.
    return new T(basket, node, creator, nr, id, node);
}

Zor_value* make_real() { return new Tst_real; }
Zor_value* make_vec() { return new Tst_vec; }
Zor_event* make_ping() { return new Zor_event(schema.e_ping); }

// A parameter that is not set reads as 0, so an offset whose optional d was left out lands on its
// input point. The cast relies on the named parameter being declared with v_real.
double real_par(const Zor_action* action, const char* name)
{
    zor_boolean found = false;
    Zor_value* v = action->select_value_par(schema.par(action->get_node(), name), found);
    return found && v != nullptr ? static_cast<Tst_real*>(v)->v : 0;
}

// An unchecked cast, valid only for actions whose node names point or a subclass of it as the
// result. Void actions must not call it.
Tst_point* result_point(const Zor_action* action)
{
    return static_cast<Tst_point*>(action->select_result());
}

// Base of the test actions. A derived EXECUTE calls count once per run, so that a case can check
// how often, and in what order, the object system really executed something.
class Counting_action : public Zor_action {
public:
    using Zor_action::Zor_action;

protected:
    void count()
    {
        // Keyed by the node's name and not by the class, so point_offset and probe_offset are
        // counted apart although both run Point_offset.
        ++tst_executions()[dbm_node_name(get_node())];
        tst_log().push_back(this);
        // The hook comes after both records, so it sees this execution included, and before the
        // derived class writes any position. An empty std::function throws when called, hence the
        // test.
        if (tst_on_execute())
            tst_on_execute()(this);
    }
};

class Point_xy : public Counting_action {
public:
    using Counting_action::Counting_action;
    void EXECUTE(zor_boolean&) override
    {
        count();
        result_point(this)->pos.x = real_par(this, "x");
        result_point(this)->pos.y = real_par(this, "y");
    }
};

class Point_offset : public Counting_action {
public:
    using Counting_action::Counting_action;
    // Its inputs read first, then counted, then failed or placed: in the
    // order the class's run of replayed steps takes it (dbm/dbm_step_run.h),
    // whose read answers whether it would succeed.
    void EXECUTE(zor_boolean& ok) override
    {
        Reads reads;
        const bool readable = read(this, reads);
        count();
        if (!readable) {
            // A refused execution has been counted and logged all the same, and the result keeps
            // the position it had.
            ok = false;
            return;
        }
        place(reads);
    }

    // What read gathers for place. d is a copy, but p points at the live input, so its coordinates
    // are taken only when place runs, after the execution hook.
    struct Reads {
        const Tst_point* p = nullptr;
        double d = 0;
    };
    // Static and free of side effects, so the replay can ask it about a step without executing the
    // step. It refuses a negative d and an input that is no point; d is filled in even when the
    // answer is false.
    static bool read(const Zor_action* action, Reads& reads)
    {
        reads.d = real_par(action, "d");
        reads.p = tst_point(action->select_obj_par(schema.par(action->get_node(), "p")));
        return reads.d >= 0 && reads.p != nullptr;
    }
    // The way in for a replayed step: the second half of EXECUTE, with the reading already done.
    // It may be called only with reads for which read answered true, since place uses p unchecked.
    void executed(const Reads& reads)
    {
        count();
        place(reads);
    }

private:
    // Moves along x only: an input at (3, 2) with d 1 gives (4, 2).
    void place(const Reads& reads)
    {
        result_point(this)->pos.x = reads.p->pos.x + reads.d;
        result_point(this)->pos.y = reads.p->pos.y;
    }
};

// Fits Point_offset to the two calls a replayed run makes, read and write. The cast in write holds
// because the offsets' factories make a Point_offset or the Listening_offset derived from it;
// another class must not be given this run.
struct Offset_kernel {
    using Reads = Point_offset::Reads;
    bool read(const Zor_action* action, Reads& reads) const { return Point_offset::read(action, reads); }
    void write(Zor_action* action, const Reads& reads) { static_cast<Point_offset*>(action)->executed(reads); }
};

std::size_t offset_run(Dbm_step_run& run, std::size_t from)
{
    // The kernel has no data of its own, so a new one for each call is enough. The start position
    // and the returned count belong to dbm_replay_step_run and pass through untouched.
    Offset_kernel kernel;
    return dbm_replay_step_run(run, from, kernel);
}

// The same kernel said to write its result alone: its write counts and
// calls the execution hook too, which a case may use to break the promise.
struct Quiet_offset_kernel : Offset_kernel {
    static constexpr bool writes_result_alone = true;
};

std::size_t quiet_offset_run(Dbm_step_run& run, std::size_t from)
{
    Quiet_offset_kernel kernel;
    return dbm_replay_step_run(run, from, kernel);
}

// Changes its input in place instead of computing a result, so running it twice is not the same as
// running it once: x 1 with dx 2 becomes 3, then 5. To get the right position again, the point
// must first be recomputed by its own action.
class Point_shift : public Counting_action {
public:
    using Counting_action::Counting_action;
    void EXECUTE(zor_boolean&) override
    {
        count();
        if (Tst_point* p = tst_point(select_obj_par(schema.par(get_node(), "p"))))
            p->pos.x += real_par(this, "dx");
    }
};

class Point_mid : public Counting_action {
public:
    using Counting_action::Counting_action;
    void EXECUTE(zor_boolean& ok) override
    {
        count();
        Zor_par* star = find_par(schema.par(get_node(), "pts"));
        double x = 0, y = 0;
        int n = 0;
        // The star's content is a linked list of parameters, one for each point given. Entries
        // that are no points are left out of the sum and of n alike, so the mean stays right: x 1,
        // 2 and 6 give 9 / 3 = 3.
        for (Zor_par* e = static_cast<Zor_par*>(star->get_content()); e != nullptr; e = e->get_next()) {
            if (Tst_point* p = tst_point(e->get_object())) {
                x += p->pos.x;
                y += p->pos.y;
                ++n;
            }
        }
        // With no point at all the division below would be 0 / 0, so the action is refused and the
        // result left as it was.
        if (n == 0) {
            ok = false;
            return;
        }
        result_point(this)->pos.x = x / n;
        result_point(this)->pos.y = y / n;
    }
};

// Takes its x from either a point or a plain value, whichever alternative was stored.
class Point_alt : public Counting_action {
public:
    using Counting_action::Counting_action;
    void EXECUTE(zor_boolean& ok) override
    {
        count();
        // The first parameter is taken directly instead of by name, because its kind tells which
        // alternative is present. An object parameter that holds no point passes both tests by and
        // ends in the refusal. Only x is written, whichever branch is taken.
        Zor_par* p = get_pars();
        if (p->is_objectpar() && tst_point(p->get_object()) != nullptr) {
            result_point(this)->pos.x = tst_point(p->get_object())->pos.x;
        } else if (p->is_valuepar()) {
            result_point(this)->pos.x = static_cast<Tst_real*>(p->get_value())->v;
        } else {
            ok = false;
        }
    }
};

// One action with several results: the main one on the input point and n more to its right. With p
// at x 4 and n 2 the main result is at 4 and the others at 5 and 6.
class Point_split : public Counting_action {
public:
    using Counting_action::Counting_action;
    void EXECUTE(zor_boolean& ok) override
    {
        count();
        Tst_point* p = tst_point(select_obj_par(schema.par(get_node(), "p")));
        if (p == nullptr) {
            ok = false;
            return;
        }
        result_point(this)->pos.x = p->pos.x;
        result_point(this)->pos.y = p->pos.y;
        // The conversion cuts off the fraction, so 2.9 makes two further points; with n below 1
        // the loop makes none.
        int n = int(real_par(this, "n"));
        for (int k = 1; k <= n; ++k) {
            Zor_object* key = p;
            // The number k and the key p identify each further point, so a repeated execution can
            // find the one it made before instead of adding another. Changing either would break
            // that link.
            auto* e = tst_point(find_or_create_result_v(schema.o_point, int16_t(k), 1, &key));
            e->pos.x = p->pos.x + k;
            e->pos.y = p->pos.y;
        }
    }
};

// Its node's att_action_drop is what sets it apart from the other point actions; the body just
// counts and places x.
class Point_drop : public Counting_action {
public:
    using Counting_action::Counting_action;
    void EXECUTE(zor_boolean&) override
    {
        count();
        result_point(this)->pos.x = real_par(this, "x");
    }
};

// Its effects are computed by effect actions of point_offset (p, k) hung on
// them; it refuses a point left of the y axis once it has made them.
class Point_fan : public Counting_action {
public:
    using Counting_action::Counting_action;
    void EXECUTE(zor_boolean& ok) override
    {
        count();
        Tst_point* p = tst_point(select_obj_par(schema.par(get_node(), "p")));
        if (p == nullptr) {
            ok = false;
            return;
        }
        result_point(this)->pos.x = p->pos.x;
        result_point(this)->pos.y = p->pos.y;
        int n = int(real_par(this, "n"));
        for (int k = 1; k <= n; ++k) {
            Zor_object* key = p;
            // The id is needed only for the lookup and is freed straight after it, ahead of the
            // null check, so that the early return does not leak it.
            Zor_id* id = dbm_make_effect_id(this, int16_t(k), 1, &key);
            Zor_action* offset = dbm_find_effect_action(this, nullptr, schema.a_point_offset, id);
            dbm_free_id(id);
            if (offset == nullptr) {
                ok = false;
                return;
            }
            // Only the parameters are stored here. The position, p's x plus k, is computed when
            // the effect action itself executes, and that execution is counted under point_offset.
            Tst_real d(k);
            offset->store_object_par(p, schema.par(schema.a_point_offset, "p"));
            offset->store_value_par(&d, schema.par(schema.a_point_offset, "d"));
        }
        // Checked last on purpose: for p at x -1 with n 2, both effect actions have their
        // parameters and the main result its position when the refusal comes.
        if (p->pos.x < 0)
            ok = false;
    }
};

// The count, the log entry and the hook are all it does; its parameter m is not read.
class Note : public Counting_action {
public:
    using Counting_action::Counting_action;
    void EXECUTE(zor_boolean&) override { count(); }
};

// Its marker's target is set by the test: an input the action reaches only
// through its result's property.
class Marker_make : public Counting_action {
public:
    using Counting_action::Counting_action;
    void EXECUTE(zor_boolean&) override { count(); }
};

// The counterpart of make_object for actions: one plain function per class, to be stored in the
// action's node.
template <class T>
Zor_action* make_action(Zor_basket_rec* basket, uint32_t nr, Zor_id* id, zor_boolean result, zor_node_rec* node)
{
    return new T(basket, node, nr, id, result, node);
}

// An offset of a class that answers node events: notes each post-evaluation
// event it is told.
class Listening_offset : public Point_offset {
public:
    using Point_offset::Point_offset;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override
    {
        if (node == dbm_basic_post_eval_field())
            tst_post_evals().push_back(this);
        // The event still goes to the base class and its answer is returned, so noting it does not
        // change how it is handled.
        return Point_offset::handle_node_event(node, data);
    }
};

// An offset is made of the class its node's spec names quiet (Point_offset)
// unless the tests ask for a listening one.
Zor_action* make_offset(Zor_basket_rec* basket, uint32_t nr, Zor_id* id, zor_boolean result, zor_node_rec* node)
{
    // Asked anew for each action made, so a case can mix both classes in one model. With no
    // function installed, every offset is a plain Point_offset.
    if (tst_make_listening() && tst_make_listening()())
        return make_action<Listening_offset>(basket, nr, id, result, node);
    return make_action<Point_offset>(basket, nr, id, result, node);
}

}  // namespace

// ---- values and objects --------------------------------------------------------------

void Tst_real::COPY(const Zor_value* source, int) { v = static_cast<const Tst_real*>(source)->v; }
zor_boolean Tst_real::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) { return kex_read_real(cell, &v); }
void Tst_real::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) { cell->set_real(v); }
zor_node_rec* Tst_real::get_node() const { return schema.v_real; }
// The nodes are compared first, so the cast is reached only for another real. The numbers must
// match exactly, with no tolerance.
bool Tst_real::operator==(const Zor_value& other) const
{
    return other.get_node() == get_node() && static_cast<const Tst_real&>(other).v == v;
}

void Tst_vec::COPY(const Zor_value* source, int flag)
{
    x = static_cast<const Tst_vec*>(source)->x;
    y = static_cast<const Tst_vec*>(source)->y;
    // Kept so that a case can see which flag the last copy was made with.
    copied_with = flag;
}
zor_boolean Tst_vec::handle_node_event(zor_node_rec* node, void*)
{
    // Answers yes to this one event and no to others. The null test keeps a null node from
    // matching if the field lookup yields null as well.
    return node != nullptr && node == dbm_basic_enum_field("use_first_exec");
}
// Written as a group of two reals, x before y. The group has to be set up on the cell before its
// parts are stored.
void Tst_vec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    Kex_symbol_rec part;
    part.set_real(x);
    kex_store_group_symbol(cell, &part);
    part.set_real(y);
    kex_store_group_symbol(cell, &part);
}
zor_node_rec* Tst_vec::get_node() const { return schema.v_vec; }

Zor_value* Tst_point::GET_OBJVAL(zor_node_rec* node)
{
    // Hands out the point's own position, not a copy: writing through the pointer moves the point,
    // and the pointer is good only as long as the point lives.
    return node == schema.ov_pos ? &pos : nullptr;
}

void Tst_point::SET_PROPERTY(zor_node_rec* node, Zor_value* content)
{
    // A null content leaves the old value standing.
    if (content == nullptr)
        return;
    if (node == schema.p_layer_nr)
        layer_nr = static_cast<Tst_real*>(content)->v;
    else if (node == schema.p_label)
        label = static_cast<Tst_real*>(content)->v;
}

void Tst_point::SET_PROPERTY(zor_node_rec* node, zor_node_rec* field)
{
    if (node == schema.p_tag)
        tag = field;
}

// The value is written into the caller's Tst_real. For a property it does not know it answers
// false and leaves content alone.
zor_boolean Tst_point::GET_PROPERTY(zor_node_rec* node, Zor_value* content)
{
    if (node == schema.p_layer_nr)
        static_cast<Tst_real*>(content)->v = layer_nr;
    else if (node == schema.p_label)
        static_cast<Tst_real*>(content)->v = label;
    else
        return false;
    return true;
}

zor_boolean Tst_point::GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field)
{
    if (node != schema.p_tag)
        return false;
    // A tag that was never set reads as fast. IS_PROPERTY_SET is what tells this default from a
    // tag explicitly set to fast.
    field = tag != nullptr ? tag : schema.ef_fast;
    return true;
}

zor_boolean Tst_point::IS_PROPERTY_SET(zor_node_rec* node)
{
    // Only the tag can be unset; any other property counts as set.
    return node == schema.p_tag ? tag != nullptr : true;
}

// The value is not judged and ok stays as it came. The check only gives a case a moment to step
// in, through the hook, while a level is being checked.
void Tst_probe::CHECK_PROPERTY(zor_node_rec* node, Zor_value*, const Dbm_reason*, zor_boolean&)
{
    if (node == schema.p_level && tst_on_check())
        tst_on_check()(this);
}

void Tst_marker::SET_PROPERTY(zor_node_rec* node, Zor_object* content)
{
    // Two nodes lead to the one target, because marker and gauge each declare a target parameter
    // of their own.
    if (node == schema.p_target || node == schema.p_gauge_target)
        target = content;
}

zor_boolean Tst_marker::GET_PROPERTY(zor_node_rec* node, Zor_object*& content)
{
    // False means either a node that is no target or a target not set yet; content is null in both
    // cases, never left over from before.
    content = node == schema.p_target || node == schema.p_gauge_target ? target : nullptr;
    return content != nullptr;
}

zor_boolean Tst_gauge::GET_PROPERTY(zor_node_rec* node, Zor_value* content)
{
    if (node == schema.p_note) {
        // Each read is counted, so a case can tell whether the object system asked for the
        // property or did without it. note and limit have separate counters for the same reason.
        ++note_reads;
        static_cast<Tst_real*>(content)->v = note;
    } else if (node == schema.p_limit) {
        ++limit_reads;
        static_cast<Tst_real*>(content)->v = limit;
    } else {
        return false;
    }
    return true;
}

void Tst_gauge::CHECK_PROPERTY(zor_node_rec* node, Zor_value* content, const Dbm_reason*, zor_boolean& ok)
{
    if (node != schema.p_limit || content == nullptr)
        return;
    const double v = static_cast<Tst_real*>(content)->v;
    // Noted before it is judged, so refused values appear in the list too: -1 is recorded and
    // refused, 0 recorded and accepted. ok is only ever lowered, which keeps an earlier refusal.
    checked.push_back(v);
    if (v < 0)
        ok = false;
}

void Tst_gauge::CHECK_PROPERTY(zor_node_rec* node, Zor_object* content, const Dbm_reason*, zor_boolean& ok)
{
    if (node != schema.p_gauge_target)
        return;
    // Unlike the limit check, this one records a null content as well. Whether it refuses is up to
    // the case, through refuse_target.
    targets_checked.push_back(content);
    if (refuse_target)
        ok = false;
}

// The checked cast, in contrast to result_point: null tells the caller that the object is no
// point, and several actions refuse their input on it.
Tst_point* tst_point(Zor_object* object)
{
    return zor_object_cast<Tst_point>(object, schema.o_point);
}

// ---- the schema ---------------------------------------------------------------------

zor_node_rec* Tst_schema::par(zor_node_rec* action_node, const char* name) const
{
    // Walks only the row of parameters directly under the action. It finds src of point_alt, but
    // not src_point, which hangs one level below. A name that is not there gives null.
    for (zor_node_rec* p = cdl_get_pars_of_action(action_node); p != nullptr; p = p->right)
        if (std::strcmp(dbm_node_name(p), name) == 0)
            return p;
    return nullptr;
}

const Tst_schema& tst()
{
    return schema;
}

std::map<std::string, int>& tst_executions()
{
    // A static inside the function is made on first use, so it is ready whichever file's
    // initialisers run first. The reference lets the fixture clear it.
    static std::map<std::string, int> counts;
    return counts;
}

// In order of execution, with one entry per run, so an action that ran twice appears twice. The
// pointers are not owned and may outlive their actions; they are meant for comparing.
std::vector<const Zor_action*>& tst_log()
{
    static std::vector<const Zor_action*> log;
    return log;
}

// Turns the log into positions in the given list: for actions {a, b} and a log of b, c, a it
// returns 1, -1, 0, where -1 marks an action that is not in the list.
std::vector<int> tst_logged_places(const std::vector<const Zor_action*>& actions)
{
    std::vector<int> out;
    for (const Zor_action* a : tst_log()) {
        auto it = std::find(actions.begin(), actions.end(), a);
        out.push_back(it == actions.end() ? -1 : int(it - actions.begin()));
    }
    return out;
}

zor_fref_step_run tst_offset_run(bool quiet)
{
    return quiet ? &quiet_offset_run : &offset_run;
}

// The fixture's SetUp does not reset this hook or the two below, so a case that installs one has
// to take it out again before it ends.
std::function<void(Zor_action*)>& tst_on_execute()
{
    static std::function<void(Zor_action*)> hook;
    return hook;
}

std::function<void(Zor_object*)>& tst_on_check()
{
    static std::function<void(Zor_object*)> hook;
    return hook;
}

std::function<bool()>& tst_make_listening()
{
    static std::function<bool()> ask;
    return ask;
}

// Filled by Listening_offset alone. SetUp does not clear it, so a case has to do so before
// counting.
std::vector<const Zor_action*>& tst_post_evals()
{
    static std::vector<const Zor_action*> heard;
    return heard;
}

int tst_executed(const char* action)
{
    // A name that never executed gives 0, since the lookup adds a zero entry for it.
    return tst_executions()[action];
}

namespace {

// "tst" beside the module, registered after it: numbered after it, its
// events after the module's.
void register_tst()
{
    Tst_schema& s = schema;
    // These two belong to the module and are only pointed at; the builder neither makes nor frees
    // them.
    s.basic = &n_basic;
    s.o_user = &n_basic_user;
    s.tst = builder.application("tst", 5, 1);
    // The order matters from here on: a node can be referred to only once it exists, so the values
    // and the enum come before the parameters that use them.
    s.v_real = builder.append(s.tst, 2, builder.make(s.tst, "real", appl_values_of_application, 0, nullptr,
                                      builder.spec<Zor_value_node_spec>(&make_real, "real")));
    s.v_vec = builder.append(s.tst, 2, builder.make(s.tst, "vec", appl_values_of_application, 0, nullptr,
                                     builder.spec<Zor_value_node_spec>(&make_vec, "vec")));
    s.en_mode = builder.append(s.tst, 3, builder.make(s.tst, "mode", appl_enums_of_application));
    s.ef_fast = builder.append(s.en_mode, 2, builder.make(s.tst, "fast", appl_enum_fields_of_enum));
    s.ef_slow = builder.append(s.en_mode, 2, builder.make(s.tst, "slow", appl_enum_fields_of_enum));

    s.o_entity = builder.append(s.tst, 1, builder.make(s.tst, "entity", appl_objects_of_application, 0, nullptr,
                                        builder.spec<Zor_object_node_spec>(&make_object<Tst_point>)));
    s.p_layer_nr = builder.par(s.tst, s.o_entity, 1, "layer_nr", appl_ref_value_of_par, s.v_real);
    s.o_tagged = builder.append(s.tst, 1, builder.make(s.tst, "tagged", appl_objects_of_application, 0, nullptr,
                                        builder.spec<Zor_object_node_spec>(&make_object<Tst_point>)));
    s.p_tag = builder.par(s.tst, s.o_tagged, 1, "tag", appl_ref_enum_of_par, s.en_mode);
    s.o_point = builder.append(s.tst, 1, builder.make(s.tst, "point", appl_objects_of_application, att_object_state_change,
                                       nullptr, builder.spec<Zor_object_node_spec>(&make_object<Tst_point>)));
    s.p_label = builder.par(s.tst, s.o_point, 1, "label", appl_ref_value_of_par, s.v_real);
    s.ov_pos = builder.append(s.o_point, 2, builder.make(s.tst, "pos", appl_objvals_of_object, 0, s.v_vec));
    // Each subclass link is entered from both ends: point names entity and tagged as its bases,
    // and each of them names point as a subclass. Adding a class means adding both entries.
    builder.append(s.o_point, 4, builder.make(s.tst, nullptr, appl_is_subclass_of_of_object, 0, s.o_entity));
    builder.append(s.o_point, 4, builder.make(s.tst, nullptr, appl_is_subclass_of_of_object, 0, s.o_tagged));
    builder.append(s.o_entity, 5, builder.make(s.tst, nullptr, appl_has_subclasses_of_object, 0, s.o_point));
    builder.append(s.o_tagged, 5, builder.make(s.tst, nullptr, appl_has_subclasses_of_object, 0, s.o_point));
    s.o_marker = builder.append(s.tst, 1, builder.make(s.tst, "marker", appl_objects_of_application, 0, nullptr,
                                        builder.spec<Zor_object_node_spec>(&make_object<Tst_marker>)));
    s.p_target = builder.par(s.tst, s.o_marker, 1, "target", appl_ref_object_of_par, s.o_point);
    s.o_gauge = builder.append(s.tst, 1, builder.make(s.tst, "gauge", appl_objects_of_application, 0, nullptr,
                                       builder.spec<Zor_object_node_spec>(&make_object<Tst_gauge>)));
    s.p_note = builder.par(s.tst, s.o_gauge, 1, "note", appl_ref_value_of_par, s.v_real);
    s.p_limit = builder.par(s.tst, s.o_gauge, 1, "limit", appl_ref_value_of_par, s.v_real, att_par_check);
    s.p_gauge_target = builder.par(s.tst, s.o_gauge, 1, "target", appl_ref_object_of_par, s.o_point);

    s.a_point_xy = builder.action(s.tst, "point_xy", 0, s.o_point, &make_action<Point_xy>);
    builder.par(s.tst, s.a_point_xy, 2, "x", appl_ref_value_of_par, s.v_real);
    builder.par(s.tst, s.a_point_xy, 2, "y", appl_ref_value_of_par, s.v_real);

    s.a_point_offset = builder.action(s.tst, "point_offset", 0, s.o_point, &make_offset);
    dbm_action_spec(s.a_point_offset)->quiet_class = dbm_quiet_action_class<Point_offset>();
#ifdef TST_OFFSET_RUN
    // The replay tests run again with the offsets' steps taken by their run.
    dbm_action_spec(s.a_point_offset)->step_run = &offset_run;
#endif
    builder.par(s.tst, s.a_point_offset, 2, "p", appl_ref_object_of_par, s.o_point);
    // Optional, so an offset can be closed without a d, which then counts as 0.
    builder.par(s.tst, s.a_point_offset, 2, "d", appl_ref_value_of_par, s.v_real, att_par_model_optional);

    // Void, so it has no result node; the victim mark on p says that the action changes that
    // input.
    s.a_point_shift = builder.action(s.tst, "point_shift", att_action_void | att_action_manipulator, nullptr,
                             &make_action<Point_shift>);
    builder.par(s.tst, s.a_point_shift, 2, "p", appl_ref_object_of_par, s.o_point, att_par_victim);
    builder.par(s.tst, s.a_point_shift, 2, "dx", appl_ref_value_of_par, s.v_real);

    s.a_point_mid = builder.action(s.tst, "point_mid", 0, s.o_point, &make_action<Point_mid>);
    // The star is the parameter Point_mid looks up; pt under it describes a single entry of its
    // list.
    zor_node_rec* star = builder.par(s.tst, s.a_point_mid, 2, "pts", appl_star_of_par);
    builder.par(s.tst, star, 1, "pt", appl_ref_object_of_par, s.o_point);

    s.a_point_alt = builder.action(s.tst, "point_alt", 0, s.o_point, &make_action<Point_alt>);
    zor_node_rec* alt = builder.par(s.tst, s.a_point_alt, 2, "src", appl_alt_of_par);
    // Both alternatives are optional, as an action carries one or the other.
    builder.par(s.tst, alt, 1, "src_point", appl_ref_object_of_par, s.o_point, att_par_model_optional);
    builder.par(s.tst, alt, 1, "src_value", appl_ref_value_of_par, s.v_real, att_par_model_optional);

    s.a_point_split = builder.action(s.tst, "point_split", 0, s.o_point, &make_action<Point_split>);
    builder.par(s.tst, s.a_point_split, 2, "p", appl_ref_object_of_par, s.o_point);
    builder.par(s.tst, s.a_point_split, 2, "n", appl_ref_value_of_par, s.v_real);

    s.a_point_drop = builder.action(s.tst, "point_drop", att_action_drop, s.o_point, &make_action<Point_drop>);
    builder.par(s.tst, s.a_point_drop, 2, "x", appl_ref_value_of_par, s.v_real);

    s.a_note = builder.action(s.tst, "note", att_action_void, nullptr, &make_action<Note>);
    builder.par(s.tst, s.a_note, 2, "m", appl_ref_enum_of_par, s.en_mode);

    s.a_point_fan = builder.action(s.tst, "point_fan", 0, s.o_point, &make_action<Point_fan>);
    builder.par(s.tst, s.a_point_fan, 2, "p", appl_ref_object_of_par, s.o_point);
    builder.par(s.tst, s.a_point_fan, 2, "n", appl_ref_value_of_par, s.v_real);

    s.a_marker_make = builder.action(s.tst, "marker_make", 0, s.o_marker, &make_action<Marker_make>);
    builder.par(s.tst, s.a_marker_make, 2, "n", appl_ref_value_of_par, s.v_real);

    s.o_probe = builder.append(s.tst, 1, builder.make(s.tst, "probe", appl_objects_of_application, 0, nullptr,
                                       builder.spec<Zor_object_node_spec>(&make_object<Tst_probe>)));
    s.p_level = builder.par(s.tst, s.o_probe, 1, "level", appl_ref_value_of_par, s.v_real, att_par_check);
    // Makes probe a subclass of point, again from both ends, so a probe can stand where a point is
    // expected.
    builder.append(s.o_probe, 4, builder.make(s.tst, nullptr, appl_is_subclass_of_of_object, 0, s.o_point));
    builder.append(s.o_point, 5, builder.make(s.tst, nullptr, appl_has_subclasses_of_object, 0, s.o_probe));
    // A second node for Point_offset, with a probe as result. It works because the class looks up
    // p and d under the action's own node, so both nodes must keep these parameter names. The
    // plain factory is used, so a probe offset is never a listening one.
    s.a_probe_offset = builder.action(s.tst, "probe_offset", 0, s.o_probe, &make_action<Point_offset>);
    dbm_action_spec(s.a_probe_offset)->quiet_class = dbm_quiet_action_class<Point_offset>();
    builder.par(s.tst, s.a_probe_offset, 2, "p", appl_ref_object_of_par, s.o_point);
    builder.par(s.tst, s.a_probe_offset, 2, "d", appl_ref_value_of_par, s.v_real, att_par_model_optional);

    s.e_ping = builder.append(s.tst, 9, builder.make(s.tst, "ping", appl_events_of_application, att_event_protocol, s.v_real,
                                      builder.spec<Zor_event_node_spec>(&make_ping)));

    // Made last, from the finished tree of nodes.
    s.tst_app = std::make_unique<Zor_application>(s.tst, nullptr, "tst", "V2.10");
}

}  // namespace

void tst_build_schema()
{
    // A repeated call does nothing; tst_free_schema sets the pointer back to null, which opens the
    // way for another build.
    if (schema.tst != nullptr)
        return;
    // In the order of the program's start-up: the module, the program's own
    // applications, then all are completed. The object system's interfaces
    // stay its defaults: the cases install their own stand-ins of the file
    // layer and of the module's answers, and put the defaults back.
    basic_module_register();
    register_tst();
    dbm_init_applications();
    dbm_complete_node_records();
}

void tst_free_schema()
{
    // The application was made from the tst node, so it goes before the builder drops the nodes.
    // The assignment then clears the pointers, which would otherwise lead to freed nodes.
    schema.tst_app.reset();
    builder.clear();
    schema = Tst_schema{};
    // No lookup may find the freed nodes; the module stays.
    dbm_complete_node_records();
}

#pragma once

// The object-system tests' schema: the basic module, registered as the
// program's start-up registers it (its model type "user", which makes the
// layers, and the stored-file kinds and request fields that the object
// system looks up by name), and beside it, registered after it (application
// 5, its events numbered after the module's), the application "tst":
//
//   values   real (a number), vec (x, y)
//   enum     mode: fast, slow
//   objects  entity (property layer_nr: real), tagged (property tag: mode),
//            point: entity, tagged (own property label: real; objval pos: vec),
//            marker (property target: point),
//            probe: point (own property level: real, checked by the
//                tests' check hook)
//   actions  point_xy (x, y: real) -> point
//            point_offset (p: point, d: real) -> point at p + (d, 0); fails for d < 0
//            point_shift (p: point as victim, dx: real), void manipulator
//            point_mid (pts: star of point) -> point at their mean
//            point_alt (src: alternative of point | real) -> point
//            point_split (p: point, n: real) -> point, and n effects at p + (k, 0)
//            point_drop (x: real) -> point, a drop action
//            note (m: mode), a void action
//            point_fan (p: point, n: real) -> point, and n effects made by
//                effect actions point_offset (p, k); fails for p left of x = 0
//            marker_make (n: real) -> marker (its target left to the caller)
//            probe_offset (p: point, d: real) -> probe, as point_offset

#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"

#include "signal_log.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Tst_real : public Zor_value {
public:
    double v = 0;
    explicit Tst_real(double value = 0) : v(value) {}
    void COPY(const Zor_value* source, int) override;
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    zor_node_rec* get_node() const override;
    bool operator==(const Zor_value& other) const override;
};

class Tst_vec : public Zor_value {
public:
    double x = 0, y = 0;
    // The flag of the last COPY; the value answers "use_first_exec".
    int copied_with = -1;
    void COPY(const Zor_value* source, int flag) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    zor_node_rec* get_node() const override;
};

class Tst_point : public Zor_object {
public:
    using Zor_object::Zor_object;
    Tst_vec pos;
    double layer_nr = 0;
    double label = 0;
    zor_node_rec* tag = nullptr;
    Signal_log signals;

    Zor_value* GET_OBJVAL(zor_node_rec* node) override;
    void STATE_CHANGE(int signal) override { signals.push_back(signal); }
    void SET_PROPERTY(zor_node_rec* node, Zor_value* content) override;
    void SET_PROPERTY(zor_node_rec* node, zor_node_rec* field) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_value* content) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field) override;
    zor_boolean IS_PROPERTY_SET(zor_node_rec* node) override;
    using Zor_object::GET_PROPERTY;
    using Zor_object::SET_PROPERTY;
};

class Tst_marker : public Zor_object {
public:
    using Zor_object::Zor_object;
    Zor_object* target = nullptr;
    void SET_PROPERTY(zor_node_rec* node, Zor_object* content) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_object*& content) override;
    using Zor_object::GET_PROPERTY;
    using Zor_object::SET_PROPERTY;
};

// A point whose evaluation checks its own property (the tests' check hook).
class Tst_probe : public Tst_point {
public:
    using Tst_point::Tst_point;
    void CHECK_PROPERTY(zor_node_rec* node, Zor_value* content, const Dbm_reason* reason, zor_boolean& ok) override;
    using Tst_point::CHECK_PROPERTY;
};

// A marker with two values among its properties, a note and a limit that
// its evaluation checks (a limit below zero is refused); it counts the reads
// and checks of each.
class Tst_gauge : public Tst_marker {
public:
    using Tst_marker::Tst_marker;
    double note = 0;
    double limit = 0;
    int note_reads = 0;
    int limit_reads = 0;
    std::vector<double> checked;  // the limits checked, in turn
    // The targets checked, in turn, when the target's node is given a
    // check; with refuse_target each is refused.
    std::vector<const Zor_object*> targets_checked;
    bool refuse_target = false;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_value* content) override;
    void CHECK_PROPERTY(zor_node_rec* node, Zor_value* content, const Dbm_reason* reason, zor_boolean& ok) override;
    void CHECK_PROPERTY(zor_node_rec* node, Zor_object* content, const Dbm_reason* reason, zor_boolean& ok) override;
    using Tst_marker::CHECK_PROPERTY;
    using Tst_marker::GET_PROPERTY;
};

// The nodes of the schema, built once for the test program.
struct Tst_schema {
    // the module's
    zor_node_rec* basic = nullptr;
    zor_node_rec* o_user = nullptr;
    // "tst"
    zor_node_rec* tst = nullptr;
    zor_node_rec* v_real = nullptr;
    zor_node_rec* v_vec = nullptr;
    zor_node_rec* en_mode = nullptr;
    zor_node_rec* ef_fast = nullptr;
    zor_node_rec* ef_slow = nullptr;
    zor_node_rec* o_entity = nullptr;
    zor_node_rec* p_layer_nr = nullptr;
    zor_node_rec* o_tagged = nullptr;
    zor_node_rec* p_tag = nullptr;
    zor_node_rec* o_point = nullptr;
    zor_node_rec* p_label = nullptr;
    zor_node_rec* ov_pos = nullptr;
    zor_node_rec* o_marker = nullptr;
    zor_node_rec* p_target = nullptr;
    zor_node_rec* o_gauge = nullptr;
    zor_node_rec* p_note = nullptr;
    zor_node_rec* p_limit = nullptr;
    zor_node_rec* p_gauge_target = nullptr;
    zor_node_rec* o_probe = nullptr;
    zor_node_rec* p_level = nullptr;
    zor_node_rec* a_point_xy = nullptr;
    zor_node_rec* a_point_offset = nullptr;
    zor_node_rec* a_point_shift = nullptr;
    zor_node_rec* a_point_mid = nullptr;
    zor_node_rec* a_point_alt = nullptr;
    zor_node_rec* a_point_split = nullptr;
    zor_node_rec* a_point_drop = nullptr;
    zor_node_rec* a_note = nullptr;
    zor_node_rec* a_point_fan = nullptr;
    zor_node_rec* a_marker_make = nullptr;
    zor_node_rec* a_probe_offset = nullptr;
    zor_node_rec* e_ping = nullptr;
    std::unique_ptr<Zor_application> tst_app;

    // A parameter node of an action by name.
    zor_node_rec* par(zor_node_rec* action, const char* name) const;
};

const Tst_schema& tst();
// The module (once a process) and "tst" beside it; "tst" only once until
// it is freed.
void tst_build_schema();
// Frees "tst"; the module stays.
void tst_free_schema();

// EXECUTE counts by action node name.
std::map<std::string, int>& tst_executions();
int tst_executed(const char* action);
// Every execution in order.
std::vector<const Zor_action*>& tst_log();
// The log's actions by their place among `actions` (-1 for another).
std::vector<int> tst_logged_places(const std::vector<const Zor_action*>& actions);
// Called with the action at the start of every execution, when set.
std::function<void(Zor_action*)>& tst_on_execute();
// Called with the probe at each check of its level, when set.
std::function<void(Zor_object*)>& tst_on_check();
// The offsets' run of replayed steps, for their node's spec (the schema
// leaves it unset); `quiet`: the run of a kernel said to write its result
// alone (dbm/dbm_step_run.h).
zor_fref_step_run tst_offset_run(bool quiet = false);
// Asked at each offset made, when set: true makes one of a class that
// answers node events (the spec's quiet class is the plain one).
std::function<bool()>& tst_make_listening();
// The listening offsets told a post-evaluation event, in order.
std::vector<const Zor_action*>& tst_post_evals();

Tst_point* tst_point(Zor_object* object);

#pragma once

// The schema of the model file tests: the basic module registered as the
// program's start-up registers it (its models and layers, views, preview
// image, user records, user-definition file tables, stored-file kinds and
// save actions), and beside it a small application whose value records
// read and write themselves:
//
//   "fio" (application 5, registered after "basic"):
//     values  real, text, pstate (a point's coordinates and properties),
//             mstate (a marker's target)
//     enum    mode: fast, slow
//     objects point (properties label: real, tag: mode), marker (property
//             target: point)
//     actions point_xy (x, y) -> point
//             point_offset (p: point, d: real) -> point      d: model optional
//             point_shift (p: victim point, dx: real)         void manipulator
//             point_mid (pts: star of point) -> point
//             point_alt (src: point | real) -> point           real: model optional
//             point_weighted (items: star of (p: point, w: real)) -> point
//                                                             w: model optional
//             point_split (p: point, n: real) -> point and n effects
//             mark (target: point) -> marker
//             note (p: victim point, m: mode, o: any), void manipulator

#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "file_io/fil_hooks.h"
#include "runtime/zor_dynstring.h"

#include "basic_records/s_file_hooks.h"

#include "signal_log.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Fio_real : public Zor_value {
public:
    double v = 0;
    explicit Fio_real(double value = 0) : v(value) {}
    void COPY(const Zor_value* source, int) override;
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class*) override;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class*) override;
    zor_node_rec* get_node() const override;
    bool operator==(const Zor_value& other) const override;
};

class Fio_text : public Zor_value {
public:
    Zor_dynstring text;
    void COPY(const Zor_value* source, int) override;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class*) override;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class*) override;
    zor_node_rec* get_node() const override;
};

class Fio_point;
class Fio_marker;

// The state of a point object as its value record.
class Fio_point_state : public Zor_value {
public:
    explicit Fio_point_state(Fio_point* owner = nullptr) : owner_(owner) {}
    void COPY(const Zor_value* source, int) override;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class*) override;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class*) override;
    zor_node_rec* get_node() const override;

private:
    Fio_point* owner_;
};

class Fio_marker_state : public Zor_value {
public:
    explicit Fio_marker_state(Fio_marker* owner = nullptr) : owner_(owner) {}
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class*) override;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class*) override;
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_node_rec* get_node() const override;

private:
    Fio_marker* owner_;
};

class Fio_point : public Zor_object {
public:
    using Zor_object::Zor_object;
    double x = 0, y = 0, label = 0;
    zor_node_rec* tag = nullptr;
    Signal_log signals;
    Fio_point_state state{this};

    Zor_value* GET_OBJVAL(zor_node_rec* node) override;
    // Called after a point has logged a signal (none when empty): lets a
    // test act from inside a read.
    static inline std::function<void(Fio_point&, int)> on_signal;
    void STATE_CHANGE(int signal) override
    {
        signals.push_back(signal);
        if (on_signal)
            on_signal(*this, signal);
    }
    void SET_PROPERTY(zor_node_rec* node, Zor_value* content) override;
    void SET_PROPERTY(zor_node_rec* node, zor_node_rec* field) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_value* content) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field) override;
    using Zor_object::GET_PROPERTY;
    using Zor_object::SET_PROPERTY;
};

class Fio_marker : public Zor_object {
public:
    using Zor_object::Zor_object;
    Zor_object* target = nullptr;
    Fio_marker_state state{this};
    Zor_value* GET_OBJVAL(zor_node_rec* node) override;
    void SET_PROPERTY(zor_node_rec* node, Zor_object* content) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_object*& content) override;
    using Zor_object::GET_PROPERTY;
    using Zor_object::SET_PROPERTY;
};

// Unlike the marker, keeps its target and tag only as properties: its
// value is a note that says nothing of them.
class Fio_pin : public Zor_object {
public:
    using Zor_object::Zor_object;
    Zor_object* target = nullptr;
    zor_node_rec* tag = nullptr;
    Fio_text note;
    Zor_value* GET_OBJVAL(zor_node_rec* node) override;
    void SET_PROPERTY(zor_node_rec* node, Zor_object* content) override;
    void SET_PROPERTY(zor_node_rec* node, zor_node_rec* field) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_object*& content) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field) override;
    using Zor_object::GET_PROPERTY;
    using Zor_object::SET_PROPERTY;
};

// The module's nodes the tests use, and the nodes of "fio".
struct Fio_schema {
    zor_node_rec* basic = nullptr;
    zor_node_rec* o_user = nullptr;
    zor_node_rec* v_image = nullptr;
    zor_node_rec* v_user_rec = nullptr;
    zor_node_rec* v_symbolic_name = nullptr;
    zor_node_rec* en_blob = nullptr;
    zor_node_rec* o_view = nullptr;
    zor_node_rec* v_comment = nullptr;
    zor_node_rec* a_model_save = nullptr;
    zor_node_rec* a_layer_save = nullptr;
    zor_node_rec* a_udo_save = nullptr;
    zor_node_rec* a_uda_save = nullptr;
    zor_node_rec* v_filename = nullptr;
    zor_node_rec* fio = nullptr;
    zor_node_rec* v_real = nullptr;
    zor_node_rec* v_text = nullptr;
    zor_node_rec* v_pstate = nullptr;
    zor_node_rec* v_mstate = nullptr;
    zor_node_rec* en_mode = nullptr;
    zor_node_rec* ef_fast = nullptr;
    zor_node_rec* ef_slow = nullptr;
    zor_node_rec* o_point = nullptr;
    zor_node_rec* p_label = nullptr;
    zor_node_rec* p_tag = nullptr;
    zor_node_rec* ov_pos = nullptr;
    zor_node_rec* o_marker = nullptr;
    zor_node_rec* p_target = nullptr;
    zor_node_rec* ov_target = nullptr;
    zor_node_rec* a_point_xy = nullptr;
    zor_node_rec* a_point_offset = nullptr;
    zor_node_rec* a_point_shift = nullptr;
    zor_node_rec* a_point_mid = nullptr;
    zor_node_rec* a_point_alt = nullptr;
    zor_node_rec* a_point_weighted = nullptr;
    zor_node_rec* a_point_split = nullptr;
    zor_node_rec* a_mark = nullptr;
    zor_node_rec* a_note = nullptr;
    // Added after the nodes above, so that their numbers stay as stored in
    // the corpus files.
    //   "fio": object udo, an instance of a user-defined object type
    //   (att_object_user; a user object of the module, objval udo_rec:
    //   user_rec).
    zor_node_rec* o_udo = nullptr;
    zor_node_rec* ov_udo_rec = nullptr;
    //   "fio": object pin (properties pin_target: point, pin_tag: mode;
    //   objval pin_note: text), action pin_to (p: point) -> pin, which
    //   writes the note only.
    zor_node_rec* o_pin = nullptr;
    zor_node_rec* p_pin_target = nullptr;
    zor_node_rec* p_pin_tag = nullptr;
    zor_node_rec* a_pin_to = nullptr;
    std::unique_ptr<Zor_application> fio_app;

    zor_node_rec* par(zor_node_rec* action, const char* name) const;
    zor_node_rec* kind(const char* name) const;
};

const Fio_schema& fio();
// Registers the basic module (once a process), then "fio" beside it.
void fio_build_schema();
void fio_free_schema();
Fio_point* fio_point(Zor_object* object);

// Installs the module's side of the file layer (Basic_file_hooks) again,
// after a test put its own in place; such a test derives from it and
// answers only its own question.
void fio_install_basic();

// A benchmark's process set up for models: a configuration folder of its
// own made under TMPDIR from `pattern` (ending in XXXXXX), batch mode, the
// schema, the file layer and a fixed build date. Returns the folder.
std::string fio_bench_setup(const char* pattern);

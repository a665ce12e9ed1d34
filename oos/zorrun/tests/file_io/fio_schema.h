#pragma once

// A small schema for the model file tests, built like the object-system
// tests' schema, with value records that read and write themselves:
//
//   "basic" (application 1), standing in for the basic module:
//     object  user (a model or a nested model; objval user_rec)
//     values  image (the preview), user_rec (a basket's record and, for a
//             nested model, its objects), symbolic_name, ud_fil_tab
//     enum    zor_blob_type_enum with the stored-file kinds, numbered as
//             the basic schema numbers them (model 17342 ...)
//   "fio" (application 5):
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
#include "file_io/fil_ud_table.h"
#include "runtime/zor_dynstring.h"

#include "signal_log.h"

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

// A basket's record: two flags and, for a nested model, its objects.
class Fio_user_rec : public Zor_value {
public:
    explicit Fio_user_rec(Zor_object* owner = nullptr) : owner_(owner) {}
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class*) override;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class*) override;
    zor_node_rec* get_node() const override;

private:
    Zor_object* owner_;
};

class Fio_image : public Zor_value {
public:
    std::string bytes;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class*) override;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class*) override;
    zor_node_rec* get_node() const override;
};

class Fio_ud_table : public Zor_value {
public:
    Fil_ud_file_table table;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class*) override;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class*) override;
    zor_node_rec* get_node() const override;
};

// The values of the save actions: a reference to a model or layer object, a
// reference to a user-definition node, and a comment with its script form.
class Fio_model_ref : public Zor_value {
public:
    Zor_object* model = nullptr;
    void COPY(const Zor_value* source, int) override;
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_node_rec* get_node() const override;
};

class Fio_definition_ref : public Zor_value {
public:
    zor_node_rec* definition = nullptr;
    void COPY(const Zor_value* source, int) override;
    zor_node_rec* get_node() const override;
};

class Fio_comment : public Zor_value {
public:
    Zor_dynstring text;
    void COPY(const Zor_value* source, int) override;
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    zor_node_rec* get_node() const override;
};

class Fio_point : public Zor_object {
public:
    using Zor_object::Zor_object;
    double x = 0, y = 0, label = 0;
    zor_node_rec* tag = nullptr;
    Signal_log signals;
    Fio_point_state state{this};

    Zor_value* GET_OBJVAL(zor_node_rec* node) override;
    void STATE_CHANGE(int signal) override { signals.push_back(signal); }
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

class Fio_user : public Zor_object {
public:
    using Zor_object::Zor_object;
    Fio_user_rec record{this};
    Zor_value* GET_OBJVAL(zor_node_rec* node) override;
};

// A view object; a text stands in for its view record.
class Fio_view : public Zor_object {
public:
    using Zor_object::Zor_object;
    Fio_text record;
    Zor_value* GET_OBJVAL(zor_node_rec* node) override;
};

struct Fio_schema {
    zor_node_rec* basic = nullptr;
    zor_node_rec* o_user = nullptr;
    zor_node_rec* ov_user_rec = nullptr;
    zor_node_rec* v_image = nullptr;
    zor_node_rec* v_user_rec = nullptr;
    zor_node_rec* v_symbolic_name = nullptr;
    zor_node_rec* v_ud_fil_tab = nullptr;
    zor_node_rec* en_blob = nullptr;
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
    //   "basic": object view (objval view_rec: text); values model_ref,
    //   definition_ref, comment, filename (another file-name value); actions model_save and layer_save_external
    //   (model / layer: model_ref, fname: symbolic_name, comment), udo_save
    //   and uda_save (name: definition_ref, fname, comment).
    //   "fio": object udo, an instance of a user-defined object type
    //   (att_object_user; objval user_rec).
    zor_node_rec* o_view = nullptr;
    zor_node_rec* ov_view = nullptr;
    zor_node_rec* v_model_ref = nullptr;
    zor_node_rec* v_definition_ref = nullptr;
    zor_node_rec* v_comment = nullptr;
    zor_node_rec* a_model_save = nullptr;
    zor_node_rec* a_layer_save = nullptr;
    zor_node_rec* a_udo_save = nullptr;
    zor_node_rec* a_uda_save = nullptr;
    zor_node_rec* v_filename = nullptr;
    zor_node_rec* o_udo = nullptr;
    zor_node_rec* ov_udo_rec = nullptr;
    //   "fio": object pin (properties pin_target: point, pin_tag: mode;
    //   objval pin_note: text), action pin_to (p: point) -> pin, which
    //   writes the note only.
    zor_node_rec* o_pin = nullptr;
    zor_node_rec* p_pin_target = nullptr;
    zor_node_rec* p_pin_tag = nullptr;
    zor_node_rec* a_pin_to = nullptr;
    std::unique_ptr<Zor_application> basic_app;
    std::unique_ptr<Zor_application> fio_app;

    zor_node_rec* par(zor_node_rec* action, const char* name) const;
    zor_node_rec* kind(const char* name) const;
};

const Fio_schema& fio();
void fio_build_schema();
void fio_free_schema();
Fio_point* fio_point(Zor_object* object);

// The process-wide preview image the hooks hand to the writer and reader.
Fio_image& fio_preview();
// The basic module's side of the file layer for this schema: the preview
// image, the user record and the user-definition file table.
class Fio_basic : public Fil_basic_interface {
public:
    Zor_value* preview_image() override;
    Zor_value* user_record_value(Zor_basket_rec* basket) override;
    Zor_value* ud_table_to_value(const Fil_ud_file_table& table) override;
    zor_boolean ud_table_from_value(Zor_value* value, Fil_ud_file_table* table) override;
};
// Installs one Fio_basic as the file layer's basic interface.
void fio_install_basic();

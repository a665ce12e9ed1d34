#include "geo_schema.h"
#include "schema_builder.h"

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/fil_save.h"
#include "file_io/fil_userdefs.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_symb_name.h"
#include "kex/kex.h"
#include "pcl/pcl.h"
#include "pcl/pcl_popup_values.h"
#include "runtime/mif_buffer.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <cstring>
#include <deque>
#include <map>
#include <sstream>
#include <utility>

namespace {

Geo_schema schema;
Schema_builder builder;

// The script type of vec values: x and y read directly, and the
// attributes of "Zor_value" through its base.
void delete_value(void* element)
{
    delete static_cast<Zor_value*>(element);
}
Kex_object_type vec_type("vec", delete_value);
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
Kex_base_class vec_base(&kex_zor_value_type, &vec_type, nullptr);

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

double real_par(const Zor_action* action, const char* name)
{
    zor_boolean found = false;
    Zor_value* v = action->select_value_par(schema.par(action->get_node(), name), found);
    return found && v != nullptr ? static_cast<Geo_real*>(v)->v : 0;
}

Geo_point* result_point(const Zor_action* action)
{
    return static_cast<Geo_point*>(action->select_result());
}

void set(Geo_point* p, double x, double y)
{
    if (p != nullptr) {
        p->pos.x = x;
        p->pos.y = y;
    }
}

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
            x += p->pos.x;
            y += p->pos.y;
            ++n;
        }
    if (n == 0) {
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
        ok = false;
    }
})

// The basic module's file-name value reads a text.
class Geo_file_name : public Zor_symbolic_name {
public:
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override
    {
        const char* text = kex_get_string_readonly(cell);
        if (text == nullptr)
            return false;
        set_text(text);
        return true;
    }
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override
    {
        cell->set_string(get_full_name().content());
    }
};

// uda_load and udo_load as the basic module runs them: the file reserved
// for reading, the definition read from it.
template <bool object_type>
class Ud_load : public Zor_action {
public:
    using Zor_action::Zor_action;
    void EXECUTE(zor_boolean& ok) override
    {
        zor_boolean found = false;
        Zor_value* name = select_value_par(cdl_get_pars_of_action(get_node()), found);
        zor_node_rec* kind = dbm_blob_kind(object_type ? "udot" : "uda");
        Zor_dynstring path;
        if (!found || name == nullptr || !loc_preread_zor_blob(true, name, 0, &path, kind)) {
            ok = false;
            return;
        }
        zor_node_rec* node = object_type ? dbm_load_udo_file(path.content(), false)
                                         : dbm_load_uda_file(path.content(), false);
        loc_postread_zor_blob(path.content(), name, kind);
        ok = node != nullptr;
    }
};

std::vector<Zor_object*> loaded_users;

// Notes the user object whose user actions it loads.
class Load_user_actions : public Zor_action {
public:
    using Zor_action::Zor_action;
    void EXECUTE(zor_boolean& ok) override
    {
        Zor_object* user = select_obj_par(schema.par(get_node(), "user"));
        ok = user != nullptr;
        if (ok)
            loaded_users.push_back(user);
    }
};

// The records and names of the definition nodes the readers made.
std::vector<std::unique_ptr<Zor_user_definition_rec>> definition_records;
std::deque<std::string> definition_names;

zor_boolean read_definition_record(zor_node_rec* kind, Zor_basket_rec* basket, zor_boolean, void*,
                                   uint32_t file_number)
{
    if (nod_find_node(int32_t(file_number)) != nullptr)
        return true;
    bool object_type = kind != nullptr && std::strcmp(dbm_node_name(kind), "udot") == 0;
    Zor_object* model = basket != nullptr ? basket->get_owner() : nullptr;
    zor_node_rec* n = dbm_new_node();
    builder.adopt(n);
    definition_names.emplace_back(model != nullptr && model->get_name() != nullptr ? model->get_name() : "definition");
    n->name = definition_names.back().c_str();
    n->typ = object_type ? appl_objects_of_application : appl_actions_of_application;
    n->codeset = object_type ? att_object_user : att_action_user;
    n->number = int32_t(file_number);
    n->applic_index = 0;
    auto record = std::make_unique<Zor_user_definition_rec>();
    record->basket = basket;
    dbm_add_info_to_node(n, glob_udot_or_uda_info_id, record.get());
    definition_records.push_back(std::move(record));
    dbm_register_user_definition(n);
    return true;
}

template <class T>
Zor_action* make_action(Zor_basket_rec* basket, uint32_t nr, Zor_id* id, zor_boolean result, zor_node_rec* node)
{
    return new T(basket, node, nr, id, result, node);
}

// A skippable parameter: skipping gives it the value 0.
class Skip_par : public Zor_par {
public:
    zor_boolean SKIP(Zor_action*) override
    {
        if (auto* v = static_cast<Geo_real*>(get_value())) {
            v->v = 0;
            set_value_set(true);
        }
        return true;
    }
};
Zor_par* make_skip_par(zor_node_rec*)
{
    return new Skip_par;
}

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
zor_node_rec* pong_node = nullptr;
Zor_event* make_pong()
{
    return new Zor_event(pong_node);
}
Zor_event* make_cancel() { return new Zor_event(schema.e_cancel); }
Zor_event* make_choose() { return new Zor_event(schema.e_choose); }
Zor_event* make_text() { return new Zor_event(schema.e_text); }
Zor_event* make_select() { return new Zor_event(schema.e_select); }
Zor_event* make_value_event() { return new Zor_event(schema.e_value); }
Zor_event* make_edit_event() { return new Zor_event(schema.e_edit); }
Zor_event* make_delete_event() { return new Zor_event(schema.e_delete); }
Zor_event* make_stop_event() { return new Zor_event(schema.e_stop); }
Zor_event* make_pseudo_temp_act_event() { return new Zor_event(schema.e_pseudo_temp_act); }
Zor_event* make_undo() { return new Zor_event(schema.e_undo); }
// The edit dialog's events of the basic module, passive.
constexpr std::array<const char*, 11> edit_event_names = {
    "up_event",          "act_rec_event",         "remove_manip_event", "remove_action_event", "sel_show_ancest_event",
    "sel_show_son_event", "sel_show_allson_event", "sel_show_par_event", "result_event",        "redefine_event",
    "action_event"};
std::array<zor_node_rec*, edit_event_names.size()> edit_event_nodes = {};
template <std::size_t I>
Zor_event* make_edit_dialog_event()
{
    return new Zor_event(edit_event_nodes[I]);
}
template <std::size_t... I>
constexpr std::array<zor_fref_make_event_instance, sizeof...(I)> edit_factories(std::index_sequence<I...>)
{
    return {&make_edit_dialog_event<I>...};
}
constexpr auto edit_event_factories = edit_factories(std::make_index_sequence<edit_event_names.size()>());

// The solutions of root * root = a, with a wrong one between them.
GEO_ACTION(Point_root, {
    double r = real_par(this, "root");
    if (std::fabs(r * r - real_par(this, "a")) > 1e-9) {
        ok = false;
        return;
    }
    set(result_point(this), r, 0);
})
class Root_par : public Zor_par {
public:
    void TRAVERSE_VALUES_PAR(Zor_action* action, Zor_value* value, void (*function)(Zor_value*, void*),
                             void* data) override
    {
        auto* v = static_cast<Geo_real*>(value);
        if (v == nullptr)
            return;
        const double a = real_par(action, "a");
        const double r = std::sqrt(std::fabs(a));
        std::vector<double> candidates{r, 0.0, -r};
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

// Passive events of the dialogs, made by name.
constexpr std::array<const char*, 18> dialog_event_names = {
    "prop_or_par_event", "cancel_act_event", "star_ok_event", "enum_event", "recurs_act_event",
    "set_par_name_event", "toggle_event", "alt_unexpand_event", "sel_name_event", "create_event",
    "menu_event", "actgr_event", "act_or_obj_event", "object_event", "sub_obj_event",
    "base_obj_event", "top_obj_event", "stop_temp_event"};
std::array<zor_node_rec*, dialog_event_names.size()> dialog_event_nodes = {};
template <std::size_t I>
Zor_event* make_dialog_event()
{
    return new Zor_event(dialog_event_nodes[I]);
}
template <std::size_t... I>
constexpr std::array<Zor_event* (*)(), sizeof...(I)> dialog_factories(std::index_sequence<I...>)
{
    return {&make_dialog_event<I>...};
}
constexpr auto dialog_event_factories = dialog_factories(std::make_index_sequence<dialog_event_names.size()>());

// One factory per selection event (an event node's factory knows no node).
template <std::size_t I>
Zor_event* make_selection_event()
{
    return new Zor_event(schema.e_selection[I]);
}
template <std::size_t... I>
zor_fref_make_event_instance selection_factory(std::size_t i, std::index_sequence<I...>)
{
    static const zor_fref_make_event_instance factories[] = {&make_selection_event<I>...};
    return factories[i];
}
zor_fref_make_event_instance selection_event_factory(std::size_t i)
{
    return selection_factory(i, std::make_index_sequence<64>{});
}

// The basic module's save commands: the file name starts out given
// ("preset"), as the module presets it from the saved element.
class Save_stand_in : public Zor_action {
public:
    Save_stand_in(Zor_basket_rec* basket, zor_node_rec* node, uint32_t nr, Zor_id* id, zor_boolean result,
                  zor_node_rec* class_node)
        : Zor_action(basket, node, nr, id, result, class_node)
    {
        if (Zor_par* fname = find_par(schema.par(get_node(), "fname"))) {
            if (auto* file = static_cast<Zor_symbolic_name*>(fname->get_value()))
                file->set_text("preset");
            fname->set_value_set(true);
        }
    }
    void EXECUTE(zor_boolean& ok) override
    {
        zor_node_rec* node = get_node();
        zor_boolean found = false;
        auto text_of = [&](const char* name) -> std::string {
            Zor_value* v = select_value_par(schema.par(node, name), found);
            return found && v != nullptr ? static_cast<Geo_text*>(v)->text : "";
        };
        auto flag_of = [&](const char* name) -> std::string {
            if (schema.par(node, name) == nullptr)
                return "-";
            return real_par(this, name) != 0 ? "1" : "0";
        };
        const char* element_par = schema.par(node, "model") != nullptr   ? "model"
                                  : schema.par(node, "layer") != nullptr ? "layer"
                                                                         : "name";
        const std::string element = text_of(element_par);
        Zor_value* fname = select_value_par(schema.par(node, "fname"), found);
        const std::string file = fname != nullptr ? loc_symbolic_name_text(fname).content() : "";
        geo_saves().push_back(std::string(dbm_node_name(node)) + " " + element + " eval=" + flag_of("eval") +
                              " keep=" + flag_of("keep_write_access") + " fname=" + file +
                              " comment=" + text_of("comment"));
        for (const std::string& failing : geo_failing_saves())
            if (failing == element)
                ok = false;
    }
};
// One factory per ruler event.
template <std::size_t I>
Zor_event* make_ruler_event()
{
    return new Zor_event(schema.e_ruler[I]);
}
template <std::size_t... I>
zor_fref_make_event_instance ruler_factory(std::size_t i, std::index_sequence<I...>)
{
    static const zor_fref_make_event_instance factories[] = {&make_ruler_event<I>...};
    return factories[i];
}

}  // namespace

// ---- values and objects --------------------------------------------------------------------------

void Geo_real::COPY(const Zor_value* source, int) { v = static_cast<const Geo_real*>(source)->v; }
zor_boolean Geo_real::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) { return kex_read_real(cell, &v); }
void Geo_real::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) { cell->set_real(v); }
zor_node_rec* Geo_real::get_node() const { return schema.v_real; }

void Geo_text::COPY(const Zor_value* source, int) { text = static_cast<const Geo_text*>(source)->text; }
zor_boolean Geo_text::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const char* s = kex_get_string_readonly(cell);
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
    if (kex_group_length(cell->deref()) != 2)
        return false;
    element_pointer at = nullptr;
    double parts[2];
    int i = 0;
    for (bool more = kex_group_get_first(cell->deref(), &at); more; more = kex_group_next(&at), ++i)
        if (!kex_read_real(at, &parts[i]))
            return false;
    x = parts[0];
    y = parts[1];
    return true;
}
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

zor_boolean Geo_real::READ_FROM_FILE(Zor_fil_model_input_class*)
{
    v = fil_input_buffer()->get_double();
    return !fil_input_buffer()->read_error();
}
zor_boolean Geo_real::WRITE_TO_FILE(Zor_fil_model_output_class*) { return fil_output_buffer()->put_double(v); }
zor_boolean Geo_text::READ_FROM_FILE(Zor_fil_model_input_class*)
{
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
zor_boolean Geo_vec::READ_FROM_FILE(Zor_fil_model_input_class*)
{
    x = fil_input_buffer()->get_double();
    y = fil_input_buffer()->get_double();
    return !fil_input_buffer()->read_error();
}
zor_boolean Geo_vec::WRITE_TO_FILE(Zor_fil_model_output_class*)
{
    return fil_output_buffer()->put_double(x) && fil_output_buffer()->put_double(y);
}

Zor_value* Geo_point::GET_OBJVAL(zor_node_rec* node) { return node == schema.ov_pos ? &pos : nullptr; }
Zor_value* Geo_number::GET_OBJVAL(zor_node_rec*) { return &val; }
Zor_value* Geo_segment::GET_OBJVAL(zor_node_rec* node)
{
    return node == cdl_get_objvals_of_object(schema.o_segment) ? &a : &b;
}
Zor_value* Geo_marker::GET_OBJVAL(zor_node_rec*) { return &note; }

void Geo_marker::SET_PROPERTY(zor_node_rec* node, Zor_object* content)
{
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
    content = node == cdl_get_properties_of_object(schema.o_marker) ? target : nullptr;
    return content != nullptr;
}
zor_boolean Geo_marker::GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field)
{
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
    if (node != nullptr && node->typ == appl_ref_object_of_par && dbm_x_subparnode_of_y(node, schema.p_anchor_at)) {
        branch = content != nullptr ? node : nullptr;
        at = content;
    }
}
zor_boolean Geo_anchor::GET_PROPERTY(zor_node_rec* node, Zor_object*& content)
{
    content = node == branch ? at : nullptr;
    return content != nullptr;
}
zor_boolean Geo_anchor::IS_PROPERTY_SET(zor_node_rec* node)
{
    return at != nullptr && (node == branch || node == schema.p_anchor_at);
}

void Geo_figure::SET_PROPERTY(zor_node_rec* node, Zor_object* content)
{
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
    return zor_object_cast<Geo_point>(object, schema.o_point);
}

std::vector<double>& geo_pings()
{
    static std::vector<double> pings;
    return pings;
}

std::vector<std::string>& geo_saves()
{
    static std::vector<std::string> saves;
    return saves;
}

std::vector<std::string>& geo_failing_saves()
{
    static std::vector<std::string> failing;
    return failing;
}

const std::vector<const char*>& geo_selection_event_names()
{
    static const std::vector<const char*> names = {
        "toggle_event", "star_ok_event", "sel_acc_event", "sel_acc_name_event", "sel_name_event",
        "sel_attr_event", "sel_in_user_event", "sel_deselect_event", "obj_rec_event", "zor_group_rec_event",
        "add_object_event", "remove_object_event", "undo_del_obj_event", "sel_indirect_event",
        "sel_sin_mod_event", "sel_grp_mod_event", "sel_unsel_event", "sel_next_event", "sel_show_ancest_event",
        "sel_show_son_event", "undo_event", "layer_mvob_event", "sel_delete_all_event",
        "sel_undo_del_all_event", "sel_give_name_event", "sel_show_par_event", "tab_event", "shift_tab_event",
        "sel_previous_event", "sel_by_group_event", "sel_show_allson_event", "sel_group_cont_event",
        "sel_sons_event", "sel_ancest_event", "objgr_event", "object_event", "base_obj_event", "top_obj_event",
        "sub_obj_event", "undo_del_mul_obj_typ_event", "quit_browse", "down_event", "up_event",
        "act_rec_event", "prop_or_par_event", "result_event", "star_next_event"};
    return names;
}

const std::vector<std::pair<const char*, const char*>>& geo_ruler_icon_names()
{
    static const std::vector<std::pair<const char*, const char*>> names = {
        {"new", "new_event"},           {"open", "open_event"},
        {"save", "save_event"},         {"print", "print_event"},
        {"temp", "temp_event"},         {"create", "create_event"},
        {"edit", "edit_event"},         {"delete", "delete_event"},
        {"redraw", "redraw_event"},     {"stop", "stop_icon_event"},
        {"hold", "hold_event"},         {"browse", "quit_browse"},
        {"cut", "cut_event"},           {"copy", "copy_event"},
        {"paste", "paste_event"},       {"viewrotate", "viewrotate_event"},
        {"pan", "pan_event"},           {"zoomall", "zoomall_event"},
        {"zoomin", "zoomin_event"},     {"zoomout", "zoomout_event"},
        {"dynzoom", "dynzoom_event"},   {"viewske", "viewske_event"},
        {"zoomobject", "zoomobject_event"}, {"zoomundo", "zoomundo_event"},
        {"viewface", "viewface_event"}, {"wire", "wire_event"},
        {"hidden", "hidden_event"},     {"shaded", "shaded_event"},
        {"winhori", "winhori_event"},   {"winvert", "winvert_event"},
        {"winoverlap", "winoverlap_event"}, {"winstandard", "winstandard_event"},
        {"logo", "logo_event"}};
    return names;
}

zor_node_rec* Geo_schema::basic_event(const char* name) const
{
    for (zor_node_rec* e = cdl_get_events_of_application(basic); e != nullptr; e = e->right)
        if (std::strcmp(dbm_node_name(e), name) == 0)
            return e;
    return nullptr;
}

zor_node_rec* Geo_schema::par(zor_node_rec* action_node, const char* name) const
{
    for (zor_node_rec* p = cdl_get_pars_of_action(action_node); p != nullptr; p = p->right)
        if (std::strcmp(dbm_node_name(p), name) == 0)
            return p;
    return nullptr;
}

namespace {
bool with_views = false;
// Registered beside the basic module: no stand-in of it, the module's
// nodes answer the lookups, the menus and groups are geo's own.
bool beside = false;
}

namespace {
// The repetition editor's events of the basic module, passive; they carry
// an item (a tool marker or an object) as their first data word.
constexpr std::array<const char*, 8> star_event_names = {
    "star_insert_event", "star_append_event", "star_delete_event", "star_redefine_event",
    "star_first_event",  "star_prev_event",   "star_last_event",   "star_pos_event"};
std::array<zor_node_rec*, star_event_names.size()> star_event_nodes = {};
template <std::size_t I>
Zor_event* make_star_event()
{
    return new Zor_event(star_event_nodes[I]);
}
template <std::size_t... I>
constexpr std::array<zor_fref_make_event_instance, sizeof...(I)> star_factories(std::index_sequence<I...>)
{
    return {&make_star_event<I>...};
}
constexpr auto star_event_factories = star_factories(std::make_index_sequence<star_event_names.size()>());

// The sum of the points' x and the numbers of a list whose items are
// either.
GEO_ACTION(Point_sum, {
    double x = 0;
    for (Zor_par* e = static_cast<Zor_par*>(get_pars()->get_content()); e != nullptr; e = e->get_next()) {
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
// A repetition of the module: told of its elements, it has nothing to do.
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
        if (ly == nullptr || !lx->is_set() || !ly->is_set()) {
            ok = false;
            return;
        }
        x += static_cast<Geo_real*>(lx->get_value())->v;
        y += static_cast<Geo_real*>(ly->get_value())->v;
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
zor_node_rec* named(zor_node_rec* first, const char* name)
{
    for (zor_node_rec* n = first; n != nullptr; n = n->right)
        if (std::strcmp(dbm_node_name(n), name) == 0)
            return n;
    return nullptr;
}

// Beside the module its own nodes take the places of the stand-in's, so
// that the tests name them the same way either way.
void take_module_nodes(Geo_schema& s)
{
    s.basic = glob_application_description();
    zor_node_rec* objects = cdl_get_objects_of_application(s.basic);
    zor_node_rec* values = cdl_get_values_of_application(s.basic);
    s.o_user = named(objects, "user");
    s.o_group = named(objects, "group");
    s.v_symbolic_name = named(values, "symbolic_name");
    s.v_filename = named(values, "filename");
    s.v_color = named(values, "color");
    s.v_language = named(values, "language_rec");
    using Place = zor_node_rec* Geo_schema::*;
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
    for (const char* name : geo_selection_event_names())
        s.e_selection.push_back(s.basic_event(name));
    for (const auto& [icon, event] : geo_ruler_icon_names())
        s.e_ruler.push_back(s.basic_event(event));
}
} // namespace

const Geo_schema& geo()
{
    // Beside the module its nodes are known once the applications are
    // completed, after geo registered.
    if (beside && schema.geo != nullptr && schema.e_cancel == nullptr && glob_application_description() != nullptr)
        take_module_nodes(schema);
    return schema;
}

void geo_register_beside_module()
{
    beside = true;
    geo_build_schema();
}

void geo_build_schema_with_views()
{
    with_views = true;
    geo_build_schema();
}

void geo_build_schema()
{
    if (schema.geo != nullptr)
        return;
    Geo_schema& s = schema;
    zor_node_rec* blob = nullptr;
    if (beside) {
        s.basic = glob_application_description();
        s.geo = builder.application("geo", 5, 1);
    } else {
    s.basic = builder.application("basic", 1);
    s.o_user = builder.append(s.basic, 1, builder.make(s.basic, "user", appl_objects_of_application, 0, nullptr,
                                        builder.spec<Zor_object_node_spec>(&make_object<Zor_object>)));
    blob = builder.append(s.basic, 3, builder.make(s.basic, "zor_blob_type_enum", appl_enums_of_application));
    for (const char* f : {"model", "uda", "udot", "udv", "tmp", "system_config", "user_config"})
        builder.append(blob, 2, builder.make(s.basic, f, appl_enum_fields_of_enum));
    zor_node_rec* requests = builder.append(s.basic, 3, builder.make(s.basic, "requests", appl_enums_of_application));
    for (const char* f : {"post_eval", "use_first_exec", "make_consistent", "no_uneval", "delete_all"})
        builder.append(requests, 2, builder.make(s.basic, f, appl_enum_fields_of_enum));
    s.v_symbolic_name = builder.append(s.basic, 2, builder.make(s.basic, "symbolic_name", appl_values_of_application, 0, nullptr,
                                                 builder.spec<Zor_value_node_spec>(&make_value<Geo_file_name>, nullptr)));
    zor_node_rec* uda_load = builder.action(s.basic, "uda_load", att_action_void, nullptr, &make_action<Ud_load<false>>);
    builder.par(s.basic, uda_load, 2, "fname", appl_ref_value_of_par, s.v_symbolic_name);
    zor_node_rec* udo_load = builder.action(s.basic, "udo_load", att_action_void, nullptr, &make_action<Ud_load<true>>);
    builder.par(s.basic, udo_load, 2, "fname", appl_ref_value_of_par, s.v_symbolic_name);
    s.e_cancel = builder.append(s.basic, 9, builder.make(s.basic, "cancel_event", appl_events_of_application,
                                                         att_event_passive, nullptr,
                                                         builder.spec<Zor_event_node_spec>(&make_cancel)));
    s.e_choose = builder.append(s.basic, 9, builder.make(s.basic, "choose_event", appl_events_of_application,
                                                         att_event_passive, s.v_symbolic_name,
                                                         builder.spec<Zor_event_node_spec>(&make_choose)));
    // The views that viewports show, for the programs that open viewports.
    if (with_views)
        builder.append(s.basic, 1, builder.make(s.basic, "view", appl_objects_of_application, 0, nullptr,
                                   builder.spec<Zor_object_node_spec>(&make_object<Zor_object>)));
    // The value input's events: the text window's text (a text), a pick, a
    // value with the value's own node.
    s.e_text = builder.append(s.basic, 9, builder.make(s.basic, "text_event", appl_events_of_application,
                                                       att_event_passive, nullptr,
                                                       builder.spec<Zor_event_node_spec>(&make_text)));
    s.e_select = builder.append(s.basic, 9, builder.make(s.basic, "select_event", appl_events_of_application,
                                                         att_event_passive, nullptr,
                                                         builder.spec<Zor_event_node_spec>(&make_select)));
    s.e_value = builder.append(s.basic, 9, builder.make(s.basic, "value_event", appl_events_of_application,
                                                        att_event_passive, nullptr,
                                                        builder.spec<Zor_event_node_spec>(&make_value_event)));

    s.geo = builder.application("geo", 5, 1);
    }
    s.v_real = builder.append(s.geo, 2, builder.make(s.geo, "real", appl_values_of_application, att_value_text_window, nullptr,
                                      builder.spec<Zor_value_node_spec>(&make_value<Geo_real>, nullptr)));
    s.v_text = builder.append(s.geo, 2, builder.make(s.geo, "text", appl_values_of_application, 0, nullptr,
                                      builder.spec<Zor_value_node_spec>(&make_value<Geo_text>, nullptr)));
    s.v_vec = builder.append(s.geo, 2, builder.make(s.geo, "vec", appl_values_of_application, 0, nullptr,
                                     builder.spec<Zor_value_node_spec>(&make_value<Geo_vec>, "vec")));
    s.en_mode = builder.append(s.geo, 3, builder.make(s.geo, "mode", appl_enums_of_application));
    builder.append(s.en_mode, 2, builder.make(s.geo, "fast", appl_enum_fields_of_enum));
    builder.append(s.en_mode, 2, builder.make(s.geo, "slow", appl_enum_fields_of_enum));

    s.o_point = builder.append(s.geo, 1, builder.make(s.geo, "point", appl_objects_of_application, att_object_selectable, nullptr,
                                       builder.spec<Zor_object_node_spec>(&make_object<Geo_point>)));
    s.ov_pos = builder.append(s.o_point, 2, builder.make(s.geo, "pos", appl_objvals_of_object, 0, s.v_vec));
    s.o_number = builder.append(s.geo, 1, builder.make(s.geo, "number", appl_objects_of_application, 0, nullptr,
                                        builder.spec<Zor_object_node_spec>(&make_object<Geo_number>)));
    builder.append(s.o_number, 2, builder.make(s.geo, "val", appl_objvals_of_object, 0, s.v_real));
    s.o_segment = builder.append(s.geo, 1, builder.make(s.geo, "segment", appl_objects_of_application, 0, nullptr,
                                         builder.spec<Zor_object_node_spec>(&make_object<Geo_segment>)));
    builder.append(s.o_segment, 2, builder.make(s.geo, "a", appl_objvals_of_object, 0, s.v_vec));
    builder.append(s.o_segment, 2, builder.make(s.geo, "b", appl_objvals_of_object, 0, s.v_vec));
    s.o_marker = builder.append(s.geo, 1, builder.make(s.geo, "marker", appl_objects_of_application, 0, nullptr,
                                        builder.spec<Zor_object_node_spec>(&make_object<Geo_marker>)));
    builder.par(s.geo, s.o_marker, 1, "target", appl_ref_object_of_par, s.o_point);
    builder.par(s.geo, s.o_marker, 1, "tag", appl_ref_enum_of_par, s.en_mode);
    builder.append(s.o_marker, 2, builder.make(s.geo, "note", appl_objvals_of_object, 0, s.v_text));

    s.a_point_xy = builder.action(s.geo, "point_xy", 0, s.o_point, &make_action<Point_xy>);
    builder.par(s.geo, s.a_point_xy, 2, "x", appl_ref_value_of_par, s.v_real);
    builder.par(s.geo, s.a_point_xy, 2, "y", appl_ref_value_of_par, s.v_real);

    s.a_point_offset = builder.action(s.geo, "point_offset", 0, s.o_point, &make_action<Point_offset>);
    builder.par(s.geo, s.a_point_offset, 2, "p", appl_ref_object_of_par, s.o_point);
    builder.par(s.geo, s.a_point_offset, 2, "d", appl_ref_value_of_par, s.v_real, att_par_model_optional);

    s.a_point_shift = builder.action(s.geo, "point_shift", att_action_void | att_action_manipulator, nullptr,
                             &make_action<Point_shift>);
    builder.par(s.geo, s.a_point_shift, 2, "p", appl_ref_object_of_par, s.o_point, att_par_victim);
    builder.par(s.geo, s.a_point_shift, 2, "dx", appl_ref_value_of_par, s.v_real);

    zor_node_rec* mid = builder.action(s.geo, "point_mid", 0, s.o_point, &make_action<Point_mid>);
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
    builder.par(s.geo, skip, 2, "x", appl_ref_value_of_par, s.v_real);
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

    // The dialogs' events of the basic module, passive; and an action
    // without parameters.
    for (std::size_t i = 0; !beside && i < dialog_event_names.size(); ++i)
        dialog_event_nodes[i] = builder.append(
            s.basic, 9, builder.make(s.basic, dialog_event_names[i], appl_events_of_application, att_event_passive,
                                     nullptr, builder.spec<Zor_event_node_spec>(dialog_event_factories[i])));
    s.a_origin = builder.action(s.geo, "origin", 0, s.o_point, &make_action<Origin>);
    // The actions that create a point, for the dialogs' value column.
    builder.append(s.o_point, 6, builder.make(s.geo, nullptr, 0, 0, s.a_point_xy));
    builder.append(s.o_point, 6, builder.make(s.geo, nullptr, 0, 0, s.a_origin));
    s.a_point_root = builder.action(s.geo, "point_root", 0, s.o_point, &make_action<Point_root>);
    builder.par(s.geo, s.a_point_root, 2, "a", appl_ref_value_of_par, s.v_real);
    builder.par(s.geo, s.a_point_root, 2, "root", appl_ref_value_of_par, s.v_real, att_par_selector,
                builder.spec<Zor_par_node_spec>(&make_root_par));
    s.a_point_at_pick = builder.action(s.geo, "point_at_pick", 0, s.o_point, &make_action<Point_at_pick>);
    builder.par(s.geo, s.a_point_at_pick, 2, "at", appl_ref_value_of_par, s.v_real, att_par_expl_selector,
                builder.spec<Zor_par_node_spec>(&make_pick_par));
    for (std::size_t i = 0; i < dialog_event_names.size(); ++i)
        if (std::strcmp(dialog_event_names[i], "toggle_event") == 0)
            s.e_toggle = dialog_event_nodes[i];
    // The main loop's mode events and the temporary action's event (its
    // value names an action node), basic and passive; create_event and the
    // enumeration forms' enum_event are among the dialogs' events above.
    auto basic_event = [&](const char* name, Zor_event* (*make)()) {
        return builder.append(s.basic, 9, builder.make(s.basic, name, appl_events_of_application, att_event_passive,
                                                       nullptr, builder.spec<Zor_event_node_spec>(make)));
    };
    if (!beside) {
    s.e_edit = basic_event("edit_event", &make_edit_event);
    s.e_delete = basic_event("delete_event", &make_delete_event);
    s.e_stop = basic_event("stop_event", &make_stop_event);
    s.e_pseudo_temp_act = basic_event("pseudo_temp_act_event", &make_pseudo_temp_act_event);
    }
    for (std::size_t i = 0; !beside && i < dialog_event_names.size(); ++i) {
        if (std::strcmp(dialog_event_names[i], "create_event") == 0)
            s.e_create = dialog_event_nodes[i];
        if (std::strcmp(dialog_event_names[i], "enum_event") == 0)
            s.e_enum = dialog_event_nodes[i];
    }
    if (!beside)
    s.e_undo = builder.append(s.basic, 9, builder.make(s.basic, "undo_event", appl_events_of_application,
                                                       att_event_passive, nullptr,
                                                       builder.spec<Zor_event_node_spec>(&make_undo)));
    // Points can be redefined by point_xy: the type's creating actions.
    builder.append(s.o_point, 6, builder.make(s.geo, "rec_point_xy", 0, 0, s.a_point_xy));
    for (std::size_t i = 0; !beside && i < edit_event_names.size(); ++i)
        edit_event_nodes[i] = builder.append(
            s.basic, 9, builder.make(s.basic, edit_event_names[i], appl_events_of_application, att_event_passive,
                                     nullptr, builder.spec<Zor_event_node_spec>(edit_event_factories[i])));
    // The selection's events of the basic module, after everything else so
    // that the numbers above stay.
    // A name another stand-in addition made already keeps its node.
    for (std::size_t i = 0; !beside && i < geo_selection_event_names().size(); ++i) {
        zor_node_rec* existing = s.basic_event(geo_selection_event_names()[i]);
        s.e_selection.push_back(
            existing != nullptr
                ? existing
                : builder.append(s.basic, 9,
                                 builder.make(s.basic, geo_selection_event_names()[i], appl_events_of_application,
                                              att_event_passive, nullptr,
                                              builder.spec<Zor_event_node_spec>(selection_event_factory(i)))));
    }

    // Object groups of the edit and delete dialogs: two explicit ones and
    // an implicit one, which is not shown.
    auto object_group = [&](const char* name, uint32_t attributes, std::initializer_list<zor_node_rec*> types) {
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
    // The basic module's group objects, whose contents a selection can take.
    if (!beside)
    s.o_group = builder.append(s.basic, 1, builder.make(s.basic, "group", appl_objects_of_application, 0, nullptr,
                                                        builder.spec<Zor_object_node_spec>(&make_object<Zor_object>)));
    // Create mode's menus and action groups: "geo" with the groups
    // "points" (point_xy, origin and the object type number) and "notes"
    // (note); "more" with "notes"; a temporary menu "aux" with "points";
    // and an implicit menu.
    zor_node_rec* home = beside ? s.geo : s.basic;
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
    s.m_geo = menu("geo_menu", 0, {s.g_points, s.g_notes});
    s.m_more = menu("more_menu", 0, {s.g_notes});
    s.m_aux = menu("aux_menu", att_menu_temporary, {s.g_points});
    menu("hidden_menu", att_menu_implicit, {s.g_notes});
    // The popups' values of the basic module, typed in the text window.
    auto popup_value = [&](const char* name, Zor_value* (*make)()) {
        return builder.append(s.basic, 2, builder.make(s.basic, name, appl_values_of_application, att_value_text_window,
                                                       nullptr, builder.spec<Zor_value_node_spec>(make, nullptr)));
    };
    if (!beside) {
        s.v_filename = popup_value("filename", &make_value<Geo_filename>);
        s.v_color = popup_value("color", &make_value<Geo_color>);
        s.v_language = popup_value("language_rec", &make_value<Geo_language>);
    }
    s.a_point_any = builder.action(s.geo, "point_any", 0, s.o_point, &make_action<Point_any>);
    builder.par(s.geo, s.a_point_any, 2, "o", appl_any_of_par);
    s.a_point_either = builder.action(s.geo, "point_either", 0, s.o_point, &make_action<Point_any>);
    zor_node_rec* either = builder.par(s.geo, s.a_point_either, 2, "e", appl_alt_of_par, nullptr, att_par_model_optional);
    builder.par(s.geo, either, 1, "e_point", appl_ref_object_of_par, s.o_point, att_par_model_optional);
    builder.par(s.geo, either, 1, "e_number", appl_ref_object_of_par, s.o_number, att_par_model_optional);
    for (std::size_t i = 0; !beside && i < star_event_names.size(); ++i)
        star_event_nodes[i] = builder.append(
            s.basic, 9, builder.make(s.basic, star_event_names[i], appl_events_of_application, att_event_passive,
                                     nullptr, builder.spec<Zor_event_node_spec>(star_event_factories[i])));
    // point_sum (items: star of item_point | item_value) -> point at the
    // sum of the points' x and the numbers.
    zor_node_rec* sum = builder.action(s.geo, "point_sum", 0, s.o_point, &make_action<Point_sum>);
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

    // The basic module's loading of a user object's user-defined actions,
    // which the selection inside a user object runs while those are defined.
    if (!beside) {
    zor_node_rec* load_users = builder.action(s.basic, "load_user_actions", att_action_void, nullptr,
                                              &make_action<Load_user_actions>);
    builder.par(s.basic, load_users, 2, "user", appl_ref_object_of_par, s.o_user);

    // The basic module's save commands and the kind of external layer files.
    builder.append(blob, 2, builder.make(s.basic, "external_layer", appl_enum_fields_of_enum));
    auto save_command = [&](const char* name, const char* element, bool eval) {
        zor_node_rec* a = builder.action(s.basic, name, att_action_void, nullptr, &make_action<Save_stand_in>);
        builder.par(s.basic, a, 2, element, appl_ref_value_of_par, s.v_text);
        builder.par(s.basic, a, 2, "keep_write_access", appl_ref_value_of_par, s.v_real);
        if (eval)
            builder.par(s.basic, a, 2, "eval", appl_ref_value_of_par, s.v_real);
        builder.par(s.basic, a, 2, "fname", appl_ref_value_of_par, s.v_symbolic_name);
        builder.par(s.basic, a, 2, "comment", appl_ref_value_of_par, s.v_text);
        return a;
    };
    s.a_model_save = save_command("model_save", "model", true);
    s.a_layer_save_external = save_command("layer_save_external", "layer", false);
    s.a_uda_save = save_command("uda_save", "name", true);
    s.a_udo_save = save_command("udo_save", "name", true);

    // The ruler icons' icon nodes and events, after everything else so that
    // the numbers above stay; events the dialogs made already keep their node.
    s.en_icons = builder.append(s.basic, 3, builder.make(s.basic, "icons", appl_enums_of_application));
    for (std::size_t i = 0; i < geo_ruler_icon_names().size(); ++i) {
        zor_node_rec* field = builder.append(
            s.en_icons, 2, builder.make(s.basic, geo_ruler_icon_names()[i].first, appl_enum_fields_of_enum));
        field->bitmap_index = static_cast<int16_t>(i + 1);
        const char* event = geo_ruler_icon_names()[i].second;
        zor_node_rec* existing = s.basic_event(event);
        s.e_ruler.push_back(existing != nullptr
                                ? existing
                                : builder.append(s.basic, 9,
                                                 builder.make(s.basic, event, appl_events_of_application,
                                                              att_event_passive, nullptr,
                                                              builder.spec<Zor_event_node_spec>(ruler_factory(
                                                                  i, std::make_index_sequence<40>{})))));
    }
    }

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
    s.p_anchor_at = builder.par(s.geo, s.o_anchor, 1, "at", appl_alt_of_par);
    builder.par(s.geo, s.p_anchor_at, 1, "at_point", appl_ref_object_of_par, s.o_point);
    builder.par(s.geo, s.p_anchor_at, 1, "at_number", appl_ref_object_of_par, s.o_number);
    s.a_point_path = builder.action(s.geo, "point_path", 0, s.o_point, &make_action<Point_path>);
    zor_node_rec* legs = builder.par(s.geo, s.a_point_path, 2, "legs", appl_star_of_par, nullptr, 0,
                                     builder.spec<Zor_par_node_spec>(&make_geo_star));
    zor_node_rec* leg = builder.par(s.geo, legs, 1, "leg", appl_sequence_of_par);
    builder.par(s.geo, leg, 1, "lx", appl_ref_value_of_par, s.v_real);
    builder.par(s.geo, leg, 1, "ly", appl_ref_value_of_par, s.v_real);
    // The group "constructions" of geo_menu, after everything else so that
    // the numbers above stay: point_root, point_offset and point_mid, for
    // the sessions that choose a solution and pick objects in a viewport.
    s.g_constructions = group("constructions", {s.a_point_root, s.a_point_offset, mid});
    builder.append(s.m_geo, 1, builder.make(home, nullptr, appl_ref_actiongroups_of_menu, 0, s.g_constructions));

    // Figures and their sub-object types, and an action whose repetition
    // takes points and figures alike; after everything else so that the
    // numbers above stay.
    auto figure_type = [&](const char* name, uint32_t attributes, zor_node_rec* base) {
        zor_node_rec* t = builder.append(s.geo, 1, builder.make(s.geo, name, appl_objects_of_application,
                                                                attributes | att_object_selectable, nullptr,
                                                                builder.spec<Zor_object_node_spec>(&make_object<Geo_figure>)));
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

    if (beside) {
        // The start-up completes and initialises the applications.
        s.geo_app = std::make_unique<Zor_application>(s.geo, nullptr, "geo", "V2.10");
        return;
    }
    s.basic_app = std::make_unique<Zor_application>(s.basic, nullptr, "basic", "V1.00");
    s.geo_app = std::make_unique<Zor_application>(s.geo, nullptr, "geo", "V2.10");
    dbm_init_applications();
}

void geo_free_schema()
{
    for (zor_node_rec* n : builder.nodes())
        dbm_remove_info_from_node(n, glob_udot_or_uda_info_id);
    definition_records.clear();
    definition_names.clear();
    schema.geo_app.reset();
    schema.basic_app.reset();
    builder.clear();
    schema = Geo_schema{};
}

Zor_object* geo_new_model(const char* name)
{
    geo_build_schema();
    pcl_link_units();
    Zor_object* model = dbm_new_model(name, "", false, false, nullptr, nullptr);
    if (model != nullptr)
        dbm_set_active_basket(model->get_user_rec());
    geo_pings().clear();
    return model;
}

void geo_install_definition_readers()
{
    // The basic module's reader of the definition records, for this schema.
    struct Definition_reader : Fil_basic_interface {
        zor_boolean read_definition_record(zor_node_rec* kind, Zor_basket_rec* basket, zor_boolean reload,
                                           void* existing, uint32_t file_number) override
        {
            return ::read_definition_record(kind, basket, reload, existing, file_number);
        }
    };
    static Definition_reader reader;
    fil_connect_object_system();
    fil_install_basic(&reader, "geo");
}

Zor_object* geo_load_model(const char* path)
{
    geo_build_schema();
    pcl_link_units();
    zor_node_rec* kind = dbm_blob_kind("model");
    Zor_object* model = dbm_new_model("m", path, false, false, nullptr, kind);
    if (model == nullptr)
        return nullptr;
    dbm_set_active_basket(model->get_user_rec());
    Zor_fil_model_input_class reader(kind, model->get_user_rec(), path, false,
                                     Zor_fil_model_input_class::source_file, nullptr, false);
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
    return fil_save_model(model, path, request) == Fil_save_result::saved;
}

// ---- the structural dump -----------------------------------------------------------------------------

namespace {

struct Dumper {
    std::map<const Zor_object*, int> index;
    std::ostringstream out;

    std::string literal(Zor_value* value)
    {
        if (value == nullptr)
            return "-";
        Kex_symbol_rec cell;
        value->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
        Kex_dyn_textline line;
        line.print_symbol(&cell, 0, 0, 0, 1);
        line.flush_all();
        return line.text().content();
    }

    std::string ref(const Zor_object* object)
    {
        auto it = index.find(object);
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
            case typ_value: text += p->is_value_set() ? literal(p->get_value()) : "unset"; break;
            case typ_enum: text += dbm_node_name(p->get_enum()); break;
            case typ_star:
            case typ_seq: text += "{" + pars(static_cast<Zor_par*>(p->get_content())) + "}"; break;
            default: text += "?"; break;
            }
        }
        return text;
    }
};

}  // namespace

namespace {

// Beside the module its objects of a model (the views an interactive run
// gives it, which a batch run does not) are not the geometry's.
bool dumped(const Zor_object* o)
{
    return !beside || (o->get_main_type() != nullptr && o->get_main_type()->applic_index == schema.geo->applic_index);
}

} // namespace

std::string geo_dump_model(Zor_basket_rec* model)
{
    Dumper d;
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
        properties.build_properties(o->get_main_type(), false);
        if (properties.first() != nullptr) {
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
    for (Zor_action* a = model->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
        if (a->select_result() == nullptr &&
            (!beside || (a->get_node() != nullptr && a->get_node()->applic_index == schema.geo->applic_index)))
            d.out << "action " << dbm_node_name(a->get_node()) << "(" << d.pars(a->get_pars()) << ")\n";
    d.out << "pings";
    for (double p : geo_pings())
        d.out << " " << p;
    d.out << "\n";
    return d.out.str();
}

// ---- the popups' values of the basic module ------------------------------------------------------

namespace {
int popup_values_alive = 0;
}

int geo_popup_values_alive() { return popup_values_alive; }

Geo_filename::Geo_filename() { ++popup_values_alive; }
Geo_filename::~Geo_filename() { --popup_values_alive; }
Geo_color::Geo_color() { ++popup_values_alive; }
Geo_color::~Geo_color() { --popup_values_alive; }
Geo_language::Geo_language() { ++popup_values_alive; }
Geo_language::~Geo_language() { --popup_values_alive; }

void Geo_filename::set_path(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    ext.clear();
    if (dot != std::string::npos && dot != 0) {
        ext = name.substr(dot + 1);
        name.erase(dot);
    }
}

std::string Geo_filename::full_name() const { return dir + "/" + name + (ext.empty() ? "" : "." + ext); }

void Geo_filename::COPY(const Zor_value* source, int)
{
    const auto* from = static_cast<const Geo_filename*>(source);
    dir = from->dir;
    name = from->name;
    ext = from->ext;
    filter = from->filter;
    io_reason = from->io_reason;
}
zor_boolean Geo_filename::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const char* text = kex_get_string_readonly(cell);
    if (text == nullptr)
        return false;
    set_path(text);
    return true;
}
void Geo_filename::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) { cell->set_string(full_name().c_str()); }
zor_node_rec* Geo_filename::get_node() const { return schema.v_filename; }

void Geo_color::COPY(const Zor_value* source, int) { word = static_cast<const Geo_color*>(source)->word; }
zor_boolean Geo_color::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    int value = 0;
    if (!kex_read_integer(cell, &value))
        return false;
    word = value;
    return true;
}
void Geo_color::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) { cell->set_integer(word); }
zor_node_rec* Geo_color::get_node() const { return schema.v_color; }

void Geo_language::COPY(const Zor_value* source, int) { language = static_cast<const Geo_language*>(source)->language; }
zor_boolean Geo_language::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const char* text = kex_get_string_readonly(cell);
    if (text == nullptr)
        return false;
    language = text;
    return true;
}
void Geo_language::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) { cell->set_string(language.c_str()); }
zor_node_rec* Geo_language::get_node() const { return schema.v_language; }

Pcl_popup_values_interface& geo_popup_values()
{
    struct Values : Pcl_popup_values_interface {
        static Geo_filename* file(Zor_value* value) { return static_cast<Geo_filename*>(value); }
        zor_boolean available() override { return true; }
        void filename_set_defaults(Zor_value* value) override
        {
            file(value)->dir = ".";
            file(value)->name.clear();
            file(value)->ext.clear();
            file(value)->filter = "*";
            file(value)->io_reason.clear();
        }
        void filename_set_io_reason(Zor_value* value, const char* reason) override { file(value)->io_reason = reason; }
        void filename_set_path(Zor_value* value, const char* path) override { file(value)->set_path(path); }
        void filename_set_directory(Zor_value* value, const char* dir) override { file(value)->dir = dir; }
        Zor_dynstring filename_extension(Zor_value* value) override { return Zor_dynstring(file(value)->ext.c_str()); }
        void filename_set_extension(Zor_value* value, const char* ext) override { file(value)->ext = ext; }
        void filename_set_name_filter(Zor_value* value, const char* filter) override { file(value)->filter = filter; }
        Zor_dynstring filename_get_full_name(Zor_value* value) override
        {
            return Zor_dynstring(file(value)->full_name().c_str());
        }
        Zor_dynstring language_code_of_name(const char* name) override
        {
            static const char* const table[][2] = {{"english", "En"}, {"deutsch", "De"}, {"francais", "Fr"}};
            for (const auto& pair : table)
                if (std::strcmp(pair[0], name) == 0)
                    return Zor_dynstring(pair[1]);
            return Zor_dynstring();
        }
    };
    static Values values;
    return values;
}

std::vector<Zor_object*>& geo_loaded_users()
{
    return loaded_users;
}

// The parameter values of the text and symbol commands (see
// v2uru_core/s_annotation_inputs.h).

#include "v2uru_core/s_annotation_inputs.h"

#include "basic_records/v_dynstring.h"
#include "basic_records/v_int.h"
#include "d23bs_core/o_length.h"
#include "d23bs_values/s_table_nested.h"
#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_coord_rec.h"
#include "d23bs_values/v_len_rec.h"
#include "d23bs_values/v_prop_rec.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_values/s_class_cast.h"
#include "d2con_values/s_drawable.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_point_rec.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <cmath>
#include <initializer_list>

// Reads objects and parameters for the annotation commands, so that their code needs few null and
// type checks of its own. The value readers fetch an object's record and fall back to a neutral
// value, such as 0.0 or a default vector, when there is none. Since that fallback looks like a
// real zero, a caller that must tell the two apart asks v2uru_evaluates or v2uru_check_input
// first. Further helpers ask which action made an object and find parameters among alternative
// branches or inside a star's element.
bool v2uru_evaluates(Zor_object* object)
{
    return object != nullptr && object->eval();
}

// An earlier failure is kept: with ok false nothing is evaluated. Otherwise the object must exist
// and evaluate, and if it has a drawable, the drawable's own check decides.
void v2uru_check_input(Zor_object* object, zor_boolean& ok)
{
    if (!ok)
        return;
    ok = v2uru_evaluates(object);
    if (!ok)
        return;
    if (g2d_drawable* d = d2con_object_query_drawable(object))
        ok = d->check(true, object);
}

const char* v2uru_string_of(Zor_object* object)
{
    const auto* s = v2uru_record_of<Basic_dynstring>(object);
    return s != nullptr ? static_cast<const char*>(s->data) : "";
}

double v2uru_length_of(Zor_object* object)
{
    const auto* l = v2uru_record_of<D23bs_len_rec>(object);
    return l != nullptr ? l->get_value() : 0.0;
}

double v2uru_angle_of(Zor_object* object)
{
    const auto* a = v2uru_record_of<D23bs_an_rec>(object);
    return a != nullptr ? a->get_value() : 0.0;
}

int v2uru_int_par(Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    // Asked by every dimension's evaluation: the cast found once a class.
    const auto* v = action != nullptr ? d2con_class_cast<const Basic_int>(action->select_value_par(node, found)) : nullptr;
    // A result of 0 can mean a stored zero, a missing parameter or a value that is no Basic_int.
    return found && v != nullptr ? v->data : 0;
}

void v2uru_offer_length_in_unit(Zor_object* length, double value)
{
    auto* l = dynamic_cast<D23bs_length*>(length);
    if (l == nullptr)
        return;
    Zor_key key;
    // The update follows only a successful access; an object that is no D23bs_length is left alone
    // without a message.
    if (D23bs_len_rec* r = l->access_val(key)) {
        r->set_in_unit(value);
        l->update_val(key, false);
    }
}

double v2uru_angle_normalized(Zor_object* object)
{
    const double a = v2uru_angle_of(object);
    // Subtracting the floor removes whole turns from negative angles too: -pi/2 gives floor(-0.25)
    // = -1 and so 3*pi/2.
    return a - std::floor(a / (2.0 * M_PI)) * 2.0 * M_PI;
}

double v2uru_prop_of(Zor_object* object)
{
    const auto* p = v2uru_record_of<D23bs_prop_rec>(object);
    return p != nullptr ? p->get_prop() : 0.0;
}

GDGVector v2uru_point_of(Zor_object* object)
{
    const auto* p = v2uru_record_of<D2con_point_rec>(object);
    return p != nullptr ? p->get_point() : GDGVector();
}

Zor_object* v2uru_world_of(Zor_object* object)
{
    const g2d_drawable* d = d2con_object_query_drawable(object);
    return d != nullptr ? d->world : nullptr;
}

const world_2d_rec* v2uru_world_record(Zor_object* object)
{
    return d2con_world_record_of(v2uru_world_of(object));
}

GDGVector v2uru_coord_of(Zor_object* object)
{
    const auto* c = v2uru_record_of<D23bs_coord_rec>(object);
    return c != nullptr ? c->get_coord() : GDGVector();
}

// The nodes are compared by address, so the creator must be of exactly this node; an object
// without a creator gives false.
bool v2uru_made_by(const Zor_object* object, const zor_node_rec* action)
{
    const Zor_action* creator = object != nullptr ? object->get_is_created_by() : nullptr;
    return creator != nullptr && creator->get_node() == action;
}

// point_evaluates is written only when the result is true; a caller must not read it after false.
bool v2uru_placed_on_point(Zor_object* coordinate, bool* point_evaluates)
{
    if (!v2uru_made_by(coordinate, &n_d2con_coord_onpoint))
        return false;
    Zor_object* p = coordinate->get_is_created_by()->select_obj_par(&n_d2con_coord_onpoint_p);
    *point_evaluates = v2uru_evaluates(p);
    return true;
}

GDGVector v2uru_placed_position(Zor_object* coordinate, const world_2d_rec& world)
{
    const GDGVector v = v2uru_coord_of(coordinate);
    // z is dropped: the position returned has z = 0 whatever the coordinate held.
    double x = v.x, y = v.y;
    world.view_to_intern_xy(v.x, v.y, &x, &y);
    return {x, y, 0.0};
}

// The order of the branches is their priority: the first one that holds an object wins, and a
// branch that is present but empty is passed over. The action must not be null.
Zor_object* v2uru_chosen(Zor_action* action, std::initializer_list<zor_node_rec*> branches)
{
    for (zor_node_rec* branch : branches)
        if (Zor_par* par = action->find_par(branch); par != nullptr && par->get_object() != nullptr)
            return par->get_object();
    return nullptr;
}


Zor_star* v2uru_star_par(Zor_action* action, zor_node_rec* node)
{
    return action != nullptr ? dynamic_cast<Zor_star*>(action->find_par(node)) : nullptr;
}

// A star's element is either the wanted parameter itself or a sequence with the parameter among
// its members; both forms are accepted.
Zor_par* v2uru_member_par(Zor_par* element, const zor_node_rec* node)
{
    if (element == nullptr)
        return nullptr;
    if (element->get_node() == node)
        return element;
    if (auto* sequence = dynamic_cast<Zor_sequence*>(element))
        return dbm_find_par_of_node(sequence->first(), node);
    return nullptr;
}

Zor_object* v2uru_member_object(Zor_par* element, const zor_node_rec* node)
{
    Zor_par* par = v2uru_member_par(element, node);
    return par != nullptr ? par->get_object() : nullptr;
}

zor_node_rec* v2uru_member_enum(Zor_par* element, const zor_node_rec* node)
{
    Zor_par* par = v2uru_member_par(element, node);
    return par != nullptr ? par->get_enum() : nullptr;
}

// The code is the field's position in the list: for the fields {A, B, C}, B gives 1, and a null or
// unlisted field gives -1. Reordering a caller's list therefore changes its codes.
int32_t v2uru_field_code(const zor_node_rec* field, std::initializer_list<const zor_node_rec*> fields)
{
    int32_t code = 0;
    for (const zor_node_rec* f : fields) {
        if (field != nullptr && f == field)
            return code;
        ++code;
    }
    return -1;
}

Zor_value* v2uru_value_of(Zor_object* object)
{
    return d23bs_record_of_object<Zor_value>(object);
}

// The nested tables of a table: the walk over them, the loop test, the
// matching line of a nested table, their refresh and the dump of a table
// with its nested tables.

#include "d23bs_values/s_table_nested.h"

#include "d23bs_values/s_table_file.h"
#include "d23bs_values/v_tab_instance_rec.h"
#include "d23bs_values/v_table_rec.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <climits>
#include <cstring>
#include <string>

namespace {
// Nested tables form a tree; a damaged model could still make a ring, and
// no walk goes deeper than this.
constexpr int max_depth = 64;

// Visits each nested table before its own nested tables, column by column. The stop mark is tested
// on each pass, so one dbm_stop_traverse in the callback ends the loops of all levels on the way
// back up. An object held by two columns is visited twice.
void walk(const D23bs_table_rec& table, D23bs_table_rec::nested_visit_fn function, void* data, bool deep, int depth)
{
    // The starting table has depth 0, so tables down to depth 64 are still scanned; in a ring the
    // same tables come round again until this ends it.
    if (depth > max_depth)
        return;
    for (int32_t c = 0; c < table.get_colnum() && !dbm_traverse_is_stopped(); ++c) {
        const table_column* col = table.get_column(c);
        // A column can be ttab with no table yet: change_column_type leaves subtab null.
        if (col == nullptr || col->typ != ttab || col->subtab == nullptr)
            continue;
        Zor_object* nested = col->subtab;
        function(nested, data);
        if (deep && !dbm_traverse_is_stopped())
            if (const D23bs_table_rec* sub = d23bs_table_of_object(nested))
                walk(*sub, function, data, deep, depth + 1);
    }
}

// Object flag 512: the object is marked as in evaluation.
constexpr uint32_t in_evaluation = flag_hidden_effect;

// Works from the outside in: a nested object is brought up to date first, and only then is its
// table looked up, so the descent uses the table the object holds after its evaluation. A nested
// object without a table ends its branch through the null test. Unlike walk, this pays no heed to
// the stop mark.
void refresh(D23bs_table_rec* table, int depth)
{
    if (table == nullptr || depth > max_depth)
        return;
    for (int32_t c = 0; c < table->get_colnum(); ++c) {
        const table_column* col = table->get_column(c);
        if (col == nullptr || col->typ != ttab || col->subtab == nullptr)
            continue;
        Zor_object* nested = col->subtab;
        d23bs_refresh_table_object(nested, true);
        refresh(d23bs_table_of_object(nested), depth + 1);
    }
}
}  // namespace

// Takes the value description from the main type and reads the object's value through it. The
// result is null when the object, its type or that description is missing.
Zor_value* d23bs_first_value_of_object(Zor_object* object)
{
    if (object == nullptr || object->get_main_type() == nullptr)
        return nullptr;
    zor_node_rec* objval = cdl_get_objvals_of_object(object->get_main_type());
    return objval != nullptr ? object->GET_OBJVAL(objval) : nullptr;
}

bool d23bs_is_table_object(Zor_object* object)
{
    return d23bs_table_of_object(object) != nullptr;
}

// With evaluate false only a leftover evaluation mark is taken back; nothing is evaluated.
void d23bs_refresh_table_object(Zor_object* object, bool evaluate)
{
    if (object == nullptr)
        return;
    // The mark goes first and the object is then set back with uneval, so that the evaluation
    // below starts afresh. An effect keeps its flag.
    if (!object->is_effect() && object->get_flag(in_evaluation)) {
        object->set_flag(in_evaluation, false);
        object->uneval(false);
    }
    if (evaluate && !object->eval())
        object->eval();
}

// Only the tables below are refreshed, not the object that holds this table. A null table is
// allowed.
void d23bs_refresh_nested_tables(D23bs_table_rec* table)
{
    refresh(table, 0);
}

// The stop mark belongs to dbm and is shared with other traversals, so it is saved, cleared and
// put back around the walk. A callback may therefore stop this walk without stopping one that runs
// around it. With deep false only the tables directly in the columns are visited.
void D23bs_table_rec::walk_nested_tables(nested_visit_fn function, void* data, bool deep) const
{
    if (function == nullptr)
        return;
    const bool was_stopped = dbm_traverse_is_stopped();
    // A mark still set from outside would end the walk before its first column.
    dbm_cancel_stop_traverse();
    walk(*this, function, data, deep, 0);
    if (was_stopped)
        dbm_stop_traverse();
    else
        dbm_cancel_stop_traverse();
}

// Compares object pointers over the whole depth of the walk, so two tables with equal contents are
// not taken for one another. The search begins with the nested tables; the table itself is not
// compared.
bool D23bs_table_rec::contains_object(Zor_object* object) const
{
    if (!d23bs_is_table_object(object))
        return false;
    struct Search {
        Zor_object* wanted;
        bool found = false;
    } search{object};
    walk_nested_tables(
        [](Zor_object* nested, void* data) {
            auto* s = static_cast<Search*>(data);
            if (nested == s->wanted) {
                s->found = true;
                // One hit is enough; walk_nested_tables puts the mark back afterwards.
                dbm_stop_traverse();
            }
        },
        &search, true);
    return search.found;
}

// Only the storage types decide here; whether the object would close a loop is left to
// contains_object.
bool D23bs_table_rec::is_nestable_object(Zor_object* object) const
{
    const D23bs_table_rec* table = d23bs_table_of_object(object);
    return table != nullptr && accepts_nested(table->get_storage_type());
}

// Looks for the value of cell (l, k) in the nested column named by uname and takes the first match
// from the top: for 7 against 3, 7, 7 the line is 1. On every failure *line is -1.
bool D23bs_table_rec::find_nested_line(Zor_object* nested, int32_t l, int32_t k, int32_t* line) const
{
    *line = -1;
    const D23bs_table_rec* sub = d23bs_table_of_object(nested);
    const table_column* col = get_column(k);
    if (sub == nullptr || col == nullptr || l < 0 || l >= get_lines())
        return false;
    // Reals are compared with the precision of the nested table, not of this one.
    const double precision = d23bs_table_precision(nested);
    const int32_t u = sub->find_column(col->uname);
    // INT_MIN means that no column has this name. The types must agree because the cells are
    // compared without conversion.
    if (u == INT_MIN || sub->get_column_type(u) != col->utyp)
        return false;
    for (int32_t n = 0; n < sub->get_lines(); ++n) {
        bool equal = false;
        switch (col->utyp) {
        case tint: {
            int32_t a = 0, b = 0;
            // A cell that cannot be read counts as unequal, so the zeros set above never make a
            // match.
            equal = get_int_cell(l, k, &a) && sub->get_int_cell(n, u, &b) && a == b;
            break;
        }
        case tflt: {
            double a = 0.0, b = 0.0;
            equal = get_flt_cell(l, k, &a) && sub->get_flt_cell(n, u, &b) && d23bs_table_reals_equal(a, b, precision);
            break;
        }
        case tstr: equal = get_str_cell(l, k) == sub->get_str_cell(n, u); break;
        default: return false;
        }
        if (equal) {
            *line = n;
            return true;
        }
    }
    return false;
}

namespace {
const char* coltyp_name(int32_t type)
{
    switch (type) {
    case tint: return "tint";
    case tflt: return "tflt";
    case tstr: return "tstr";
    case ttab: return "ttab";
    default: return "invalid enum coltyp";
    }
}

// Each level passes its deeper indent on, so a nested table stands four blanks further in than its
// parent.
void dump_at(const D23bs_table_rec& t, const std::string& indent, const char* caption, int depth)
{
    const std::string in = indent + "    ";
    mes_printf("%sD23bs_table_rec %lx %s\n", indent.c_str(), static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&t)),
               caption != nullptr ? caption : "");
    mes_printf("%sname %s\n", in.c_str(), t.get_tabname() != nullptr ? t.get_tabname() : "");
    mes_printf("%slines %d\n", in.c_str(), t.get_lines());
    mes_printf("%scolnum %d\n", in.c_str(), t.get_colnum());
    mes_printf("%sstore %d\n", in.c_str(), t.get_storage_type());
    const std::array<uint32_t, 4> id = t.get_id();
    // The id words are printed as signed numbers: 0xffffffff shows as -1.
    mes_printf("%sid %d %d %d %d\n", in.c_str(), static_cast<int>(id[0]), static_cast<int>(id[1]),
               static_cast<int>(id[2]), static_cast<int>(id[3]));
    for (int32_t c = 0; c < t.get_colnum(); ++c) {
        const table_column* col = t.get_column(c);
        if (col == nullptr)
            continue;
        mes_printf("%scolumn no. %d\n", in.c_str(), c);
        mes_printf("%s       name %s\n", in.c_str(), col->name);
        mes_printf("%s       typ  %s\n", in.c_str(), coltyp_name(col->typ));
        mes_printf("%s       length %d\n", in.c_str(), col->length);
        if (col->typ != ttab)
            continue;
        mes_printf("%s       uname %s\n", in.c_str(), col->uname);
        mes_printf("%s       utyp %s\n", in.c_str(), coltyp_name(col->utyp));
        if (Zor_object* sub = col->subtab) {
            // The number is shown as its upper and lower 16 bits: 65538 gives 00001 00002.
            const uint32_t number = sub->get_unique_nr();
            const char* name = sub->get_name();
            mes_printf("    - subtab %lx - %5.5d %5.5d (type %s) (name %s)\n",
                       static_cast<unsigned long>(reinterpret_cast<uintptr_t>(sub)), static_cast<int>(number >> 16),
                       static_cast<int>(number & 0xffff),
                       sub->get_main_type() != nullptr && sub->get_main_type()->name != nullptr
                           ? sub->get_main_type()->name
                           : "",
                       name != nullptr && *name != 0 ? name : "<no_name>");
            // The depth is tested before the call, so the deepest table printed has depth 64, the
            // same limit as in walk.
            if (const D23bs_table_rec* nested = d23bs_table_of_object(sub); nested != nullptr && depth < max_depth)
                dump_at(*nested, in, "subtable", depth + 1);
        }
    }
}
}  // namespace

void D23bs_table_rec::dump(const char* indent, const char* caption) const
{
    // A std::string must not be built from a null pointer; a null caption is handled in dump_at.
    dump_at(*this, indent != nullptr ? indent : "", caption, 0);
}

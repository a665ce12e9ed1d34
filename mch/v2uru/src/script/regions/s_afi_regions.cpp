// The region functions of the table "d2 functions": the argument lists of
// the former region commands turned into those of the construction
// module's copy, mirror, cut and duplication actions and of the
// coordinate table, and the saving of a selection as a model of its own.
// "$" in place of an argument passes on as "$" for the action's
// parameter to ask for.

#include "common/s_afi_common.h"
#include "table/s_afi_functions.h"

#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "basic_core/s_model_commands.h"
#include "d23bs_core/s_compat_functions.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl_hooks.h"
#include "runtime/mes_print.h"

#include <string>

namespace {

// An argument read as text: a string's text, "" for anything else.
std::string text_of(const Kex_symbol_rec& cell)
{
    // A cell that is no string and an empty string both answer "", so callers cannot tell them
    // apart. The converters with a default therefore treat a real or an object like an argument
    // left empty.
    const char* text = kex_get_string_readonly(cell.deref());
    return text != nullptr ? text : "";
}

bool is_dollar(const Kex_symbol_rec& cell) { return text_of(cell) == "$"; }

// A message line of the conversion, for "$" or a default taken.
void note(const char* function, const char* text) { mes_printf(" %s: %s \n", function, text); }

// The conversions of the old arguments; each appends the cell it makes and
// answers false for an argument fault.
bool copies(const Kex_symbol_rec& cell, Afi_cells* cells, const char* function = nullptr, const char* parameter = nullptr)
{
    // An integer passes on unchanged, with no range check here, so 0 and negative numbers reach
    // the action. It is tested first because text_of would turn it into "" and so into the
    // default.
    if (cell.deref()->type() == symbol_integer) {
        cells->push_back(afi_copy(cell));
        return true;
    }
    const std::string text = text_of(cell);
    if (text == "$") {
        // The parameter name is used only when a function name is given too; callers must pass
        // both or neither, as adding a null pointer to a string is undefined.
        if (function != nullptr)
            note(function, (std::string("content of parameter ") + parameter + ": $").c_str());
        cells->push_back(afi_text("$"));
        return true;
    }
    // Only a text other than "$" is a fault, so the string "3" is refused while the integer 3
    // passes.
    if (!text.empty())
        return false;
    if (function != nullptr)
        note(function, (std::string("setting default for parameter ") + parameter + ": 1").c_str());
    cells->push_back(afi_integer(1));
    return true;
}

// Turns the old true/false texts into the action's "with"/"without". It never reports a fault: an
// empty cell becomes "without", and an unknown text goes on as it stands, so a caller may already
// give "with".
bool deletion_mode(const Kex_symbol_rec& cell, Afi_cells* cells, const char* function = nullptr,
                   const char* parameter = nullptr)
{
    const std::string text = text_of(cell);
    if (text == "true") {
        cells->push_back(afi_text("with"));
    } else if (text == "false") {
        cells->push_back(afi_text("without"));
    } else if (text == "$") {
        if (function != nullptr)
            note(function, (std::string("content of parameter ") + parameter + ": $").c_str());
        cells->push_back(afi_text("$"));
    } else if (text.empty()) {
        if (function != nullptr)
            note(function, (std::string("setting default for parameter ") + parameter + ": false").c_str());
        cells->push_back(afi_text("without"));
    } else {
        cells->push_back(afi_text(text.c_str()));
    }
    return true;
}

// Unlike copies and deletion_mode this has no default: a cell that is neither an object nor "$" is
// a fault, an empty one included.
bool object(const Kex_symbol_rec& cell, Afi_cells* cells, const char* function = nullptr,
            const char* parameter = nullptr)
{
    if (afi_object_of(cell) != nullptr) {
        cells->push_back(afi_copy(cell));
        return true;
    }
    if (!is_dollar(cell))
        return false;
    if (function != nullptr)
        note(function, (std::string("content of parameter ") + parameter + ": $").c_str());
    cells->push_back(afi_text("$"));
    return true;
}

// The shape in which a given group reaches the action: wrapped makes {a, b} the only element of a
// new group, {{a, b}}; flattened builds a new group {a, b} from its objects.
enum class Selection { wrapped, flattened };

// Tests for a group first, then for a lone object, then for "$"; the rest is a fault. The flag
// single tells whether the lone object is accepted.
bool selection(const Kex_symbol_rec& cell, Afi_cells* cells, Selection how, bool single, const char* function,
               const char* parameter = "head_selected")
{
    const Kex_symbol_rec* given = cell.deref();
    if (kex_init_group_read(given)) {
        if (how == Selection::wrapped) {
            cells->push_back(afi_group({afi_copy(*given)}));
            return true;
        }
        std::vector<Kex_symbol_rec> objects;
        // Collecting ends at the first element that holds no object: {a, b, 5, c} gives {a, b}. An
        // empty group gives an empty group, and the answer is still true.
        for (const Kex_symbol_rec* element : afi_elements(*given)) {
            if (afi_object_of(*element) == nullptr)
                break;
            objects.push_back(afi_copy(*element));
        }
        cells->push_back(afi_group(objects));
        return true;
    }
    // A lone object gives {a} in both modes. With wrapped that differs from a group of one, which
    // becomes {{a}}.
    if (afi_object_of(*given) != nullptr && single) {
        cells->push_back(afi_group({afi_copy(*given)}));
        return true;
    }
    if (!is_dollar(*given))
        return false;
    if (function != nullptr)
        note(function, (std::string("content of parameter ") + parameter + ": $").c_str());
    cells->push_back(afi_text("$"));
    return true;
}

// One step of the common order: the old argument `index` converted, then,
// when it was the last one given, the action run with what is filled.
struct Steps {
    Kex_symbol_rec* self;
    Kex_symbol_rec* args;
    int count;
    Kex_symbol_rec* result;
    zor_node_rec* node;
    const char* fault;
    // Filled in the order of the take() and add() calls, which must therefore follow the order of
    // the action's parameters.
    Afi_cells cells;
    // Set both by a reported fault and by the action run, so that later take() and finish() calls
    // do nothing and the action runs at most once.
    bool done = false;

    // False after an argument fault (reported) or once the action ran.
    template <class Convert>
    bool take(int index, Convert convert)
    {
        if (done)
            return false;
        // args[index] is read without a check against count. It stays in range as long as the
        // caller refuses count 0, takes the indexes upward from 0 and goes on only after true.
        if (!convert(args[index], &cells)) {
            afi_wrong_arguments(self, fault);
            done = true;
            return false;
        }
        // With count 2, take(0) sees 1 >= 2 as false and goes on, while take(1) sees 2 >= 2 and
        // runs the action. Trailing arguments left out by the user are thus missing from the list
        // too, for the action to deal with.
        if (index + 1 >= count) {
            afi_call_action(node, cells, result);
            done = true;
            return false;
        }
        return true;
    }
    // Puts a fixed cell between converted ones. It has to come before the take() that may run the
    // action, or the cell would miss the list.
    void add(const char* text) { cells.push_back(afi_text(text)); }
    // Acts only when more arguments came than the steps take: with count 3 and take(1) as the last
    // step, 2 >= 3 is false, so the action is run here and the third argument stays unread.
    void finish()
    {
        if (!done)
            afi_call_action(node, cells, result);
    }
};

}  // namespace

void d2_afi_inrect_duplicatecopy_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    Steps steps{self, args, count, result, &n_d2con_multi_duplicate,
                "integer, deleted_elem, boolean, vector, world, select_rect", {}};
    // take(0) reads args[0] without looking at the count, so an empty list has to be refused
    // before it.
    if (count == 0) {
        afi_wrong_arguments(self, steps.fault);
        return;
    }
    if (!steps.take(0, [](const Kex_symbol_rec& c, Afi_cells* cells) { return copies(c, cells); }))
        return;
    if (!steps.take(1, [](const Kex_symbol_rec& c, Afi_cells* cells) { return deletion_mode(c, cells); }))
        return;
    // This converter makes two cells, the flag and "_d". With count 3 take() runs the action
    // straight after the converter, so an add() behind it would come too late for the name.
    const bool more = steps.take(2, [](const Kex_symbol_rec& c, Afi_cells* cells) {
        bool flag = false;
        if (kex_read_boolean(c.deref(), &flag))
            cells->push_back(afi_boolean(flag));
        else if (is_dollar(c))
            cells->push_back(afi_text("$"));
        else if (text_of(c).empty())
            cells->push_back(afi_boolean(false));
        else
            return false;
        // The name of the copies goes with the third argument.
        cells->push_back(afi_text("_d"));
        return true;
    });
    if (!more)
        return;
    // The vector and the world follow the same rule, an object or "$", and either may be the last
    // argument given.
    for (int i : {3, 4})
        if (!steps.take(i, [](const Kex_symbol_rec& c, Afi_cells* cells) { return object(c, cells); }))
            return;
    // The answer of the last step is not needed, since finish() looks at done itself. The null
    // function name keeps the "$" message from being printed.
    steps.take(5, [](const Kex_symbol_rec& c, Afi_cells* cells) {
        return selection(c, cells, Selection::wrapped, true, nullptr);
    });
    steps.finish();
}

void d2_afi_inrect_mirror_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* name = "d2_afi_inrect_mirror_func";
    Steps steps{self, args, count, result, &n_d2con_group_copymirror, "line, select_rect", {}};
    if (count == 0) {
        afi_wrong_arguments(self, steps.fault);
        return;
    }
    // Both fixed texts lead the list, ahead of the line, so they are added before the first step;
    // with count 1 the action still gets "_m", "res_of_copy" and the line.
    steps.add("_m");
    steps.add("res_of_copy");
    if (!steps.take(0, [&](const Kex_symbol_rec& c, Afi_cells* cells) { return object(c, cells, name, "l"); }))
        return;
    // single is false here: a lone object is refused and the selection has to be a group or "$".
    steps.take(1, [&](const Kex_symbol_rec& c, Afi_cells* cells) {
        return selection(c, cells, Selection::wrapped, false, name);
    });
    steps.finish();
}

void d2_afi_inrect_copy_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* name = "d2_afi_inrect_copy_func";
    Steps steps{self, args, count, result, &n_d2con_group_copy, "integer, vector, select_rect", {}};
    if (count == 0) {
        afi_wrong_arguments(self, steps.fault);
        return;
    }
    if (!steps.take(0, [&](const Kex_symbol_rec& c, Afi_cells* cells) { return copies(c, cells, name, "n"); }))
        return;
    // These stand between the number of copies and the vector. They are added only when a second
    // argument follows; with count 1 the action runs with the number alone.
    steps.add("_c");
    steps.add("res_of_copy");
    if (!steps.take(1, [&](const Kex_symbol_rec& c, Afi_cells* cells) { return object(c, cells, name, "c"); }))
        return;
    steps.take(2, [&](const Kex_symbol_rec& c, Afi_cells* cells) {
        return selection(c, cells, Selection::wrapped, false, name);
    });
    steps.finish();
}

void d2_afi_inrect_cut_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* name = "d2_afi_inrect_cut_func";
    if (count == 0) {
        afi_wrong_arguments(self, "world, select_rect");
        return;
    }
    Steps steps{self, args, count, result, &n_d2con_redefine_cutall, "world, select_rec", {}};
    if (!steps.take(0, [&](const Kex_symbol_rec& c, Afi_cells* cells) { return object(c, cells, name, "w"); }))
        return;
    // This action gets the objects in one flat group, {a, b}, where the copying functions hand
    // over {{a, b}}.
    steps.take(1, [&](const Kex_symbol_rec& c, Afi_cells* cells) {
        return selection(c, cells, Selection::flattened, false, name);
    });
    steps.finish();
}

void d2_afi_inrect_separate_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* name = "d2_afi_inrect_separate_func";
    Steps steps{self, args, count, result, &n_d2con_redefine_cutborder, "deleted_elem, world, select_rect", {}};
    if (count == 0) {
        afi_wrong_arguments(self, steps.fault);
        return;
    }
    if (!steps.take(0, [&](const Kex_symbol_rec& c, Afi_cells* cells) { return deletion_mode(c, cells, name, "h"); }))
        return;
    // Fixed second cell of the list, between the deletion mode and the world; it is reached only
    // when a world argument was given.
    steps.add("to_outside");
    if (!steps.take(1, [&](const Kex_symbol_rec& c, Afi_cells* cells) { return object(c, cells, name, "w"); }))
        return;
    steps.take(2, [&](const Kex_symbol_rec& c, Afi_cells* cells) {
        return selection(c, cells, Selection::wrapped, true, name);
    });
    steps.finish();
}

void d2_afi_inrect_co_table_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* fault = "inrect_co_table compatibility";
    // The count is tested first, since args[3] is read in the same condition.
    if (count != 4 || !kex_init_group_read(args[3].deref())) {
        afi_wrong_arguments(self, fault);
        return;
    }
    std::vector<Kex_symbol_rec> elements;
    bool circle = false;
    // Builds one row per selected element. An element without an object refuses the whole call,
    // and as the action runs only after the loop, no partial table is made.
    for (const Kex_symbol_rec* element : afi_elements(args[3])) {
        Zor_object* member = afi_object_of(*element);
        if (member == nullptr) {
            afi_wrong_arguments(self, fault);
            return;
        }
        // One circle among the elements is enough to add the "diam" option for the whole table.
        circle = circle || afi_is_of(member, n_d2con_circle);
        // A row has five cells, the object followed by four left unset.
        elements.push_back(afi_group({afi_object(member), Kex_symbol_rec(), Kex_symbol_rec(), Kex_symbol_rec(),
                                      Kex_symbol_rec()}));
    }
    std::vector<Kex_symbol_rec> options{afi_group({afi_text("width"), afi_integer(11)}),
                                        afi_group({afi_text("comment_width"), afi_integer(10)}), afi_text("carth")};
    if (circle)
        options.push_back(afi_text("diam"));
    // The action's list has eleven cells in fixed order: these six, the three leading arguments
    // unchanged, the rows, and one unset cell at the end.
    Afi_cells cells{afi_text("Helvetica"), afi_real(0.0), afi_real(1.0), afi_real(3.5), afi_group(options),
                    afi_boolean(true)};
    for (int i = 0; i < 3; ++i)
        cells.push_back(afi_copy(args[i]));
    cells.push_back(afi_group(elements));
    cells.push_back(Kex_symbol_rec());
    afi_call_action(&n_v2uru_measure_cotab, cells, result);
}

void d2_afi_model_outofselset_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* name = "d2_afi_model_outofselset_func";
    const char* fault = "world, select_rect, filename";
    // Taken before the action runs, because the active basket afterwards is compared with it to
    // see whether a separate model came about, and because it is made active again later.
    Zor_basket_rec* remembered = dbm_get_active_basket();
    if (count < 3) {
        afi_wrong_arguments(self, fault);
        return;
    }
    // The model is named after the file without its extension.
    const std::string file = text_of(args[2]);
    std::string model_name = file;
    if (file == "$") {
        note(name, "content of parameter name: $");
    } else {
        // Only a dot behind the last slash starts an extension: "out/part.v1.mod" gives
        // "out/part.v1", while "a.b/part" keeps its name because its dot lies before the slash.
        // The directory stays in the name.
        const std::size_t dot = file.rfind('.');
        const std::size_t slash = file.rfind('/');
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            model_name = file.substr(0, dot);
    }
    Afi_cells cells{afi_text("without"), afi_boolean(true), afi_text(model_name.c_str())};
    // Each converter appends its own cell, so the order of the two calls is the order of world and
    // selection behind the three fixed cells.
    if (!object(args[0], &cells, name, "w") || !selection(args[1], &cells, Selection::flattened, true, name)) {
        afi_wrong_arguments(self, fault);
        return;
    }
    Kex_symbol_rec made;
    afi_call_action(&n_d2con_model_outofselset, cells, &made);
    Zor_basket_rec* section = dbm_get_active_basket();
    // Only the section's own model is written: never the drawing itself.
    if (made.type() == symbol_invalid || section == nullptr || section == remembered) {
        d23bs_compat_report(self, "the selection could not be made a model of its own");
        // When the action did switch baskets, the user's one is made active again before leaving.
        if (section != remembered && remembered != nullptr)
            pcl_dialog().set_active_layer(remembered);
        return;
    }
    *result = made;
    // The result cell is already filled at this point, so a refused or failed write still hands
    // the made object to the caller; only the printed line tells of it.
    const globals_d2con& globals = glob_globals_d2con();
    if (globals.get_mkm() || globals.get_mkm_slave()) {
        mes_printf(" output_savesection: cannot write model to file because MKM is started !\n");
        return;
    }
    Zor_object* top = dbm_get_top_model_object(section);
    // A section without a top object counts as not written; the null test keeps the save from
    // being called for it.
    const bool written = top != nullptr &&
                         basic_save_model_to_path(top, file.c_str(), nullptr,
                                                  "saved in KEX-compatibility function 'output_savesection()'");
    if (!written)
        mes_printf(" output_savesection: can't write model to file ! \n");
    if (remembered != nullptr)
        pcl_dialog().set_active_layer(remembered);
}

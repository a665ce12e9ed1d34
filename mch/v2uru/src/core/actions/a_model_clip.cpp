// "model_clip": what a 2D window shows of the active model, cut at the
// window's border and at the masks of its texts and hiding planes, becomes
// the plain objects of a new model of the given name (the display side's
// run; the view is borrowed by a window of the model when none shows it).
// The command checks the view, the name and that no other clip run is
// under way before a model is made. The active model stays the current
// one.

#include "v2uru_core/s_application.h"
#include "v2uru_core/v2uru_classes_actions_output.h"
#include "v2uru_schema/v2uru_nodes_actions_output.h"

#include "d2con_core/s_drawing.h"
#include "d2con_schema/d2con_nodes_viewports.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_dynstring.h"
#include "basic_schema/basic_nodes_objects.h"

#include "d2con_core/s_clip_manager.h"
#include "d2con_core/s_globals.h"

#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_journal_off.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <string>
#include <vector>

namespace {

// Numbers of the command's messages in the module's catalogue (the others
// have none).
constexpr int mes_not_2d_view = 1;
constexpr int mes_no_2d_window = 2;
constexpr int mes_no_name = 0;
constexpr int mes_name_in_use = 0;
constexpr int mes_clip_running = 0;
constexpr int mes_clip_failed = 0;

void refuse(int number, const char* text, zor_boolean& ok, const char* argument = nullptr)
{
    mes_report_error(v2uru_application(), number, MES_ERROR, text, argument);
    ok = false;
}

bool model_name_in_use(const char* name)
{
    Zor_basket_rec* models = dbm_global_basket();
    return models != nullptr && models->find_object_by_name_of_type(name, dbm_basic_object_node("user")) != nullptr;
}

void collect_view(Zor_object* object, void* data) { static_cast<std::vector<Zor_object*>*>(data)->push_back(object); }

}  // namespace

void V2uru_model_clip::PRE_ACTION(const Dbm_reason*)
{
    Basic_boolean model;
    model.data = true;
    store_value_par(&model, &n_v2uru_model_clip_model);
}

// One view in the active model is the one to clip; with none the user is
// told, with several the choice is left to the user.
void V2uru_model_clip_view::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    // The parameter itself takes the view: while the command is being made
    // there is no action yet.
    (void)action;
    Zor_basket_rec* basket = dbm_get_active_basket();
    if (basket == nullptr)
        return;
    std::vector<Zor_object*> views;
    basket->traverse_by_type(&n_basic_view, collect_view, &views);
    if (views.size() == 1)
        set_object(views.front());
    else if (views.empty())
        mes_printf("active basket without view object !!!\n");
}

void V2uru_model_clip::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    zor_boolean found = false;
    const auto* name = dynamic_cast<const Basic_dynstring*>(select_value_par(&n_v2uru_model_clip_name, found));
    auto* view = dynamic_cast<Basic_view*>(select_obj_par(&n_v2uru_model_clip_view));
    if (view == nullptr || view->record() == nullptr || view->record()->vp_type != &n_d2con_d2_viewport) {
        refuse(mes_not_2d_view, "The action 'model_clip' requires a view object of type '2D-Window'", ok);
        return;
    }
    const std::string model_name = name != nullptr ? name->data.content() : "";
    if (model_name.empty()) {
        refuse(mes_no_name, "No name was specified", ok);
        return;
    }
    if (model_name_in_use(model_name.c_str())) {
        refuse(mes_name_in_use, "A model named '%s' exists already", ok, model_name.c_str());
        return;
    }
    if (globals_d2con_get_clip_manager().is_active()) {
        refuse(mes_clip_running, "Another clip run is under way", ok);
        return;
    }
    D2con_model_clip_outcome outcome;
    {
        // The command makes the new model's objects again when its journal
        // is replayed: statements of them would make them a second time,
        // in the model active then, before the command's own.
        const Dbm_journal_off journal_off;
        outcome = d2con_drawing().model_clip(view, model_name.c_str(), this);
    }
    switch (outcome) {
    case D2con_model_clip_outcome::done: break;
    case D2con_model_clip_outcome::no_window:
        refuse(mes_no_2d_window, "The active model is not visualised in any window of type '2D-Window'.\nAction aborted",
               ok);
        break;
    case D2con_model_clip_outcome::failed: refuse(mes_clip_failed, "The model clip could not be made", ok); break;
    }
}

// The sketch actions hand their slots to the routines the display library
// installed. A sketch never keeps a result of its own: the construction its
// clicks made holds it, so a sketch without one fails to execute.

#include "d2con_core/d2con_classes.h"
#include "d2con_core/s_sketch_slots.h"

namespace {

D2con_sketch_slots& installed()
{
    static D2con_sketch_slots slots;
    return slots;
}

void pre(Zor_action* sketch)
{
    if (installed().pre_action != nullptr)
        installed().pre_action(sketch);
}

void execute(Zor_action* sketch, zor_boolean& ok)
{
    if (installed().execute != nullptr)
        installed().execute(sketch, ok);
    else
        ok = false;
}

void post(Zor_action* sketch)
{
    if (installed().post_action != nullptr)
        installed().post_action(sketch);
}

}  // namespace

D2con_sketch_slots d2con_set_sketch_slots(const D2con_sketch_slots& slots)
{
    const D2con_sketch_slots before = installed();
    installed() = slots;
    return before;
}

const D2con_sketch_slots& d2con_sketch_slots() { return installed(); }

void D2con_point_sketch::PRE_ACTION(const Dbm_reason*) { pre(this); }
void D2con_point_sketch::EXECUTE(zor_boolean& ok) { execute(this, ok); }
void D2con_point_sketch::POST_ACTION(const Dbm_reason*) { post(this); }

void D2con_line_sketch::PRE_ACTION(const Dbm_reason*) { pre(this); }
void D2con_line_sketch::EXECUTE(zor_boolean& ok) { execute(this, ok); }
void D2con_line_sketch::POST_ACTION(const Dbm_reason*) { post(this); }

void D2con_circle_sketch::PRE_ACTION(const Dbm_reason*) { pre(this); }
void D2con_circle_sketch::EXECUTE(zor_boolean& ok) { execute(this, ok); }
void D2con_circle_sketch::POST_ACTION(const Dbm_reason*) { post(this); }

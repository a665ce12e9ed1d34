// The first drawing of what a sketch made (see s_sketch_drawn.h).

#include "d2con_display/s_sketch_drawn.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dialog/dia_graphics.h"
#include "frame/g_strategy.h"
#include "runtime/fut.h"

#include <unordered_set>
#include <vector>

namespace {

// How far behind the result the walk looks for undrawn objects: a
// point's reference point and the number between them.
constexpr int undrawn_depth = 3;

std::vector<Zor_object*> made_from(Zor_object* object)
{
    std::vector<Zor_object*> out;
    object->traverse_ancestors(
        [](Zor_object* o, void* data) { static_cast<std::vector<Zor_object*>*>(data)->push_back(o); }, false, false,
        &out);
    return out;
}

// An object drawn once stands for what it was made from: the walk goes
// on through undrawn objects only.
void draw_undrawn_ancestors(Zor_object* object, int depth, std::unordered_set<Zor_object*>& seen)
{
    for (Zor_object* from : made_from(object)) {
        if (from->deleted_on() || !from->first_draw_on() || !seen.insert(from).second)
            continue;
        dia_draw_object_first_time(from);
        if (depth + 1 < undrawn_depth)
            draw_undrawn_ancestors(from, depth + 1, seen);
    }
}

}  // namespace

void ske_draw_made(Zor_object* result)
{
    Zor_action* construction = result != nullptr ? result->get_is_created_by() : nullptr;
    if (construction == nullptr || fut_batch)
        return;
    const zor_boolean was_drawing = gra_redraw_in_progress;
    gra_redraw_in_progress = true;
    std::unordered_set<Zor_object*> seen;
    draw_undrawn_ancestors(result, 0, seen);
    construction->traverse_family(true, false, true, false, false,
                                  [](Zor_object* o, void*) { dia_draw_object_first_time(o); }, nullptr);
    gra_redraw_in_progress = was_drawing;
}

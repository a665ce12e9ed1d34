/*
 * Builds the node tree of a small application in one call and hands its root to a Zor_application.
 * The nodes carry the two factory functions, which construct a point or an action when called. The
 * builder, application and group pointer are statics, so they outlast that call.
 */
#include "ruler_points.h"

#include "schema_builder.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"

#include <memory>

namespace {

Schema_builder builder;
std::unique_ptr<Zor_application> application;
zor_node_rec* points = nullptr;

Zor_object* make_point(Zor_basket_rec* basket, Zor_action* creator, uint32_t nr, Zor_id* id, zor_node_rec* node)
{
    return new Zor_object(basket, node, creator, nr, id, node);
}

// Its result, the point, is all it makes.
class Make_point : public Zor_action {
public:
    using Zor_action::Zor_action;
    void EXECUTE(zor_boolean&) override {}
};

Zor_action* make_action(Zor_basket_rec* basket, uint32_t nr, Zor_id* id, zor_boolean result, zor_node_rec* node)
{
    return new Make_point(basket, node, nr, id, result, node);
}

} // namespace

void ruler_register_points()
{
    Schema_builder& b = builder;
    zor_node_rec* app = b.application("rul", 8, 1);
    zor_node_rec* point = b.append(app, 1,
                                   b.make(app, "point", appl_objects_of_application, 0, nullptr,
                                          b.spec<Zor_object_node_spec>(&make_point)));
    // Both actions take the point node as an argument, so it has to be made before them.
    zor_node_rec* mark = b.action(app, "mark", 0, point, &make_action);
    zor_node_rec* origin = b.action(app, "origin", 0, point, &make_action);
    points = b.append(app, 5, b.make(app, "points", appl_actiongroups_of_application));
    // The order here sets the ruler's cells: origin, second in the list, is the cell 2 that the
    // GUI test clicks.
    for (zor_node_rec* entry : {mark, origin, point})
        b.append(points, 1, b.make(app, nullptr, appl_ref_actions_of_actiongroup, 0, entry));
    application = std::make_unique<Zor_application>(app, nullptr, "rul", "V1.00");
}

// Null until ruler_register_points has run.
zor_node_rec* ruler_points_group() { return points; }

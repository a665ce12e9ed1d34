/*
 * Finds the element that an alternative of parameter nodes holds and hands it on as a line record,
 * clearing ok when there is none or it is not a line. The containment test takes such a record and
 * needs no action.
 */
#include "actions/common/a_element.h"

#include "dbm/zor_par.h"
#include "gdglib/gdg_object.h"

namespace {

const D2con_line_rec* checked_line(Zor_object* object, zor_boolean& ok)
{
    const D2con_line_rec* line = zor_record_of<D2con_line>(object);
    if (ok && line == nullptr)
        d2con_report_wrong_type(ok);
    d2con_check_drawables(ok, {{const_cast<D2con_line_rec*>(line), object}});
    return ok ? line : nullptr;
}

}  // namespace

Zor_object* d2con_branch_object(const Zor_action* action, std::initializer_list<zor_node_rec*> branches)
{
    for (zor_node_rec* branch : branches)
        if (Zor_par* par = action->find_par(branch); par != nullptr && par->get_object() != nullptr)
            return par->get_object();
    return nullptr;
}

const D2con_line_rec* d2con_line_of_branches(Zor_action* action, std::initializer_list<zor_node_rec*> branches,
                                             zor_boolean& ok)
{
    Zor_object* object = d2con_branch_object(action, branches);
    // With no object in any branch the action fails without a message; message 40 is kept for an
    // element of the wrong kind.
    if (object == nullptr) {
        ok = false;
        return nullptr;
    }
    return checked_line(object, ok);
}

bool d2con_line_holds(const D2con_line_rec& line, const GDGVector& p)
{
    if (line.constr_type == line_rec::not_limited)
        return true;
    // The geometry object is built on the carrier's address, so this copy has to live until the
    // test is done.
    GDGLine carrier = line;
    const GDGObject object = gdg_object_of_line(&carrier);
    return GDGObjectContainsPoint(p, &object);
}

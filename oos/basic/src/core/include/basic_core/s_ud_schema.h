#pragma once

// What user-defined actions ask of the schema about object types that the
// frame's browser answers: whether a type or one of its base types has
// properties, and whether exactly one of its object values has input
// methods. The connecting library installs the frame's answers; the batch
// default, in a program without the frame, answers false to both (a replay
// then copies no properties and leaves no object property out by the
// type's own rule).

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

class Basic_ud_schema_interface {
public:
    static constexpr const char* interface_name = "basic ud schema";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Basic_ud_schema_interface() = default;
    virtual bool has_or_inherits_props(const zor_node_rec* /*type*/) { return false; }
    virtual bool only_one_objval_with_input(const zor_node_rec* /*type*/) { return false; }
};
Basic_ud_schema_interface& basic_ud_schema();
// Null puts the batch default back; answers the one installed before.
Basic_ud_schema_interface* basic_install_ud_schema(Basic_ud_schema_interface* schema, const char* owner);

// The slot of the schema questions of user-defined actions
// (basic_core/s_ud_schema.h).

#include "basic_core/s_ud_schema.h"

Basic_ud_schema_interface& basic_ud_schema() { return zor_interface_slot<Basic_ud_schema_interface>().get(); }

Basic_ud_schema_interface* basic_install_ud_schema(Basic_ud_schema_interface* schema, const char* owner)
{
    return zor_interface_slot<Basic_ud_schema_interface>().install(schema, owner);
}

#pragma once

// The registration of the module's value records: their pools, script
// types and attributes and file readers, in the order of the module's
// value nodes. The module's registration calls it once (again: nothing).

void v2uru_register_records();

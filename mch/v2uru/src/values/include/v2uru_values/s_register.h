#pragma once

// The registration of the module's value records: their pools, script
// types and attributes and version stamps, in the order of the module's
// value nodes. The module's start-up calls it once (again: nothing).

void v2uru_register_records();

#pragma once

// The registration of the module's value records: their pools, script
// types and attributes and version stamps, in the order of the module's
// value nodes. Called once by the module's registration (again: nothing).

void d23bs_register_records();

#pragma once

// The registration of the module's value records: for every class, in the
// order of the module's value nodes, its record pool, its script properties
// on its script type, the type's base types and its source stamp; then the
// script function tables of the records. Called by the module's
// registration after the value nodes' script types exist; later calls do
// nothing.

void basic_register_records();

#pragma once

// What the menu tests add to KEX: "layer_status_shown()" answers whether the
// layer status program counts as running. The test schema is built before
// the first case and freed after the last.
void menu_test_register_functions();

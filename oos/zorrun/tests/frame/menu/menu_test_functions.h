#pragma once

// What the menu tests add to KEX: "layer_status_shown()" answers whether the
// layer status program counts as running. The basic module with "geo"
// beside it is registered before the first case; geo is freed after the last.
void menu_test_register_functions();

#pragma once

// Emptying the two stacks of dia_pick_cursor.cpp (dia_clear_registries).
void dia_clear_pick_and_cursor_stacks();

#pragma once
// Registers every built-in driver (idempotent); call once at start-up
// before the first drawing.
void grs_register_drivers();

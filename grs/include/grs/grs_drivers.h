#pragma once
// Registers every built-in driver that needs no display (idempotent); call
// once at start-up before the first drawing. A program with a display
// registers the screen drivers after them (grs_screen_devices()).
void grs_register_drivers();

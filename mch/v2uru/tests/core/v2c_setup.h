#pragma once

// The program's modules with "v2uru" on top, registered, linked and
// initialised as the engine's batch run does it, once a process: for the
// tests and the model fuzz target alike.

// Registers basic, d23bs, lavis, d2con and v2uru, links them and runs every
// application's INIT, once.
void v2c_register();

#pragma once

// The runs of the length actions (dbm/dbm_step_run.h: a kept order's steps
// of one class replayed in one call), set in their node specs by the
// module's registration once the specs are filled.

void d23bs_register_length_runs();

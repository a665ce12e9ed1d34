#pragma once

// Nearest int, halves away from zero; values beyond the int range are
// clamped to +-2147483647 (NaN gives 0) so no conversion is undefined.
int zor_round_to_int(double x);

#pragma once

// The values of the module's small parameter objects, each wrapping its
// data part (v2uru_values/s_position_data.h):
// - V2uru_posball_rec: where a balloon stands (node posball_rec, version 0);
// - V2uru_posmeas_rec: where a dimension line lies (posmeas_rec, version 1);
// - V2uru_posttext_rec: the text after a dimension's number (posttext_rec,
//   version 0), with the read-only attributes "down", "es", "up", "typ" and
//   "text";
// - V2uru_rawval_rec: the one or two texts of a raw value (rawval_rec,
//   version 0).

#include "v2uru_values/s_position_data.h"
#include "v2uru_values/v_data_record.h"

class V2uru_posball_rec : public V2uru_data_record<posball_rec> {
public:
    V2URU_DATA_RECORD(V2uru_posball_rec);
};

class V2uru_posmeas_rec : public V2uru_data_record<posmeas_rec> {
public:
    V2URU_DATA_RECORD(V2uru_posmeas_rec);
};

class V2uru_posttext_rec : public V2uru_data_record<posttext_rec> {
public:
    V2URU_DATA_RECORD(V2uru_posttext_rec);
};

class V2uru_rawval_rec : public V2uru_data_record<rawval_rec> {
public:
    V2URU_DATA_RECORD(V2uru_rawval_rec);
};

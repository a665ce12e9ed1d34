#pragma once

// The base of the value records of the drawing module "v2uru" (dimensions,
// their settings, the position and post-text values, balloons, weld forks
// and the small command values). It adds nothing to the framework's value:
// it is always a record's first base, so that a record and its Zor_value
// are one address.
//
// Every record follows one form:
// - a pool of its own named after its data part, 100 records a chunk;
// - a script type of the class's name, derived from "Zor_value", with the
//   record's attributes; a read-only attribute takes an assignment of its
//   type and changes nothing, and refuses one of another type;
// - COPY from itself does nothing; == of a record with itself is true
//   without looking further, with a record of another class the severe
//   error "illegal argument for operator == of value <class>" and false;
// - the model-file payload in the byte order of the buffer, every count
//   and kind checked against what is there: a short or damaged payload
//   fails the read, it never reads past the payload.

#include "d2con_values/v_d2con_value.h"
#include "dbm/zor_value.h"

#include <cstdint>

class V2uru_value : public Zor_value {
public:
    V2uru_value();
    ~V2uru_value() override;
};

// The module's application number: its nodes are numbered
// (3919 << 14) + index.
constexpr int32_t v2uru_application_number = 3919;
constexpr int32_t v2uru_node_number(int32_t index) { return (v2uru_application_number << 14) + index; }

// The schema indexes of the nodes the records need.
namespace v2uru_node_index {
// value records
constexpr int32_t measure_rec = 1134;
constexpr int32_t control_rec = 1135;
constexpr int32_t cotabcontrol_rec = 2830;
constexpr int32_t posttext_rec = 108;
constexpr int32_t posmeas_rec = 1133;
constexpr int32_t posball_rec = 2449;
constexpr int32_t rawval_rec = 1256;
constexpr int32_t obj_par_obj_rec = 1468;
constexpr int32_t balloondisp_rec = 2322;
constexpr int32_t balloonattrib_rec = 2444;
constexpr int32_t fork_rec = 2561;
constexpr int32_t nc_rec = 2805;
constexpr int32_t symbol_rec = 1255;
constexpr int32_t text_rec = 1031;
constexpr int32_t textfile = 1061;
constexpr int32_t textproperty = 2949;
// objects and their object values
constexpr int32_t measure = 28;
constexpr int32_t measure_geo = 29;
constexpr int32_t posttext = 74;
constexpr int32_t posttext_val = 75;
// the measure parameter of the transformation "apply_tsf"
constexpr int32_t apply_tsf_mea = 1564;
// the symbol and text parameters of "apply_tsf"
constexpr int32_t apply_tsf_sym = 1565;
constexpr int32_t apply_tsf_tex = 1566;
}  // namespace v2uru_node_index

// The module's node of that index once its schema is linked; none before
// (and in a program without the module).
zor_node_rec* v2uru_node_of_index(int32_t index);

// The records compare in the frame of the construction module's records
// (D2CON_COMPARISON, d2con_compare_decided): the record itself is equal, a
// value of another node or class is the severe error "illegal argument for
// operator == of value <class>" and not equal.

// A record class's get_node on the node of that index.
#define V2URU_NODE_OF(Class, index) \
    zor_node_rec* Class::get_node() const { return v2uru_node_of_index(index); }

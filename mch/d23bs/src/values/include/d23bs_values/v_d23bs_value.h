#pragma once

// The base of the value records of the module "d23bs" (angles, lengths,
// coordinates, styles ...). It adds nothing to the framework's value: the
// module's records derive from it so that the module can tell its own
// values apart.
//
// Every record of the module follows the pattern of the basic module's
// records (basic_records/v_pattern.h): a pool per class, a script type of
// the class's name with its attributes, the comparison frame that checks the
// schema node first, and the model-file form in the byte order of the
// buffer. A record's reader checks every count and string against the
// buffer and answers false on a short or damaged record; it changes the
// record only when the whole record was taken.

#include "dbm/zor_value.h"

#include <cstdint>

class D23bs_value : public Zor_value {
public:
    D23bs_value();
    ~D23bs_value() override;
};

// The module's application number: its nodes are numbered
// (4227 << 14) + index.
constexpr int32_t d23bs_application_number = 4227;
constexpr int32_t d23bs_node_number(int32_t index) { return (d23bs_application_number << 14) + index; }

// The schema indexes of the value nodes whose records live here.
namespace d23bs_value_index {
constexpr int32_t coord_rec = 1;
constexpr int32_t an_rec = 3;
constexpr int32_t digits_rec = 16;
constexpr int32_t table_rec = 143;
constexpr int32_t tab_instance_rec = 146;
constexpr int32_t len_rec = 221;
constexpr int32_t prop_rec = 313;
constexpr int32_t size_rec = 628;
constexpr int32_t styletype_rec = 673;
constexpr int32_t column_index = 741;
constexpr int32_t font_rec = 778;
constexpr int32_t format_rec = 780;
constexpr int32_t database_rec = 793;
constexpr int32_t tablelist = 802;
constexpr int32_t fillstyle_rec = 804;
constexpr int32_t att_list = 839;
constexpr int32_t mkm_symb_name = 1032;
constexpr int32_t plot_opt = 1050;
constexpr int32_t plot_NT_DC = 1061;
}  // namespace d23bs_value_index

// The module's node of that index once the module's schema is linked;
// none before (and in a program without the module).
zor_node_rec* d23bs_node_of_index(int32_t index);

// The conversion context that a record's "data" attribute passes to
// READ_FROM_SYMBOL and WRITE_TO_SYMBOL; every other caller's context is the
// plain one. Only the length and the font record tell them apart.
extern const Dbm_reason d23bs_symbol_context_data;
inline bool d23bs_is_data_context(const Dbm_reason* reason) { return reason == &d23bs_symbol_context_data; }

// The relative comparison of angles and proportions: |a - b| below
// 5e-16 |a + b + 1e-100|, so that two zeros are equal.
bool d23bs_relative_equal(double a, double b);

// Declares a record class's get_node on the node of that index (in its
// source file).
#define D23BS_NODE_OF(Class, index) \
    zor_node_rec* Class::get_node() const { return d23bs_node_of_index(index); }

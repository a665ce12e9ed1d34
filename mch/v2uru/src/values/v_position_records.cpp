/*
 * Defines the pools, node links, comparisons and script types of four small value records. Only
 * V2uru_posttext_rec offers script attributes: its getters fetch the record behind the script
 * object and read its kind to decide what the stored texts mean. When the object holds no such
 * record, or the kind does not fit the attribute, a getter leaves the result cell untouched. The
 * setters registered beside the getters keep the attributes read-only.
 */
#include "v2uru_values/v_position_records.h"

#include "s_record_io.h"

#include "basic_records/v_pattern.h"
#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

// The register_class functions below ask for the pools under these same names.
BASIC_DEFINE_POOL(V2uru_posball_rec, "posball_rec")
BASIC_DEFINE_POOL(V2uru_posmeas_rec, "posmeas_rec")
BASIC_DEFINE_POOL(V2uru_posttext_rec, "posttext_rec")
BASIC_DEFINE_POOL(V2uru_rawval_rec, "rawval_rec")

V2uru_posball_rec::V2uru_posball_rec() = default;
V2uru_posball_rec::~V2uru_posball_rec() = default;
V2uru_posmeas_rec::V2uru_posmeas_rec() = default;
V2uru_posmeas_rec::~V2uru_posmeas_rec() = default;
V2uru_posttext_rec::V2uru_posttext_rec() = default;
V2uru_posttext_rec::~V2uru_posttext_rec() = default;
V2uru_rawval_rec::V2uru_rawval_rec() = default;
V2uru_rawval_rec::~V2uru_rawval_rec() = default;

V2URU_NODE_OF(V2uru_posball_rec, v2uru_node_index::posball_rec)
V2URU_NODE_OF(V2uru_posmeas_rec, v2uru_node_index::posmeas_rec)
V2URU_NODE_OF(V2uru_posttext_rec, v2uru_node_index::posttext_rec)
V2URU_NODE_OF(V2uru_rawval_rec, v2uru_node_index::rawval_rec)

// Balloon positions within the geometry tolerance are equal.
D2CON_COMPARISON(V2uru_posball_rec, vector == o.vector)
// Only the position in use counts: a copy and a file carry that one alone.
D2CON_COMPARISON(V2uru_posmeas_rec, has_second == o.has_second && second == o.second && is_value == o.is_value &&
                                        (is_value ? value == o.value : vector == o.vector))
D2CON_COMPARISON(V2uru_posttext_rec, data() == o.data())
D2CON_COMPARISON(V2uru_rawval_rec, text1 == o.text1 && text2 == o.text2)

namespace {
using P = V2uru_posttext_rec;

// The deviations as numbers, the others as texts, each only for its kind.
void get_down(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // For pminandmax the two texts are a pair: text1 answers "down" and text2 answers "up", each
    // turned into a number by v2uru_leading_number.
    if (P* p = basic_value_of<P>(object); p != nullptr && p->kind == posttext_rec::pminandmax)
        kex_return_real(result, v2uru_leading_number(p->text1));
}

void get_up(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (P* p = basic_value_of<P>(object); p != nullptr && p->kind == posttext_rec::pminandmax)
        kex_return_real(result, v2uru_leading_number(p->text2));
}

void get_es(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // The field text1 serves three attributes. It is handed out as "es" for pminismax, as "text"
    // for pfit and as the number "down" for pminandmax, so the test of the kind keeps a text from
    // appearing under the wrong name.
    if (P* p = basic_value_of<P>(object); p != nullptr && p->kind == posttext_rec::pminismax)
        kex_return_local_string(result, p->text1);
}

void get_text(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (P* p = basic_value_of<P>(object); p != nullptr && p->kind == posttext_rec::pfit)
        kex_return_local_string(result, p->text1);
}

void get_typ(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // Indexed by kind, so the order must follow the numbers of the kinds: kind 1 gives "minandmax"
    // and kind 3 gives "fit". The strings are literals and outlive the call.
    static constexpr const char* names[] = {"nul", "minandmax", "minismax", "fit"};
    // A kind outside 0 to 3 gives the empty string instead of reading past the table.
    if (P* p = basic_value_of<P>(object))
        kex_return_static_string(result, p->kind >= 0 && p->kind <= 3 ? names[p->kind] : "");
}
}  // namespace

void V2uru_posball_rec::register_class()
{
    basic_record_pool<V2uru_posball_rec>("posball_rec");
    // The empty list registers the type without attributes.
    basic_register_script_type(class_name, {});
    // As a local static the stamp is built once, on the first call, however often the function
    // runs.
    static const Zor_version stamp("mch/v2uru/src/v_posball_re", __DATE__, __TIME__);
}

void V2uru_posmeas_rec::register_class()
{
    basic_record_pool<V2uru_posmeas_rec>("posmeas_rec");
    basic_register_script_type(class_name, {});
    static const Zor_version stamp("mch/v2uru/src/v_posmeas_re", __DATE__, __TIME__);
}

void V2uru_posttext_rec::register_class()
{
    // Unlike the other three records, this one passes a table of attribute name, getter and
    // setter. A new attribute needs an entry here as well as its getter above.
    basic_record_pool<V2uru_posttext_rec>("posttext_rec");
    // Read-only: an assignment of the attribute's type succeeds and changes nothing.
    basic_register_script_type(class_name, {{"down", get_down, v2uru_read_only_real},
                                            {"es", get_es, v2uru_read_only_string},
                                            {"up", get_up, v2uru_read_only_real},
                                            {"typ", get_typ, v2uru_read_only_string},
                                            {"text", get_text, v2uru_read_only_string}});
    static const Zor_version stamp("mch/v2uru/src/v_posttext_r", __DATE__, __TIME__);
}

void V2uru_rawval_rec::register_class()
{
    basic_record_pool<V2uru_rawval_rec>("rawval_rec");
    basic_register_script_type(class_name, {});
    static const Zor_version stamp("mch/v2uru/src/v_rawval_rec", __DATE__, __TIME__);
}

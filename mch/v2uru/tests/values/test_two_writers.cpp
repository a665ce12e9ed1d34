// Two model writers at once, as a save that writes a lock file beside its
// model does: each of the module's records, with the parts that write
// nested records of their own, writes into the writer it is handed and
// into no other, whichever writer is the current one.

#include "v2r_fixture.h"

#include "v2uru_values/v_balloon_records.h"
#include "v2uru_values/v_control_rec.h"
#include "v2uru_values/v_cotabcontrol_rec.h"
#include "v2uru_values/v_fork_rec.h"
#include "v2uru_values/v_measure_rec.h"
#include "v2uru_values/v_position_records.h"
#include "v2uru_values/v_symbol_rec.h"
#include "v2uru_values/v_text_rec.h"
#include "v2uru_values/v_text_values.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_value.h"
#include "file_io/fil_output.h"
#include "runtime/mem.h"
#include "runtime/mif_buffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Gives the bytes a value writes when no other writer of the test is open, which serve as the
// reference. A failed write returns a text that cannot match real payload bytes, so it shows up in
// the comparison.
std::string alone(Zor_value* value)
{
    char* block = nullptr;
    int32_t length = 0;
    if (!fil_value_to_buffer(value, &block, &length))
        return "(not written)";
    // The length is passed on because a payload may contain zero bytes, at which a plain C string
    // would end.
    std::string bytes(block, static_cast<std::size_t>(length));
    delete[] block;
    return bytes;
}

// Takes the finished memory block out of the writer. The caller owns it from then on, and it goes
// back through mem_free, unlike the block in alone, which is released with delete[]. A missing
// block gives an empty string.
std::string block_of(Zor_fil_model_output_class& writer)
{
    int32_t length = 0;
    char* block = writer.take_memory_block(&length);
    std::string bytes(block != nullptr ? block : "", block != nullptr ? static_cast<std::size_t>(length) : 0);
    mem_free(block);
    return bytes;
}

// Builds a symbol of the given kind. The cone also gets its control and post text, since these are
// records of their own and their nested writing is what could end up in the wrong writer.
std::unique_ptr<Zor_value> symbol_of_kind(int kind)
{
    auto s = std::make_unique<V2uru_symbol_rec>();
    s->kind = kind;
    if (kind == symbol_rec::kind_cone) {
        s->cone_control = std::make_unique<control_rec>();
        s->cone_post = std::make_unique<posttext_rec>();
    }
    return s;
}

}  // namespace

// Every record is written alone first, then into two open writers in turn. Its span in each
// finished block must equal the bytes written alone, and the other writer must not have grown
// meanwhile.
TEST(V2uruWriters, TwoWritersAtOnceEachGetTheRecordsHandedToThem)
{
    v2r_register();
    std::vector<std::unique_ptr<Zor_value>> values;
    values.push_back(std::make_unique<V2uru_measure_rec>());
    values.push_back(std::make_unique<V2uru_text_rec>());
    for (int kind : {symbol_rec::kind_comment, symbol_rec::kind_cone, symbol_rec::kind_balloon, symbol_rec::kind_weld,
                     symbol_rec::kind_section, symbol_rec::kind_raw})
        values.push_back(symbol_of_kind(kind));
    values.push_back(std::make_unique<V2uru_fork_rec>());
    values.push_back(std::make_unique<V2uru_balloondisp_rec>());
    values.push_back(std::make_unique<V2uru_balloonattrib_rec>());
    values.push_back(std::make_unique<V2uru_cotabcontrol_rec>());
    values.push_back(std::make_unique<V2uru_textfile>());
    values.push_back(std::make_unique<V2uru_textproperty>());
    values.push_back(std::make_unique<V2uru_control_rec>());
    values.push_back(std::make_unique<V2uru_posball_rec>());
    values.push_back(std::make_unique<V2uru_posmeas_rec>());
    values.push_back(std::make_unique<V2uru_posttext_rec>());
    values.push_back(std::make_unique<V2uru_rawval_rec>());
    // Filled before the two writers exist, so the reference bytes cannot be affected by them.
    std::vector<std::string> expected;
    for (auto& v : values)
        expected.push_back(alone(v.get()));

    Zor_basket_rec* model = dbm_get_active_basket();
    Zor_fil_model_output_class first(dbm_blob_kind("model"), model, 0, "first", 1, 0,
                                     Zor_fil_model_output_class::mode_memory, 1);
    // The second beside it is the current writer from now on.
    const zor_boolean nested = fil_set_nested_write(true);
    Zor_fil_model_output_class second(dbm_blob_kind("model"), model, 0, "second", 1, 0,
                                      Zor_fil_model_output_class::mode_memory, 1);
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(second.ok());
    // The start and end of one record in its target buffer, and how far the other buffer moved
    // during that write.
    struct Span {
        int32_t from, to, other_grew;
    };
    std::vector<Span> spans;
    // Each record goes once into each writer, the first one first.
    for (int pass = 0; pass < 2; ++pass)
        for (auto& v : values) {
            // In the first pass the target is not the current writer, so a nested record that asks
            // for the current one instead of using the writer handed to it would land in the
            // second.
            Zor_fil_model_output_class& to = pass == 0 ? first : second;
            Zor_fil_model_output_class& other = pass == 0 ? second : first;
            const int32_t other_before = other.buffer()->get_position();
            Span s{to.buffer()->get_position(), 0, 0};
            EXPECT_TRUE(v->WRITE_TO_FILE(&to));
            s.to = to.buffer()->get_position();
            s.other_grew = other.buffer()->get_position() - other_before;
            spans.push_back(s);
        }
    // The writers close in the reverse order of opening: the second is finished and emptied, the
    // nested flag gets its former value back, and only then is the first finished.
    ASSERT_TRUE(second.finish());
    const std::string second_bytes = block_of(second);
    fil_set_nested_write(nested);
    ASSERT_TRUE(first.finish());
    const std::string first_bytes = block_of(first);

    for (std::size_t i = 0; i < spans.size(); ++i) {
        // The spans lie in writing order, first all records into the first writer, then all into
        // the second. With 19 values, span 18 is the last record in the first block and span 19 is
        // record 0 in the second.
        const bool into_first = i < values.size();
        const std::size_t k = i % values.size();
        const std::string& bytes = into_first ? first_bytes : second_bytes;
        const Span& s = spans[i];
        EXPECT_EQ(s.other_grew, 0) << "record " << k << (into_first ? " into the first" : " into the second");
        // Stops before a span that reaches past the block is cut out of it.
        ASSERT_LE(static_cast<std::size_t>(s.to), bytes.size());
        // Compared as hex so that a difference in binary bytes can be read in the failure message.
        EXPECT_EQ(v2r_hex(bytes.substr(static_cast<std::size_t>(s.from), static_cast<std::size_t>(s.to - s.from))),
                  v2r_hex(expected[k]))
            << "record " << k << (into_first ? " into the first" : " into the second");
    }
}

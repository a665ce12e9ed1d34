// The records of the value classes, byte by byte, in both byte orders: each
// value is written, compared with its bytes and read back into a new value
// of its node, which must write the same bytes again.

#include "rec_fixture.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_color.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_dynstring.h"
#include "basic_schema/basic_nodes.h"

#include "dbm/zor_value.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Layout {
    const char* name;
    zor_node_rec* node;
    int version;
    std::function<void(Zor_value*)> fill;
    const char* big_endian;
    const char* little_endian;  // null: the same bytes
};

std::vector<Layout> layouts()
{
    return {
        {"boolean true", &n_basic_boolean, 0, [](Zor_value* v) { static_cast<Basic_boolean*>(v)->data = true; },
         "01", nullptr},
        {"boolean false", &n_basic_boolean, 0, [](Zor_value*) {}, "00", nullptr},
        {"colour word", &n_basic_color, 0, [](Zor_value* v) { static_cast<Basic_color*>(v)->data = 0x00102030u; },
         "00 10 20 30", "30 20 10 00"},
        {"undefined colour", &n_basic_color, 0, [](Zor_value*) {}, "01 00 00 00", "00 00 00 01"},
        {"double", &n_basic_dreal, 0, [](Zor_value* v) { static_cast<Basic_dreal*>(v)->data = 1.5; },
         "3f f8 00 00 00 00 00 00", "00 00 00 00 00 00 f8 3f"},
        {"text", &n_basic_dynstring, 0, [](Zor_value* v) { static_cast<Basic_dynstring*>(v)->data = "ab"; },
         "61 62 00", nullptr},
        {"empty text", &n_basic_dynstring, 0, [](Zor_value*) {}, "00", nullptr},
    };
}

}  // namespace

TEST(Basic_record_layouts, EveryRecordHasItsBytesInBothByteOrdersAndReadsBack)
{
    rec_register();
    for (const Layout& l : layouts()) {
        for (bool lsb : {false, true}) {
            SCOPED_TRACE(std::string(l.name) + (lsb ? " (least significant first)" : " (most significant first)"));
            std::unique_ptr<Zor_value> value(dbm_new_value(l.node));
            ASSERT_NE(value, nullptr);
            l.fill(value.get());
            const std::string bytes = rec_record(value.get(), lsb);
            EXPECT_EQ(rec_hex(bytes), lsb && l.little_endian != nullptr ? l.little_endian : l.big_endian);
            std::unique_ptr<Zor_value> back(dbm_new_value(l.node));
            EXPECT_TRUE(rec_read(back.get(), bytes, l.version, lsb));
            EXPECT_EQ(rec_hex(rec_record(back.get(), lsb)), rec_hex(bytes));
        }
    }
}

TEST(Basic_record_layouts, UnknownRecordVersionsAndShortRecordsAreRefused)
{
    rec_register();
    const struct {
        zor_node_rec* node;
        int version;
        const char* bytes;
    } refused[] = {
        {&n_basic_boolean, 1, "01"},
        {&n_basic_color, 1, "00 00 00 01"},
        {&n_basic_color, 0, "00 00 01"},
        {&n_basic_dreal, 0, "3f f8 00 00"},
        {&n_basic_dynstring, 0, "61 62"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.node->name) + " " + r.bytes);
        std::unique_ptr<Zor_value> value(dbm_new_value(r.node));
        EXPECT_FALSE(rec_read(value.get(), rec_bytes(r.bytes), r.version, false));
    }
}

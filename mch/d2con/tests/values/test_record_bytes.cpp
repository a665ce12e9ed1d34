// The records of the module's values byte by byte, in both byte orders, and
// the records their readers refuse.

#include "rec_fixture.h"

#include "d2con_values/v_endcond_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_point_rec.h"

#include "dbm/zor_value.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Each layout is filled, written and compared with its expected bytes, then read into a fresh
// record that is written once more. Comparing the second writing with the first catches a field
// that the reader drops or shifts, also in the derived form, where the records themselves are not
// compared.
TEST(D2con_record_bytes, EveryRecordHasItsBytesInBothByteOrdersAndReadsBackToThem)
{
    rec_register();
    for (const Rec_layout& l : rec_layouts()) {
        for (bool lsb : {false, true}) {
            SCOPED_TRACE(std::string(l.name) + (lsb ? " (least significant first)" : " (most significant first)"));
            const Rec_form form{lsb, l.derived, rec_version_of(l.class_name), 2};
            std::unique_ptr<Zor_value> value = rec_make(l.class_name);
            ASSERT_NE(value, nullptr);
            l.fill(value.get());
            // Starts as false, so the check below holds only if rec_write itself reports success.
            bool written = false;
            const std::string bytes = rec_write(value.get(), form, &written);
            EXPECT_TRUE(written);
            EXPECT_EQ(rec_hex(bytes), rec_hex(rec_bytes(lsb ? l.little_endian : l.big_endian)));
            std::unique_ptr<Zor_value> back = rec_make(l.class_name);
            EXPECT_TRUE(rec_read(back.get(), bytes, form));
            EXPECT_EQ(rec_hex(rec_write(back.get(), form)), rec_hex(bytes));
            // The derived form may leave out members such as flags, world and geometry, so a fresh
            // record read from it need not equal the filled one. There only the bytes are
            // compared.
            if (!l.derived) {
                EXPECT_TRUE(*back == *value);
            }
        }
    }
}

// A refused record leaves the value as it was: it writes its old bytes.
TEST(D2con_record_bytes, ShortAndDamagedRecordsAreRefusedAndLeaveTheValue)
{
    rec_register();
    const struct {
        const char* class_name;
        const char* bytes;
        const char* why;
        // The version is handed to the reader beside the bytes and is not part of them. That makes
        // an unknown version a case of its own: the plot properties given as version 9 have the 19
        // bytes of version 1 (7 flags, 4 for the mode, 8 for the width) and must still be refused.
        int version;
    } refused[] = {
        {"point_rec", "", "nothing", 0},
        {"point_rec", "00 00 00 00 01 00 00", "colour cut short", 0},
        {"point_rec", "00 00 00 00 01 00 00 00 02 00 00 00 00 3f f0", "full-form byte 2", 0},
        {"point_rec", "00 00 00 00 01 00 00 00 01 00 00 00 00 05 00 00 00 00", "world presence byte 5", 0},
        {"point_rec", "00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 3f f0 00 00 00 00 00 00",
         "coordinates cut short", 0},
        {"line_rec", "00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 01 00 3f e0 00",
         "style cut short", 0},
        {"line_rec", "00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 01 00 3f e0 00 00 00 00 00 00 00 00 00 07",
         "style 7 without its second style", 0},
        {"line_rec",
         "00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 01 00 3f e0 00 00 00 00 00 00 00 00 00 01 02",
         "z presence byte 2", 0},
        {"line_rec",
         "00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 01 00 3f e0 00 00 00 00 00 00 00 00 00 01 00 "
         "00 00 00 00 00 00 00 00 00 00 00 00",
         "line body cut short", 0},
        {"world_rec", "00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00", "body cut short", 3},
        {"world_rec",
         "00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 07",
         "rotated 7", 3},
        {"world_rec",
         "00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "00 00 00 00 00 00 00 00 3f f0 00 00 00 00 00 00 3f f0 00 00 00 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 3f f0 00 00 00 00 00 00 "
         "00 00 01 3f f9 21 fb 54 44 2d 18",
         "skew angles cut short", 3},
        {"transform_rec", "00 00 00 00 00 02 3f f0", "matrix cut short", 3},
        {"transform_rec", "00 00 00 00 00 02", "version 4", 4},
        {"id_rec", "00", "second reference missing", 1},
        {"globals_rec", "02", "presence byte 2", 3},
        {"globals_rec", "", "nothing", 3},
        {"doubleboolean", "01", "second flag missing", 0},
        {"threeboolean", "01 01 01", "third flag missing", 0},
        {"doubleint", "00 00 00 01 00 00", "second integer cut short", 0},
        {"sketch_props_rec", "00 00 00 01 00 00", "number cut short", 0},
        {"plot_props_rec", "01 00 00 00 00 00 00 00 00 00 00 00 00 3f c7 0a 3d 70 a3 d7", "line width cut short", 2},
        {"plot_props_rec", "01 00 00 00 00 00 00 00 00 00 00 00 00 3f c7 0a 3d 70 a3 d7 0a", "version 3", 3},
        {"plot_props_rec", "01 01 01 01 01 01 01 00 00 00 02 3f d0 00 00 00 00 00 00", "version 9 of the size of 1", 9},
        {"vp_options_rec", "01 02 00 00 00 00 00 00 00 00 00 00 00 00", "a switch of 2", 0},
        {"vp_options_rec", "01 01 00 00 00 00 00 00", "distance cut short", 0},
        {"endcond_rec", "00 00 00 07 " "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "ff ff ff ff", "a negative count", 2},
        {"endcond_rec", "00 00 00 07 " "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "7f ff ff ff 00 00", "a count the bytes cannot hold", 2},
        {"endcond_rec", "00 00 00 03", "a version 2 body cut short", 2},
        {"endcond_rec", "00 00 00 03", "version 3", 3},
        {"var_rec",
         "00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 6c " "40 00 00 00 00 00 00 00 61 00 "
         "3f f0 00 00 00 00 00 00 00 01 72",
         "formula cut short", 0},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.class_name) + ": " + r.why);
        std::unique_ptr<Zor_value> value = rec_make(r.class_name);
        const Rec_form form{false, false, r.version, 2};
        // Written with the same form before and after the read, so the two texts differ only if
        // the failed read changed something this form writes. A reader therefore has to hold back
        // what it has parsed until the whole record is accepted.
        const std::string before = rec_write(value.get(), form);
        EXPECT_FALSE(rec_read(value.get(), rec_bytes(r.bytes), form));
        EXPECT_EQ(rec_hex(rec_write(value.get(), form)), rec_hex(before));
    }
}

TEST(D2con_record_bytes, AShortFormReadBackLeavesFlagsWorldAndLineAsTheyWere)
{
    rec_register();
    Rec_world world;
    D2con_line_rec line;
    line.set_two_points(GDGVector(1, 1, 0), GDGVector(2, 3, 0));
    line.world = &world;
    line.set_flags(0x400, true);
    line.color = 7;
    const Rec_form derived{false, true, 0, 2};
    // Four zero bytes, the colour 5 in four bytes, and a 0 where a full record has its 1. Only the
    // colour is taken: the leading zeros do not clear the flag 0x400, and the line still ends at
    // (2, 3, 0).
    EXPECT_TRUE(rec_read(&line, rec_bytes("00 00 00 00 00 00 00 05 00"), derived));
    EXPECT_EQ(line.color, 5u);
    EXPECT_EQ(line.flags, 0x400u);
    EXPECT_EQ(line.world, &world);
    EXPECT_TRUE(line.end_point() == GDGVector(2, 3, 0));
    // An absolute value without world writes the byte 0 and reads back
    // without touching the world it had.
    D2con_point_rec without;
    const std::string bytes = rec_write(&without, Rec_form{});
    D2con_point_rec point;
    point.world = &world;
    EXPECT_TRUE(rec_read(&point, bytes, Rec_form{}));
    EXPECT_EQ(point.world, &world);
}

// World bodies before version 3 have no placement in 3D, before version 2
// no skew; lines of old files have no body version word.
TEST(D2con_record_bytes, OlderVersionsReadTheirShorterForms)
{
    rec_register();
    D2con_world_rec world;
    // An untouched world has neither placement nor skew, so these take only one and two bytes just
    // before the end byte, and the older forms can be made by cutting them out. If version 3 has n
    // bytes, version 2 has n - 1 and version 1 has n - 3, each still closed by the end byte.
    const std::string v3 = rec_write(&world, Rec_form{false, false, 3, 2});
    // Without the placement's presence byte (before the end byte).
    const std::string v2 = v3.substr(0, v3.size() - 2) + v3.substr(v3.size() - 1);
    EXPECT_TRUE(rec_read(&world, v2, Rec_form{false, false, 2, 2}));
    // The version 3 bytes are one longer than a version 2 body. The reader has to refuse them
    // instead of passing over the surplus.
    EXPECT_FALSE(rec_read(&world, v3, Rec_form{false, false, 2, 2}));
    // Without the skew short too.
    const std::string v1 = v2.substr(0, v2.size() - 3) + v2.substr(v2.size() - 1);
    EXPECT_TRUE(rec_read(&world, v1, Rec_form{false, false, 1, 2}));

    // A line of a file of I/O version 1 has no body version word; it is
    // written again with one.
    D2con_line_rec line;
    line.set_two_points(GDGVector(0, 0, 0), GDGVector(3, 4, 0));
    line.constr_type = line_rec::is_midline;
    const std::string now = rec_write(&line, Rec_form{});
    // Bytes 0 to 31 come before the version word: 14 up to the world's presence byte and 18 more
    // up to that of z. Bytes 32 to 35 are the word itself and are cut out; the rest of the body
    // follows unchanged. The offsets fit this line, which has no world.
    const std::string old = now.substr(0, 14 + 18) + now.substr(14 + 18 + 4);
    D2con_line_rec read;
    ASSERT_TRUE(rec_read(&read, old, Rec_form{false, false, 0, 1}));
    EXPECT_EQ(rec_hex(rec_write(&read, Rec_form{})), rec_hex(now));
    // The I/O version alone decides whether the word is expected, so the new bytes read as version
    // 1 are four too many.
    EXPECT_FALSE(rec_read(&read, now, Rec_form{false, false, 0, 1}));
}

// End conditions before version 2 hold the kind (and in version 1 the
// tangent); kinds beyond 6 there are none, silently; in version 2 an
// unknown kind is none with a printed line.
TEST(D2con_record_bytes, OlderEndConditionsKeepOnlyTheirKindAndTangent)
{
    rec_register();
    Mes_print_capture printed;
    D2con_endcond_rec e;
    ASSERT_TRUE(rec_read(&e, rec_bytes("00 00 00 05"), Rec_form{false, false, 0, 2}));
    EXPECT_EQ(e.endcond_type, 5);
    // The record held kind 5 just before, so the 0 below shows that kind 9 was turned into none
    // and not merely skipped.
    ASSERT_TRUE(rec_read(&e, rec_bytes("00 00 00 09"), Rec_form{false, false, 0, 2}));
    EXPECT_EQ(e.endcond_type, 0);
    // Kind 2 in four bytes, then three doubles of eight bytes each, most significant first: 3f f0
    // begins a 1, 40 00 a 2, and the last is 0, which gives the tangent (1, 2, 0).
    ASSERT_TRUE(rec_read(&e, rec_bytes("00 00 00 02 3f f0 00 00 00 00 00 00 40 00 00 00 00 00 00 00 "
                                       "00 00 00 00 00 00 00 00"),
                         Rec_form{false, false, 1, 2}));
    EXPECT_EQ(e.endcond_type, 2);
    EXPECT_TRUE(e.tangent == GDGVector(1, 2, 0));
    // The capture has run since the start of the test, so this covers all three reads above, the
    // one with kind 9 included.
    EXPECT_EQ(printed.take(), "");

    D2con_endcond_rec twelve;
    // The writer passes the 12 on unchanged, and it is the reader that replaces it. The read still
    // succeeds, and as e held kind 2 before, the 0 comes from this read.
    twelve.endcond_type = 12;
    const std::string bytes = rec_write(&twelve, Rec_form{false, false, 2, 2});
    ASSERT_TRUE(rec_read(&e, bytes, Rec_form{false, false, 2, 2}));
    EXPECT_EQ(e.endcond_type, 0);
    EXPECT_NE(printed.take().find("illegal endcond_type: 12."), std::string::npos);
}

// The bytes of a user object's content record, and its flags through a
// model file and back.

#include "cmd_fixture.h"

#include "basic_core/o_user.h"
#include "basic_records/s_file_hooks.h"
#include "basic_records/v_boolean.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/fil_save.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "runtime/id_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Serialises one value on its own, with no model file around it. The writer hands back a new[]
// block and its length; the bytes are copied into the vector and the block is released here, so
// callers have nothing to free.
std::vector<uint8_t> record_bytes(Zor_value* value)
{
    char* block = nullptr;
    int32_t length = 0;
    fil_value_to_buffer(value, &block, &length);
    std::vector<uint8_t> bytes(block, block + length);
    delete[] block;
    return bytes;
}

// Reads four bytes as one big-endian word: 00 ff 80 40 gives 0x00ff8040. The casts come before the
// shifts because a byte promotes to signed int, where a value of 0x80 or more shifted by 24 would
// not fit. There is no bounds check, so a caller makes sure first that at + 3 lies inside the
// vector.
uint32_t word_at(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

// Holds a model for the length of a scope: the constructor makes it and the destructor frees it.
// The basket is the model's own and is not freed separately. Pointers taken from it, or from
// user(), are not to be used once the scope ends, which is why the cases that write a file and
// read it back put the written model in an inner block.
struct Model {
    Zor_object* object;
    Zor_basket_rec* basket;
    explicit Model(const char* name)
    {
        cmd_register();
        object = dbm_new_model(name, "", false, false, nullptr, dbm_blob_kind("model"));
        basket = object->get_user_rec();
        basket->read_only = false;
    }
    ~Model() { dbm_free_object(object, 1); }
    // Gives back a user object that is already named and closed. The cases then set flags or add
    // objects through content(), so what they test is a change made after the close.
    Basic_user* user(const char* name)
    {
        auto* u = static_cast<Basic_user*>(dbm_create_object(basket, &n_basic_user));
        u->set_name(name, false);
        u->close(false, true);
        return u;
    }
};

}  // namespace

// Each case starts in an empty directory: the scratch directory of a
// case stays from an earlier run.
class UserRecordBytes : public ::testing::Test {
protected:
    void SetUp() override { clear_scratch(); }
};

// The same preparation as UserRecordBytes under a second suite name, so the cases about COPY can
// be chosen by a gtest filter of their own.
class UserRecordCopy : public ::testing::Test {
protected:
    void SetUp() override { clear_scratch(); }
};

// The whole vector is compared, so a flags word or a list after the colour would fail the case
// too. The first check also fixes the colour of a fresh model, 0x01000000, which the case on older
// files relies on.
TEST_F(UserRecordBytes, AModelsTopObjectWritesOnlyItsColour)
{
    Model model("top");
    auto* content = static_cast<Basic_user*>(model.object)->content();
    EXPECT_EQ(record_bytes(content), (std::vector<uint8_t>{0x01, 0x00, 0x00, 0x00}));
    content->colour = 0x00ff8040;
    EXPECT_EQ(record_bytes(content), (std::vector<uint8_t>{0x00, 0xff, 0x80, 0x40}));
}

// Walks the record by offset: the colour word at 0, the flags word at 4, a one-byte count at 8,
// the node word at 9 and two zero words at the end.
TEST_F(UserRecordBytes, EachFlagHasItsBitAndTheRecordEndsWithEmptyLists)
{
    struct Case {
        const char* flag;
        // The mask expected in the flags word. It is 0 for a flag that must leave no trace in the
        // bytes.
        uint32_t bit;
        void (*set)(Basic_user_rec&);
    };
    const Case cases[] = {
        {"none", 0, [](Basic_user_rec&) {}},
        {"locked", 1u << 31, [](Basic_user_rec& r) { r.locked = true; }},
        {"extended", 1u << 30, [](Basic_user_rec& r) { r.extended = true; }},
        {"object_only", 1u << 29, [](Basic_user_rec& r) { r.object_only = true; }},
        {"external", 1u << 27, [](Basic_user_rec& r) { r.external = true; }},
        {"pick_through", 1u << 26, [](Basic_user_rec& r) { r.pick_through = true; }},
        {"hidden_default", 1u << 20, [](Basic_user_rec& r) { r.hidden_default = true; }},
        // Kept in memory only.
        {"read_only", 0, [](Basic_user_rec& r) { r.read_only = true; }},
        {"allow_outside_refs", 0, [](Basic_user_rec& r) { r.allow_outside_refs = true; }},
    };
    Model model("flags");
    // Outside a save the writer counts as one that keeps no results.
    const uint32_t unevaluated = fil_save_evaluated() ? 0 : 1u << 24;
    // Each round makes a user object of its own, so a flag set in one round cannot show up in the
    // next.
    for (const Case& c : cases) {
        Basic_user* user = model.user(c.flag);
        c.set(*user->content());
        const std::vector<uint8_t> bytes = record_bytes(user->content());
        // Covers the reads at fixed offsets, which reach byte 12, and keeps the two words counted
        // back from the end inside the vector.
        ASSERT_GE(bytes.size(), 17u) << c.flag;
        EXPECT_EQ(word_at(bytes, 0), 0x01000000u) << c.flag;
        // Compares the whole word, so a second bit set by mistake fails as well. For "locked" with
        // no results kept, 0x80000000 | 0x01000000 gives 0x81000000.
        EXPECT_EQ(word_at(bytes, 4), c.bit | unevaluated) << c.flag;
        // One node entry ("user" with its one property), its list's end,
        // then the empty basket's end.
        EXPECT_EQ(bytes[8], 1) << c.flag;
        // The node word is checked in two parts: its top four bits must be 8 and its low sixteen
        // bits the node's number. The twelve bits between them are left unchecked.
        EXPECT_EQ(word_at(bytes, 9) & 0xF0000000u, 0x80000000u) << c.flag;
        EXPECT_EQ(word_at(bytes, 9) & 0xFFFFu, static_cast<uint32_t>(n_basic_user.number) & 0xFFFFu) << c.flag;
        EXPECT_EQ(word_at(bytes, bytes.size() - 8), 0u) << c.flag;
        EXPECT_EQ(word_at(bytes, bytes.size() - 4), 0u) << c.flag;
    }
}

// Three flags are set and two are left alone, and both groups are checked after reading, so a flag
// that came back under another one's bit would be noticed. The object inside the content shows
// that the record's basket travels with it.
TEST_F(UserRecordBytes, FlagsAndColourComeBackFromAModelFile)
{
    const std::string path = "flags.mod";
    {
        Model model("flags");
        Basic_user* user = model.user("marked");
        Basic_user_rec* content = user->content();
        content->locked = true;
        content->hidden_default = true;
        content->extended = true;
        content->colour = 0x00123456;
        Zor_object* inner = dbm_create_object(content, &n_basic_scalar);
        inner->set_name("inner", false);
        inner->close(false, true);
        Fil_save_request request;
        request.kind = dbm_blob_kind("model");
        request.comment = "flags";
        ASSERT_EQ(fil_save_model(model.object, path.c_str(), request), Fil_save_result::saved);
    }
    // A second, empty model takes what the file holds; the written one is already freed, so
    // nothing found below can come from it.
    Model read("read");
    {
        Zor_fil_model_input_class reader(dbm_blob_kind("model"), read.basket, path.c_str(), true,
                                         Zor_fil_model_input_class::source_file, nullptr, true);
        // Checked once after construction and again after read(), so a file that could not be
        // opened is told apart from one that failed while being read.
        ASSERT_TRUE(reader.ok());
        reader.read(true, false);
        ASSERT_TRUE(reader.ok());
    }
    // Unnamed objects give a null name, which must not reach strcmp. The loop does not stop at a
    // match, so the last object of that name would be taken.
    Zor_object* found = nullptr;
    for (Zor_object* o = read.basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (o->get_name() != nullptr && std::strcmp(o->get_name(), "marked") == 0)
            found = o;
    ASSERT_NE(found, nullptr);
    const Basic_user_rec* content = static_cast<Basic_user*>(found)->content();
    EXPECT_TRUE(content->locked);
    EXPECT_TRUE(content->hidden_default);
    EXPECT_TRUE(content->extended);
    EXPECT_FALSE(content->pick_through);
    EXPECT_FALSE(content->external);
    EXPECT_EQ(content->colour, 0x00123456u);
    ASSERT_NE(content->first_object(), nullptr);
    EXPECT_STREQ(content->first_object()->get_name(), "inner");
}

// A model file names the model's own record right after the preview image
// (only its colour, for the top object); a file written without it, as
// older files are, still reads and leaves the colour as it was.
TEST_F(UserRecordBytes, TheModelsOwnRecordFollowsThePreviewAndBringsItsColourBack)
{
    // Gives null where the usual hooks give the model's record, and the writer then leaves the
    // record out. The other hooks are inherited unchanged, so the two files differ in this one
    // respect.
    struct Without_record : Basic_file_hooks {
        Zor_value* user_record_value(Zor_basket_rec*) override { return nullptr; }
    };
    struct Case {
        const char* file;
        bool older;
    };
    // The side in place before goes back however the case ends.
    struct Older_writer {
        // The installed side points at this member, so it has to outlive its installation. The
        // destructor's body runs before members are destroyed, so the earlier side is back by the
        // time hooks goes.
        Without_record hooks;
        Fil_basic_interface* before = nullptr;
        explicit Older_writer(bool on) { before = on ? fil_install_basic(&hooks, "older writer") : nullptr; }
        ~Older_writer() { restore(); }
        // May be called twice: the first call clears before, and the destructor's call then does
        // nothing. With the writer switched off before is null from the start, and nothing is
        // installed or put back.
        void restore()
        {
            if (before != nullptr)
                fil_install_basic(before, "model commands tests");
            before = nullptr;
        }
    };
    // Model's constructor registers too, but here a writer may swap the hooks before the first
    // Model is made, so the registration has to come earlier.
    cmd_register();
    for (const Case c : {Case{"coloured.mod", false}, Case{"older.mod", true}}) {
        Older_writer writer(c.older);
        {
            Model model("coloured");
            static_cast<Basic_user*>(model.object)->content()->colour = 0x00abcdef;
            Zor_object* inner = dbm_create_object(model.basket, &n_basic_scalar);
            inner->set_name("inner", false);
            inner->close(false, true);
            Fil_save_request request;
            request.kind = dbm_blob_kind("model");
            request.comment = "colour";
            ASSERT_EQ(fil_save_model(model.object, c.file, request), Fil_save_result::saved) << c.file;
        }
        // The usual hooks go back before the file is read, so the older file meets the ordinary
        // reader and not the side that wrote it.
        writer.restore();
        const std::string text = read_text(c.file);
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        ASSERT_GT(bytes.size(), 16u);
        // Past the header and the kind word, a session record perhaps, the
        // number; then the image's frame, whose end word says where it stops.
        std::size_t at = 16 + (static_cast<std::size_t>(bytes[14]) << 8 | bytes[15]) + 4;
        // Bytes 14 and 15 are a big-endian length: with 0 and 5 there, at is 16 + 5 + 4 = 25. The
        // furthest byte read before at is set anew is 16 + 4 + 5 + 3 = 28 further on, so a margin
        // of 40 is enough.
        ASSERT_LT(at + 40, bytes.size());
        // The top four bits of a word tell what kind of entry starts there. A 6 marks the optional
        // session record, which is stepped over whole.
        if (word_at(bytes, at) >> 28 == 6)
            at += 16;
        at += 4;
        ASSERT_EQ(word_at(bytes, at) >> 28, 7u) << c.file;
        // The end word follows the four-byte tag word and one more byte. It counts from the start
        // of the file, so it replaces at and is not added to it.
        at = word_at(bytes, at + 5);
        // The new position was read from the file itself, so it is checked again before use. The
        // record spans 13 bytes: tag word 4, one byte, end word 4 and colour 4.
        ASSERT_LT(at + 13, bytes.size());
        const bool has_record = word_at(bytes, at) == (0x70000000u | static_cast<uint32_t>(n_basic_user_rec.number));
        EXPECT_EQ(has_record, !c.older) << c.file;
        if (has_record) {
            EXPECT_EQ(bytes[at + 4], 2) << c.file;
            // The end word points just past the colour, so a record starting at 100 must give 113.
            // Flags or lists written for the top object would push it further.
            EXPECT_EQ(word_at(bytes, at + 5), at + 13) << c.file;
            EXPECT_EQ(word_at(bytes, at + 9), 0x00abcdefu) << c.file;
        }

        Model read("read");
        {
            Zor_fil_model_input_class reader(dbm_blob_kind("model"), read.basket, c.file, true,
                                             Zor_fil_model_input_class::source_file, nullptr, true);
            ASSERT_TRUE(reader.ok()) << c.file;
            reader.read(true, false);
            ASSERT_TRUE(reader.ok()) << c.file;
        }
        // Without a record the colour stays at the value a new model starts with, 0x01000000.
        EXPECT_EQ(static_cast<Basic_user*>(read.object)->content()->colour, c.older ? 0x01000000u : 0x00abcdefu)
            << c.file;
        ASSERT_NE(read.basket->first_object(), nullptr) << c.file;
        EXPECT_STREQ(read.basket->first_object()->get_name(), "inner") << c.file;
    }
}

// The copy onto itself comes first, while the content holds one object: the count must stay 1,
// neither doubled nor emptied. Only then is the same content copied to a second user object, where
// both the inner scalar and the changed property must arrive.
TEST_F(UserRecordCopy, ACopyTakesTheBasketAndThePropertiesAndACopyOntoItselfChangesNothing)
{
    Model model("copies");
    Basic_user* from = model.user("from");
    Zor_object* inner = dbm_create_object(from->content(), &n_basic_scalar);
    inner->set_name("inner", false);
    inner->close(false, true);
    // The property "dum" of the plain user object.
    Zor_par* dum = from->find_property(&n_basic_user_dum);
    ASSERT_NE(dum, nullptr);
    Zor_key key;
    // access_value fills the key that update_value takes below, so the two calls belong together.
    // Should the value be of another type the flag stays unset here, and the checks at the end
    // fail.
    if (auto* flag = dynamic_cast<Basic_boolean*>(dum->access_value(key)))
        flag->data = true;
    dum->update_value(key);

    from->content()->COPY(from->content(), 0);
    EXPECT_EQ(from->content()->object_count(), 1u);

    Basic_user* to = model.user("to");
    to->content()->COPY(from->content(), 0);
    ASSERT_EQ(to->content()->object_count(), 1u);
    EXPECT_STREQ(to->content()->first_object()->get_name(), "inner");
    const auto* copied = dynamic_cast<const Basic_boolean*>(to->find_property(&n_basic_user_dum)->get_value());
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->data);
}

// The checks after COPY look at the source's own actions, not at the copies: copying clears the
// evaluated state of the action that reaches outside the content and leaves the other one as it
// was.
TEST_F(UserRecordCopy, AnActionThatUsesAnObjectOutsideItsModelIsEvaluatedAnewTheOthersStayEvaluated)
{
    Model model("evaluation");
    Basic_user* from = model.user("from");
    auto scalar = [](Zor_basket_rec* basket) {
        Zor_object* s = dbm_create_object(basket, &n_basic_scalar);
        s->close(false, true);
        return s;
    };
    Zor_object* inner = scalar(from->content());
    Zor_object* outer = scalar(model.basket);
    // Two evaluated sums in the content: one of its own scalars, one with a
    // scalar of the model around it.
    auto sum = [&](Zor_object* x, Zor_object* y) {
        // The result and both parameters are stored before close(), and the assertions below
        // confirm that the action counts as evaluated after it. Without that starting state the
        // later EXPECT_FALSE would prove nothing.
        Zor_action* a = dbm_create_pseudo_interactive_action(from->content(), &n_basic_scalar_plus);
        a->set_result(scalar(from->content()));
        a->store_object_par(x, &n_basic_scalar_plus_x);
        a->store_object_par(y, &n_basic_scalar_plus_y);
        a->close(true, true);
        return a;
    };
    Zor_action* own = sum(inner, inner);
    Zor_action* reaching_out = sum(inner, outer);
    ASSERT_TRUE(own->evaluated_on());
    ASSERT_TRUE(reaching_out->evaluated_on());

    Basic_user* to = model.user("to");
    to->content()->COPY(from->content(), 0);
    EXPECT_TRUE(own->evaluated_on());
    EXPECT_FALSE(reaching_out->evaluated_on());
}

// COPY adds to what the target holds and does not replace it. The case makes sure that the link
// from an older result to its action survives this.
TEST_F(UserRecordCopy, WhatTheTargetHeldBeforeKeepsTheActionsThatMadeIt)
{
    Model model("kept");
    Basic_user* from = model.user("from");
    Basic_user* to = model.user("to");
    auto scalar = [](Zor_basket_rec* basket) {
        Zor_object* s = dbm_create_object(basket, &n_basic_scalar);
        s->close(false, true);
        return s;
    };
    scalar(from->content());
    // The target's own construction: a sum of two of its scalars.
    Zor_object* x = scalar(to->content());
    Zor_action* sum = dbm_create_pseudo_interactive_action(to->content(), &n_basic_scalar_plus);
    Zor_object* result = scalar(to->content());
    sum->set_result(result);
    // The link is set in both directions: the action knows its result, and the result knows the
    // action that made it. The second link is the one read before and after the copy.
    result->set_is_created_by(sum);
    sum->store_object_par(x, &n_basic_scalar_plus_x);
    sum->store_object_par(x, &n_basic_scalar_plus_y);
    ASSERT_TRUE(sum->close(true, true));
    ASSERT_EQ(result->get_is_created_by(), sum);

    to->content()->COPY(from->content(), 0);
    // The construction stays whole: its result is still made by the sum
    // (and is evaluated again), it is not cut loose as a free object.
    EXPECT_EQ(result->get_is_created_by(), sum);
    // The target's x and result, and the one scalar copied in.
    EXPECT_EQ(to->content()->object_count(), 3u);
}

// The exchange with a script is lossless only for nothing at all: the content writes an empty
// group and accepts that group back, while a group of one element and a plain text are both
// refused.
TEST_F(UserRecordBytes, AScriptSeesTheContentAsAnEmptyGroupAndGivesOnlyThatBack)
{
    Model model("script");
    Basic_user_rec* content = model.user("seen")->content();
    Kex_symbol_rec written;
    content->WRITE_TO_SYMBOL(&written, nullptr);
    ASSERT_TRUE(kex_init_group_read(&written));
    element_pointer first = nullptr;
    EXPECT_FALSE(kex_group_get_first(&written, &first));
    EXPECT_TRUE(content->READ_FROM_SYMBOL(&written, nullptr));

    Kex_symbol_rec one;
    kex_init_group_return(&one);
    Kex_symbol_rec element;
    element.set_string("x");
    kex_store_group_symbol(&one, &element);
    EXPECT_FALSE(content->READ_FROM_SYMBOL(&one, nullptr));
    // The text looks like an empty group but is a string symbol, so the kind of symbol decides and
    // not its spelling.
    Kex_symbol_rec text;
    text.set_string("{}");
    EXPECT_FALSE(content->READ_FROM_SYMBOL(&text, nullptr));
}

TEST_F(UserRecordBytes, AScriptListsTheContentsClassesAndFindsItsObjectsByTheirNumberInHexadecimal)
{
    Model model("attributes");
    Basic_user* user = model.user("holder");
    Basic_user_rec* content = user->content();
    Zor_object* inner = dbm_create_object(content, &n_basic_scalar);
    inner->close(false, true);
    link_all();  // the declarations are attached to their types as a run starts
    Kex_object_type* type = Kex_object_type::find("Basic_user_rec");
    ASSERT_NE(type, nullptr);
    // Walks the type's linked list of declarations and gives null for an unknown name, so each
    // name is asserted before it is used. The cast gives both returns the same type, which the
    // deduction of the lambda's return type needs.
    auto attribute = [&](const char* name) {
        for (Kex_attrib_decl* a = type->attribs; a != nullptr; a = a->nxt)
            if (std::string(a->name) == name)
                return a;
        return static_cast<Kex_attrib_decl*>(nullptr);
    };
    Kex_symbol_rec object;
    kex_return_object(&object, type, static_cast<Zor_value*>(content));

    Kex_symbol_rec classes;
    ASSERT_NE(attribute("is_a_list"), nullptr);
    attribute("is_a_list")->attribreturn(&object, "", &classes);
    ASSERT_EQ(kex_group_length(&classes), 1);
    element_pointer first = nullptr;
    ASSERT_TRUE(kex_group_get_first(&classes, &first));
    EXPECT_EQ(kex_get_object(first->deref()), &n_basic_user);
    // Writing a group is accepted and changes nothing.
    EXPECT_TRUE(attribute("is_a_list")->attribset(&object, "", &classes));
    // The list still has its one entry for the plain user node, although the setter reported
    // success.
    EXPECT_EQ(content->first_entry()->node, &n_basic_user);
    EXPECT_EQ(content->first_entry()->next, nullptr);

    int32_t a = 0, b = 0, c = 0, n = 0;
    // Splits the object's number into the four parts its hexadecimal name is built from. Parts 1,
    // 2, 3 and 10 give 000000010000000200000003000A: 8 + 8 + 8 + 4 = 28 digits, which fit the
    // buffers of 40 with the closing zero.
    glob_id_manager.expand_object_number(static_cast<int32_t>(inner->get_unique_nr()), &a, &b, &c, &n);
    char upper[40], lower[40];
    std::snprintf(upper, sizeof upper, "%08X%08X%08X%04X", unsigned(a), unsigned(b), unsigned(c), unsigned(n));
    std::snprintf(lower, sizeof lower, "%08x%08x%08x%04x", unsigned(a), unsigned(b), unsigned(c), unsigned(n));
    ASSERT_NE(attribute("el_*"), nullptr);
    struct Case {
        std::string suffix;
        bool found;
    };
    // Both substr(0, 24) and the constructor with 24 keep the first 24 digits and drop the last
    // four. The FFFF case expects a match only if the object's own last part happens to be 0xFFFF.
    const Case cases[] = {
        {upper, true},
        {lower, true},
        {std::string(upper).substr(0, 24), false},  // three numbers only
        {std::string(upper, 24) + "FFFF", n == 0xFFFF},  // another counter: no such object
        {"", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.suffix);
        // A new symbol in each round, so an object found for one suffix cannot be taken for the
        // answer to the next.
        Kex_symbol_rec result;
        attribute("el_*")->attribreturn(&object, k.suffix.c_str(), &result);
        EXPECT_EQ(kex_get_object(result.deref()) == inner, k.found);
    }
}

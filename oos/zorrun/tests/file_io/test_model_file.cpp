// Writing and reading model files: the header byte for byte, round trips
// of every kind of record, and the writer's own rules.

#include "fio_fixture.h"
#include "file_io/fil_translators.h"

#include "model_file/fil_buffer.h"
#include "model_file/fil_format.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "model_file/fil_state.h"
#include "file_io/fil_ud_table.h"
#include "file_io/fil_userdefs.h"
#include "file_io/loc_symb_name.h"

#include "dbm/dbm_load_table.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "runtime/id_manager.h"
#include "runtime/fut.h"
#include "runtime/mem.h"

#include "basic_records/v_filename.h"
#include "basic_records/v_ud_fil_tab.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <functional>
#include <map>
#include <set>
#include <vector>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string hex(const std::string& bytes, std::size_t from, std::size_t n)
{
    std::string text;
    char b[4];
    for (std::size_t i = from; i < from + n && i < bytes.size(); ++i) {
        std::snprintf(b, sizeof b, "%02X ", static_cast<unsigned char>(bytes[i]));
        text += b;
    }
    return text;
}

// A point_alt action that takes the value branch with that value.
Zor_action* alt_by_value(Zor_basket_rec* basket, double value)
{
    Zor_action* action = dbm_create_pseudo_interactive_action(basket, fio().a_point_alt);
    zor_node_rec* src_value = cdl_get_pars_of_alt(fio().par(fio().a_point_alt, "src"))->right;
    Zor_par* chosen = action->get_pars()->resolve(src_value, action);
    if (chosen == nullptr)
        return nullptr;
    Fio_real v(value);
    chosen->get_value()->COPY(&v, 0);
    chosen->set_value_set(true);
    return action->close(false, true) ? action : nullptr;
}

// A point_weighted action over the points with their weights.
Zor_action* weighted_mean(Zor_basket_rec* basket, std::initializer_list<std::pair<Zor_object*, double>> items)
{
    Zor_action* action = dbm_create_pseudo_interactive_action(basket, fio().a_point_weighted);
    auto* star = static_cast<Zor_star*>(action->get_pars());
    for (auto [point, weight] : items) {
        auto* sequence = static_cast<Zor_sequence*>(star->prepare_star_element(action));
        sequence->first()->set_object(point);
        Fio_real w(weight);
        sequence->first()->get_next()->get_value()->COPY(&w, 0);
        sequence->first()->get_next()->set_value_set(true);
        star->append_par(sequence);
    }
    return action->close(false, true) ? action : nullptr;
}

// The dump with every number replaced by its order of first appearance.
std::string canonical(const std::string& dump)
{
    std::map<std::string, int> order;
    std::string out;
    auto digits = [&](std::size_t at) {
        while (at < dump.size() && std::isdigit(static_cast<unsigned char>(dump[at])))
            ++at;
        return at;
    };
    for (std::size_t i = 0; i < dump.size();) {
        const std::size_t dot = digits(i);
        const std::size_t end = dot > i && dot < dump.size() && dump[dot] == '.' ? digits(dot + 1) : dot;
        if (end > dot + 1) {
            const auto [at, added] = order.try_emplace(dump.substr(i, end - i), static_cast<int>(order.size()));
            out += "#" + std::to_string(at->second);
            i = end;
        } else if (dot > i) {
            out.append(dump, i, dot - i);
            i = dot;
        } else {
            out += dump[i++];
        }
    }
    return out;
}

uint32_t word_at(const std::string& bytes, std::size_t at)
{
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint8_t(bytes[at + 3]);
}

class Model_file : public Fio_test {};

TEST_F(Model_file, HeaderFollowsTheLayoutByteForByte)
{
    xy(1, 2);
    ASSERT_TRUE(save(basket(), path("a.mod")));
    const std::string bytes = fio_read_bytes(path("a.mod"));
    // Magic, L = 76, two application lines, the build line, the version line.
    EXPECT_EQ(hex(bytes, 0, 16), "30 31 20 5A 6F 72 20 4D 6F 64 65 6C 0A 00 00 4C ");
    EXPECT_EQ(hex(bytes, 16, 16), "20 20 30 20 62 61 73 69 63 5F 56 32 2E 31 30 00 ");
    EXPECT_EQ(hex(bytes, 32, 16), "20 20 31 20 66 69 6F 5F 56 32 2E 31 30 00 00 00 ");
    EXPECT_EQ(hex(bytes, 48, 20), "20 2D 31 20 4C 49 4E 55 58 20 20 20 20 31 30 30 38 32 34 00 ");
    EXPECT_EQ(hex(bytes, 68, 24), "66 69 6C 65 5F 49 4F 5F 76 65 72 73 69 6F 6E 5F 30 30 30 38 00 00 00 00 ");
    // The identification: the kind "model" (17342), the session of the
    // model's number, then the number in file form.
    EXPECT_EQ(word_at(bytes, 92), 17342u);
    EXPECT_EQ(word_at(bytes, 96), 0x60000001u);
    EXPECT_EQ(word_at(bytes, 112), 0x00010000u | (model_->get_unique_nr() & 0xffff));
    // The preview image frame: tag and node, the version byte of the
    // module's image record, the end position after its 73 bytes (an image
    // without a picture).
    EXPECT_EQ(word_at(bytes, 116), 0x70000000u | uint32_t(fio().v_image->number));
    EXPECT_EQ(uint8_t(bytes[120]), 1);
    EXPECT_EQ(word_at(bytes, 121), 125u + 73);
    // The file ends with the end word.
    EXPECT_EQ(word_at(bytes, bytes.size() - 4), 0u);
}

TEST_F(Model_file, HeaderStringsArePaddedToMultiplesOfFour)
{
    for (const auto& [text, expected] : std::initializer_list<std::pair<const char*, int>>{
             {"", 4}, {"abc", 4}, {"abcd", 8}, {"123456789012345", 16}, {"1234567890123456", 20}}) {
        Fil_write_context& wc = fil_wc();
        fil_buffer_class* saved = wc.buffer;
        fil_buffer_class buffer(64, fil_buffer_class::mode_memory);
        wc.buffer = &buffer;
        EXPECT_EQ(fil_write_header_string(text, static_cast<int32_t>(std::strlen(text))), expected) << text;
        EXPECT_EQ(buffer.get_used_size(), expected);
        wc.buffer = saved;
    }
}

TEST_F(Model_file, SavedEvaluatedModelReadsBackEqualAndSavesToTheSameBytes)
{
    Zor_object* a = xy(1, 2);
    Zor_object* b = offset(a, 3);
    Zor_object* c = mid({a, b});
    shift(c, 10);
    b->set_name("b", true);
    ASSERT_NE(c, nullptr);
    const std::string before = fio_dump(basket());
    ASSERT_TRUE(save(basket(), path("a.mod")));

    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(fio_dump(loaded->get_user_rec()), before);
    ASSERT_TRUE(save(loaded->get_user_rec(), path("b.mod")));
    EXPECT_EQ(fio_read_bytes(path("b.mod")), fio_read_bytes(path("a.mod")));
}

TEST_F(Model_file, LargeChainAndFanWithSomeManipulatedPointsRoundTrip)
{
    // Thousands of records of each kind, freed and made again by the load:
    // points used by one action and by thousands, manipulated ones that
    // carry the rarer links, and the pooled records reused in between.
    constexpr int count = 3000;
    Zor_object* root = xy(0, 0);
    Zor_object* last = root;
    for (int i = 1; i <= count; ++i) {
        last = offset(last, 1);
        Zor_object* spoke = offset(root, i);
        if (i % 100 == 0) {
            shift(last, 0.5);
            shift(spoke, -0.5);
        }
    }
    ASSERT_NE(last, nullptr);
    const std::string before = fio_dump(basket());
    ASSERT_TRUE(save(basket(), path("large.mod")));

    for (int round = 0; round < 2; ++round) {
        bool ok = false;
        Zor_object* loaded = load(path("large.mod"), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(fio_dump(loaded->get_user_rec()), before);
        ASSERT_TRUE(save(loaded->get_user_rec(), path("again.mod")));
        EXPECT_EQ(fio_read_bytes(path("again.mod")), fio_read_bytes(path("large.mod")));
        dbm_set_active_basket(basket());
        dbm_free_object(loaded, 1);
    }
}

TEST_F(Model_file, ModelSavedWithoutValuesIsRebuiltByItsActions)
{
    Zor_object* a = xy(1, 2);
    Zor_object* b = offset(a, 3);
    shift(b, 10);
    fio_point(b)->label = 7;
    fio_point(b)->tag = fio().ef_slow;
    const std::string before = fio_dump(basket());
    ASSERT_TRUE(save(basket(), path("a.mod"), 0));

    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    Zor_basket_rec* copy = loaded->get_user_rec();
    EXPECT_FALSE(copy->saved_evaluated);
    // Created objects carry no values in such a file: only their actions
    // give them their coordinates again; the properties travel with them.
    Zor_object* b2 = copy->find_object_by_id(b->get_unique_nr());
    ASSERT_NE(b2, nullptr);
    EXPECT_FALSE(b2->evaluated_on());
    EXPECT_EQ(fio_point(b2)->label, 7);
    EXPECT_EQ(fio_point(b2)->tag, fio().ef_slow);
    for (Zor_object* o = copy->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        o->eval();
    EXPECT_EQ(fio_point(b2)->x, 14);
    EXPECT_EQ(fio_dump(copy), before);
    ASSERT_TRUE(save(copy, path("b.mod"), 0));
    EXPECT_EQ(fio_read_bytes(path("b.mod")), fio_read_bytes(path("a.mod")));
}

// Properties that no value of their object holds travel in both save modes,
// for objects with and without a creating action, and a model read back
// saves to the same bytes again.
TEST_F(Model_file, PropertiesOutsideTheValuesSurviveEverySaveMode)
{
    Zor_object* p = xy(1, 2);
    Zor_object* q = xy(3, 4);
    Zor_action* pin_to = nullptr;
    auto* free_pin = static_cast<Fio_pin*>(dbm_create_object(basket(), fio().o_pin));
    {
        // Made without their properties, which are set below.
        Mes_print_capture unset_properties;
        pin_to = run(fio().a_pin_to, {}, {{"p", p}});
        free_pin->close(true, true);
    }
    ASSERT_NE(pin_to, nullptr);
    auto* created = static_cast<Fio_pin*>(pin_to->select_result());
    created->target = q;
    created->tag = fio().ef_slow;
    free_pin->target = p;
    free_pin->tag = fio().ef_fast;
    free_pin->note.text = "free";
    const std::string before = fio_dump(basket());

    for (uint8_t evaluated : {0, 1}) {
        SCOPED_TRACE(evaluated ? "saved evaluated" : "saved without values");
        const std::string first = path(evaluated ? "e1.mod" : "u1.mod");
        const std::string second = path(evaluated ? "e2.mod" : "u2.mod");
        ASSERT_TRUE(save(basket(), first, evaluated));
        bool ok = false;
        Zor_basket_rec* copy = load(first, &ok)->get_user_rec();
        ASSERT_TRUE(ok);
        for (Zor_object* o = copy->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            o->eval();
        const struct {
            const Fio_pin* original;
            Zor_object* target;
            zor_node_rec* tag;
        } pins[] = {{created, q, fio().ef_slow}, {free_pin, p, fio().ef_fast}};
        for (const auto& pin : pins) {
            auto* read = dynamic_cast<Fio_pin*>(copy->find_object_by_id(pin.original->get_unique_nr()));
            ASSERT_NE(read, nullptr);
            ASSERT_NE(read->target, nullptr);
            EXPECT_EQ(read->target->get_unique_nr(), pin.target->get_unique_nr());
            EXPECT_EQ(read->target->get_basket(), copy);
            EXPECT_EQ(read->tag, pin.tag);
        }
        EXPECT_EQ(fio_dump(copy), before);
        ASSERT_TRUE(save(copy, second, evaluated));
        EXPECT_EQ(fio_read_bytes(second), fio_read_bytes(first));
    }
}

// Points hold their label and tag themselves: made or read, a point keeps
// no list of its properties, and every point read gets the file's own label
// and tag although the reader fills one list for all of them, point after
// point. A pin's property is an object: its list stays, the record of the
// relation it entered.
TEST_F(Model_file, PointsKeepNoPropertyListAndEachReadsItsOwnLabelAndTag)
{
    std::vector<Fio_point*> points;
    for (int i = 0; i < 7; ++i) {
        Fio_point* p = fio_point(i % 2 == 0 ? xy(i, -i) : offset(points.back(), i));
        ASSERT_NE(p, nullptr);
        p->label = 0.25 * i - 1;
        p->tag = i % 3 == 0 ? fio().ef_slow : nullptr;
        points.push_back(p);
        EXPECT_EQ(p->get_master_action(), nullptr);
    }
    Zor_action* pin_to = nullptr;
    {
        Mes_print_capture unset_properties;
        pin_to = run(fio().a_pin_to, {}, {{"p", points[2]}});
    }
    ASSERT_NE(pin_to, nullptr);
    auto* pin = static_cast<Fio_pin*>(pin_to->select_result());
    pin->target = points[4];
    pin->tag = fio().ef_slow;

    for (uint8_t evaluated : {0, 1}) {
        SCOPED_TRACE(evaluated ? "saved evaluated" : "saved without values");
        const std::string file = path(evaluated ? "e.mod" : "u.mod");
        ASSERT_TRUE(save(basket(), file, evaluated));
        bool ok = false;
        Zor_object* loaded = load(file, &ok);
        ASSERT_TRUE(ok);
        Zor_basket_rec* copy = loaded->get_user_rec();
        for (const Fio_point* original : points) {
            Fio_point* read = fio_point(copy->find_object_by_id(original->get_unique_nr()));
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->label, original->label);
            EXPECT_EQ(read->tag, original->tag != nullptr ? original->tag : fio().ef_fast);
            EXPECT_EQ(read->get_master_action(), nullptr);
        }
        auto* read_pin = dynamic_cast<Fio_pin*>(copy->find_object_by_id(pin->get_unique_nr()));
        ASSERT_NE(read_pin, nullptr);
        ASSERT_NE(read_pin->target, nullptr);
        EXPECT_EQ(read_pin->target->get_unique_nr(), points[4]->get_unique_nr());
        EXPECT_NE(read_pin->get_master_action(), nullptr);
        const std::string again = path("again.mod");
        ASSERT_TRUE(save(copy, again, evaluated));
        EXPECT_EQ(fio_read_bytes(again), fio_read_bytes(file));
        dbm_set_active_basket(basket());
        dbm_free_object(loaded, 1);
    }
}

// A property that holds an object of another type than its node names is
// refused as a parameter would refuse it: reported, and saved as none.
TEST_F(Model_file, PropertyObjectOfAnotherTypeIsSavedAsNone)
{
    Zor_object* p = xy(1, 2);
    auto* other = static_cast<Fio_pin*>(dbm_create_object(basket(), fio().o_pin));
    auto* pin = static_cast<Fio_pin*>(dbm_create_object(basket(), fio().o_pin));
    {
        Mes_print_capture unset_properties;
        other->close(true, true);
        pin->close(true, true);
    }
    other->target = p;
    pin->tag = fio().ef_slow;
    pin->target = other;
    {
        Mes_print_capture out;
        ASSERT_TRUE(save(basket(), path("refused.mod")));
        EXPECT_NE(out.text().find("ERROR: Zor_object_par::set_object - mismatch: object:pin"), std::string::npos);
    }
    pin->target = nullptr;
    {
        Mes_print_capture out;
        ASSERT_TRUE(save(basket(), path("none.mod")));
        EXPECT_EQ(out.text().find("mismatch"), std::string::npos);
    }
    {
        // Empty object and enumeration properties load again as empty.
        bool ok = false;
        Zor_object* read = load(path("none.mod"), &ok);
        ASSERT_TRUE(ok);
        ASSERT_NE(read, nullptr);
        Zor_basket_rec* copy = read->get_user_rec();
        auto* read_pin = dynamic_cast<Fio_pin*>(copy->find_object_by_id(pin->get_unique_nr()));
        auto* read_other = dynamic_cast<Fio_pin*>(copy->find_object_by_id(other->get_unique_nr()));
        ASSERT_NE(read_pin, nullptr);
        ASSERT_NE(read_other, nullptr);
        EXPECT_EQ(read_pin->target, nullptr);
        EXPECT_EQ(read_pin->tag, fio().ef_slow);
        ASSERT_NE(read_other->target, nullptr);
        EXPECT_EQ(read_other->target->get_unique_nr(), p->get_unique_nr());
        EXPECT_EQ(read_other->tag, nullptr);
    }
    const std::string refused = fio_read_bytes(path("refused.mod"));
    EXPECT_GT(refused.size(), 0u);
    EXPECT_EQ(refused, fio_read_bytes(path("none.mod")));
    // The target the other pin holds is written.
    pin->target = p;
    ASSERT_TRUE(save(basket(), path("kept.mod")));
    EXPECT_NE(fio_read_bytes(path("kept.mod")), refused);
}

TEST_F(Model_file, NestedModelsAndReferencesBetweenBasketsRoundTrip)
{
    Zor_object* outer = xy(5, 0);
    Zor_object* layer = nested(basket(), "layer");
    Zor_object* inner = xy(1, 1);
    Zor_object* inner_from_outer = offset(outer, 2);  // one level up
    Zor_object* deeper_layer = nested(layer->get_user_rec(), "deeper");
    Zor_object* deep = offset(inner, 1);              // one level up, into the layer
    dbm_set_active_basket(basket());
    Zor_object* from_deep = offset(deep, 1);          // a path down two levels
    mid({outer, inner_from_outer, deep});
    ASSERT_NE(deeper_layer, nullptr);
    ASSERT_EQ(fio_point(from_deep)->x, 3);
    const std::string before = fio_dump(basket());
    ASSERT_TRUE(save(basket(), path("a.mod")));

    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(fio_dump(loaded->get_user_rec()), before);
    // The read's mark on what it made is gone at every level.
    std::vector<std::string> marked;
    const auto unmarked = [&marked](auto& self, Zor_basket_rec* b) -> void {
        for (Zor_object* o = b->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
            if (o->get_flag(flag_read_fresh))
                marked.push_back(dbm_node_name(o->get_main_type()));
            if (o->get_user_rec() != nullptr)
                self(self, o->get_user_rec());
        }
    };
    unmarked(unmarked, loaded->get_user_rec());
    EXPECT_EQ(marked, std::vector<std::string>{});
    ASSERT_TRUE(save(loaded->get_user_rec(), path("b.mod")));
    EXPECT_EQ(fio_read_bytes(path("b.mod")), fio_read_bytes(path("a.mod")));
}

TEST_F(Model_file, EveryKindOfParameterAndProductRoundTrips)
{
    Zor_object* a = xy(1, 0);
    Zor_object* b = xy(3, 0);
    // Alternatives: the object branch and the value branch.
    Zor_action* by_point = dbm_create_pseudo_interactive_action(basket(), fio().a_point_alt);
    zor_node_rec* src = fio().par(fio().a_point_alt, "src");
    Zor_par* chosen = by_point->get_pars()->resolve(cdl_get_pars_of_alt(src), by_point);
    ASSERT_NE(chosen, nullptr);
    chosen->set_object(b);
    ASSERT_TRUE(by_point->close(false, true));
    ASSERT_NE(alt_by_value(basket(), 9), nullptr);
    // A repetition of sequences.
    Zor_action* weighted = weighted_mean(basket(), {{a, 1}, {b, 3}});
    ASSERT_NE(weighted, nullptr);
    EXPECT_EQ(fio_point(weighted->select_result())->x, 2.5);
    // Effects, a marker that refers to its target, an enumeration and any.
    Zor_action* split = run(fio().a_point_split, {{"n", 2}}, {{"p", b}});
    ASSERT_NE(split, nullptr);
    ASSERT_EQ(split->get_effects().size(), 2u);
    Zor_action* mark = run(fio().a_mark, {}, {{"target", split->get_effects()[0]}});
    ASSERT_NE(mark, nullptr);
    Zor_action* note = dbm_create_pseudo_interactive_action(basket(), fio().a_note);
    note->store_object_par(a, fio().par(fio().a_note, "p"));
    note->store_enum_par(fio().ef_slow, fio().par(fio().a_note, "m"));
    note->store_object_par(mark->select_result(), fio().par(fio().a_note, "o"));
    ASSERT_TRUE(note->close(false, true));
    // A user attribute that refers to an object, and a deleted object.
    zor_boolean refused = false;
    a->set_user_attrib("partner", b, refused, "b", 4, false, false);
    a->set_user_attrib("colour", nullptr, refused, "red", dbm_attrib_string, false, false);
    ASSERT_FALSE(refused);

    const std::string before = fio_dump(basket());
    ASSERT_TRUE(save(basket(), path("a.mod")));
    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(fio_dump(loaded->get_user_rec()), before);
    ASSERT_TRUE(save(loaded->get_user_rec(), path("b.mod")));
    EXPECT_EQ(fio_read_bytes(path("b.mod")), fio_read_bytes(path("a.mod")));
}

// Read without keeping its numbers (a second copy in the same session),
// a model gets fresh numbers for everything and its references follow.
TEST_F(Model_file, ModelReadWithNewNumbersKeepsItsStructure)
{
    Zor_object* a = xy(1, 0);
    Zor_object* b = offset(a, 2);
    Zor_action* split = run(fio().a_point_split, {{"n", 2}}, {{"p", b}});
    ASSERT_NE(split, nullptr);
    run(fio().a_mark, {}, {{"target", split->get_effects()[1]}});
    Zor_object* layer = nested(basket(), "layer");
    offset(b, 1);
    dbm_set_active_basket(basket());
    zor_boolean refused = false;
    a->set_user_attrib("partner", b, refused, "b", 4, false, false);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(save(basket(), path("a.mod")));

    // Objects and actions number apart (an action shares its result's).
    std::set<uint32_t> seen, seen_actions;
    std::function<void(Zor_basket_rec*)> numbers = [&](Zor_basket_rec* in) {
        for (Zor_object* o = in->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
            EXPECT_TRUE(seen.insert(o->get_unique_nr()).second) << std::hex << o->get_unique_nr();
            if (o->get_user_rec() != nullptr)
                numbers(o->get_user_rec());
        }
        for (Zor_action* x = in->first_action(); x != nullptr; x = Zor_basket_rec::next_action(x))
            EXPECT_TRUE(seen_actions.insert(x->get_unique_nr()).second) << std::hex << x->get_unique_nr();
    };
    numbers(basket());
    const std::string before = canonical(fio_dump(basket()));
    for (int copy = 0; copy < 2; ++copy) {
        Dbm_number_table* previous = dbm_create_renumber_table();
        bool ok = false;
        Zor_object* loaded = load(path("a.mod"), &ok, false);
        ASSERT_TRUE(ok);
        EXPECT_EQ(canonical(fio_dump(loaded->get_user_rec())), before);
        numbers(loaded->get_user_rec());
        // The load's table finds each renumbered object under its former number.
        for (Zor_object* former : {a, b}) {
            Zor_object* found = dbm_load_object_table->find(former->get_unique_nr());
            ASSERT_NE(found, nullptr);
            EXPECT_NE(found, former);
            EXPECT_NE(found->get_unique_nr(), former->get_unique_nr());
            EXPECT_EQ(found->get_basket(), loaded->get_user_rec());
            EXPECT_EQ(found->get_main_type(), former->get_main_type());
        }
        dbm_delete_renumber_table(previous);
    }
}

TEST_F(Model_file, DeletedObjectsStayOutUnlessTheirActionStillMakesOthers)
{
    Zor_object* gone = xy(9, 9);
    gone->set_name("gone", true);
    gone->set_deleted();
    Zor_object* b = xy(1, 1);
    Zor_action* split = run(fio().a_point_split, {{"n", 2}}, {{"p", b}});
    ASSERT_NE(split, nullptr);
    Zor_object* deleted_effect = split->get_effects()[0];
    deleted_effect->set_deleted();
    ASSERT_TRUE(save(basket(), path("a.mod")));
    bool ok = false;
    Zor_basket_rec* copy = load(path("a.mod"), &ok)->get_user_rec();
    ASSERT_TRUE(ok);
    EXPECT_EQ(copy->find_object_by_id(gone->get_unique_nr()), nullptr);
    // The effect goes with its action, which still has live products.
    Zor_object* effect = copy->find_object_by_id(deleted_effect->get_unique_nr());
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->deleted_on());
    EXPECT_EQ(effect->get_is_created_by()->select_result()->get_unique_nr(), split->select_result()->get_unique_nr());
}

TEST_F(Model_file, ModelOptionalsTravelWithTheModel)
{
    zor_node_rec* d = fio().par(fio().a_point_offset, "d");
    Fio_real preset(4.5);
    dbm_set_optional_value(d, &preset, dbm_optional_level_model, basket());
    xy(0, 0);
    ASSERT_TRUE(save(basket(), path("a.mod")));
    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    auto* read = dynamic_cast<Fio_real*>(dbm_find_optional_value(dbm_optional_level_model, d, loaded->get_user_rec()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->v, 4.5);
}

// A model read while the active model has optionals for its value
// parameters keeps the file's values, and nothing of them counts as an
// optional's: the journal writes them out rather than leaving them to the
// replay's optionals.
TEST_F(Model_file, ValuesReadWhileOptionalsAreSetStayTheFilesOwn)
{
    Zor_object* a = xy(1, 0);
    Zor_object* b = xy(3, 0);
    offset(a, 2);
    ASSERT_NE(alt_by_value(basket(), 9), nullptr);
    ASSERT_NE(weighted_mean(basket(), {{a, 1}, {b, 5}}), nullptr);
    const std::string before = fio_dump(basket());
    ASSERT_TRUE(save(basket(), path("a.mod")));

    // Optionals for the plain parameter, the alternative's value and the
    // star element's value.
    zor_node_rec* w = cdl_get_pars_of_sequence(cdl_get_par_of_star(fio().par(fio().a_point_weighted, "items")))->right;
    Fio_real preset(7);
    zor_node_rec* src_value = cdl_get_pars_of_alt(fio().par(fio().a_point_alt, "src"))->right;
    for (zor_node_rec* node : {fio().par(fio().a_point_offset, "d"), src_value, w})
        dbm_set_optional_value(node, &preset, dbm_optional_level_model, basket());
    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(fio_dump(loaded->get_user_rec()), before);

    const std::string journal = path("read.journal");
    ASSERT_TRUE(dbm_open_protocol(journal.c_str()));
    for (Zor_action* x = loaded->get_user_rec()->first_action(); x != nullptr; x = Zor_basket_rec::next_action(x))
        if (x->get_node() != fio().a_point_xy)
            dbm_protocol_edit(x->select_result());
    ASSERT_TRUE(dbm_close_protocol());
    const std::string text = fio_read_bytes(journal);
    EXPECT_EQ(text.find("nothing"), std::string::npos) << text;
    for (const char* value : {"2", "9", "5"})
        EXPECT_NE(text.find(value), std::string::npos) << value << " in\n" << text;

    ASSERT_TRUE(save(loaded->get_user_rec(), path("b.mod")));
    EXPECT_EQ(fio_read_bytes(path("b.mod")), fio_read_bytes(path("a.mod")));
}

// A saved configuration stores the most specific optional of its levels
// and takes over from the levels below it.
TEST_F(Model_file, SavedConfigurationTakesOverTheOptionalsOfTheLevelsBelow)
{
    zor_node_rec* d = fio().par(fio().a_point_offset, "d");
    const uint32_t levels = att_par_user_cfg_optional | att_par_system_cfg_optional;
    dbm_node_set_attribute(d, levels, true);
    auto level_value = [&](int level, Zor_basket_rec* model) {
        auto* v = dynamic_cast<Fio_real*>(dbm_find_optional_value(level, d, model));
        return v != nullptr ? v->v : -1.0;
    };
    struct Case {
        const char* kind;
        double stored;
        double model_after, user_after, system_after;
    };
    for (const Case& c : {Case{"system_config", 1, -1, -1, 3}, Case{"user_config", 1, -1, 2, 3},
                          Case{"model", 1, 1, 2, 3}}) {
        const Fio_real model_level(1), user_level(2), system_level(3);
        dbm_set_optional_value(d, &model_level, dbm_optional_level_model, basket());
        dbm_set_optional_value(d, &user_level, dbm_optional_level_user, nullptr);
        dbm_set_optional_value(d, &system_level, dbm_optional_level_system, nullptr);
        const std::string file = path((std::string(c.kind) + ".cfg").c_str());
        {
            Zor_config_model_output_class writer(fio().kind(c.kind), basket(), model_->get_unique_nr(), file.c_str(), 1,
                                                 0, Zor_fil_model_output_class::mode_file, 1);
            writer.write_contents();
            ASSERT_TRUE(writer.finish()) << c.kind;
        }
        EXPECT_EQ(level_value(dbm_optional_level_model, basket()), c.model_after) << c.kind;
        EXPECT_EQ(level_value(dbm_optional_level_user, nullptr), c.user_after) << c.kind;
        EXPECT_EQ(level_value(dbm_optional_level_system, nullptr), c.system_after) << c.kind;

        // The file holds the model's optional, read back at its own level.
        Zor_object* read = dbm_new_model("read", "", false, false, nullptr, nullptr);
        {
            Zor_fil_model_input_class reader(fio().kind(c.kind), read->get_user_rec(), file.c_str(), false,
                                             Zor_fil_model_input_class::source_file, nullptr, true);
            ASSERT_TRUE(reader.ok());
            reader.read(true, false);
            ASSERT_TRUE(reader.ok());
        }
        const int level = std::string(c.kind) == "system_config" ? dbm_optional_level_system
                          : std::string(c.kind) == "user_config" ? dbm_optional_level_user
                                                                  : dbm_optional_level_model;
        EXPECT_EQ(level_value(level, read->get_user_rec()), c.stored) << c.kind;
        dbm_optionals_clear();
    }
    dbm_node_set_attribute(d, levels, false);
}

// An external layer's file is named in the table of the file that refers to
// it, so that a later run finds the layer again: reading the table puts it
// into the module's table of external layers.
TEST_F(Model_file, ExternalLayersAreNamedInTheFilesTable)
{
    Zor_object* layer = nested(basket(), "outside");
    xy(1, 1);
    Zor_basket_rec* inner = layer->get_user_rec();
    inner->external = true;
    inner->file_name = "/somewhere/outside.ext";
    dbm_set_active_basket(basket());
    xy(2, 2);
    const auto number = static_cast<int32_t>(layer->get_unique_nr());
    auto named_after_reading = [&](const std::string& file) {
        glob_ext_layer_fil_tab().clear();
        bool ok = false;
        load(file, &ok);
        EXPECT_TRUE(ok) << file;
        Basic_filename found;
        if (!glob_ext_layer_fil_tab().fetch(number, &found))
            return std::string("(none)");
        return std::string(found.full_path().content());
    };
    ASSERT_TRUE(save(basket(), path("a.mod")));
    EXPECT_EQ(named_after_reading(path("a.mod")), "/somewhere/outside.ext");

    // A layer not saved yet takes the entry this run knows; without one the
    // writer says so.
    inner->file_name = "";
    fil_global_ud_table().store(layer->get_unique_nr(), fio().kind("external_layer"), "/known/outside.ext");
    ASSERT_TRUE(save(basket(), path("b.mod")));
    EXPECT_EQ(named_after_reading(path("b.mod")), "/known/outside.ext");
    fil_global_ud_table().clear();
    Mes_print_capture out;
    ASSERT_TRUE(save(basket(), path("c.mod")));
    EXPECT_NE(out.text().find("Unable to find path of external layer"), std::string::npos);
}

// The object system reads through the file layer once it is connected: a
// new model takes the system settings, then the user's; a definition file
// is read as a model and its record handed to the definition hook.
TEST_F(Model_file, ObjectSystemReadsConfigurationsAndDefinitionsThroughTheFileLayer)
{
    auto write = [&](const char* kind, double x, const std::string& file) {
        Zor_object* m = dbm_new_model(kind, "", false, false, nullptr, nullptr);
        dbm_set_active_basket(m->get_user_rec());
        xy(x, 0);
        Zor_fil_model_output_class writer(fio().kind(kind), m->get_user_rec(), m->get_unique_nr(), file.c_str(), 1, 0,
                                          Zor_fil_model_output_class::mode_file, 1);
        writer.write_contents();
        return writer.finish();
    };
    ASSERT_EQ(::mkdir(path("sys").c_str(), 0777), 0);
    ASSERT_TRUE(write("system_config", 1, path("sys/tarsel.cfg")));
    ASSERT_TRUE(write("user_config", 2, path("tarsel.cfg")));
    const Zor_dynstring saved_dir = fut_config_dir;
    fut_config_dir = path("sys").c_str();
    Zor_object* configured = dbm_new_model("n", "", false, true, nullptr, nullptr);
    fut_config_dir = saved_dir;
    std::vector<double> xs;
    for (Zor_object* o = configured->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (Fio_point* p = fio_point(o))
            xs.push_back(p->x);
    EXPECT_EQ(xs, (std::vector<double>{1, 2}));

    static std::vector<std::string> calls;
    calls.clear();
    struct Refusing_reader : Basic_file_hooks {
        zor_boolean read_definition_record(zor_node_rec* kind, Zor_basket_rec*, zor_boolean reload, void*,
                                           uint32_t number) override
        {
            calls.push_back(std::string(kind->name) + (reload ? " reload " : " load ") + std::to_string(number));
            return false;
        }
    } reader;
    Fil_basic_interface* saved_basic = fil_install_basic(&reader, "test");
    const std::string udot = path("d.udo");
    const auto number = static_cast<uint32_t>(dbm_new_marked_node_number());
    {
        Zor_fil_model_output_class writer(fio().kind("udot"), nullptr, number, udot.c_str(), 1, 0,
                                          Zor_fil_model_output_class::mode_file, 1);
        writer.write_contents();
        ASSERT_TRUE(writer.finish());
    }
    EXPECT_EQ(dbm_load_udot_file(udot.c_str(), false), nullptr);
    fil_install_basic(saved_basic, "tests");
    EXPECT_EQ(calls, (std::vector<std::string>{"udot load " + std::to_string(number)}));
}

TEST_F(Model_file, MemoryImageHoldsTheSameBytesAsAFile)
{
    xy(1, 2);
    ASSERT_TRUE(save(basket(), path("a.mod")));
    char* block = nullptr;
    int32_t length = 0;
    {
        Zor_fil_model_output_class writer(fio().kind("model"), basket(), model_->get_unique_nr(), path("a.mod").c_str(),
                                          1, 0, Zor_fil_model_output_class::mode_memory, 1);
        writer.write_contents();
        ASSERT_TRUE(writer.finish());
        block = writer.take_memory_block(&length);
    }
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(block, static_cast<std::size_t>(length)), fio_read_bytes(path("a.mod")));
    Zor_object* copy = dbm_new_model("copy", "", false, false, nullptr, nullptr);
    {
        Zor_fil_model_input_class reader(fio().kind("model"), copy->get_user_rec(), "image", false,
                                         Zor_fil_model_input_class::source_image, block, true, length);
        ASSERT_TRUE(reader.ok());
        reader.read(true, false);
        EXPECT_TRUE(reader.ok());
    }
    mem_free(block);
    EXPECT_EQ(fio_dump(copy->get_user_rec()), fio_dump(basket()));
}

// The settings read a file name of another file-name value into their own:
// the module's settings know "filename", an older file holds a
// "symbolic_name" (a record of version 0: one path).
TEST_F(Model_file, SettingsTakeAFileNameOfAnotherNode)
{
    struct Older_file_name : Zor_value {
        zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class*) override
        {
            return fil_output_buffer()->put_string("/dir/name.ext");
        }
        zor_node_rec* get_node() const override { return fio().v_symbolic_name; }
    };
    ASSERT_EQ(fio().v_symbolic_name->version_nr, 0);
    char* block = nullptr;
    int32_t length = 0;
    {
        Zor_fil_model_output_class writer(fio().kind("tmp"), nullptr, 1, nullptr, 1, 0,
                                          Zor_fil_model_output_class::mode_memory, 1);
        Older_file_name stored;
        fil_write_value(&stored, fio().v_symbolic_name, 0x70000000u, &dbm_read_write_for_file_value);
        writer.write_contents();
        ASSERT_TRUE(writer.finish());
        block = writer.take_memory_block(&length);
    }
    std::vector<int32_t> ends;
    Fil_basic_interface* module_side = fil_install_basic(nullptr, nullptr);
    ASSERT_EQ(module_side->settings_node(), fio().v_filename);
    for (const bool settings : {false, true}) {
        fil_install_basic(settings ? module_side : nullptr, "test");
        Basic_filename given;
        given.set_path("/d/before");
        Zor_value* value = &given;
        {
            Zor_fil_model_input_class reader(fio().kind("tmp"), nullptr, "image", false,
                                             Zor_fil_model_input_class::source_image, block, true, length);
            ASSERT_TRUE(reader.ok());
            fil_read_next_word();
            EXPECT_EQ(bool(dbm_load_value_type(nullptr, value, false)), settings);
            ends.push_back(fil_input_buffer()->get_position());
        }
        EXPECT_EQ(value, &given);
        EXPECT_EQ(std::string(given.full_path().content()), settings ? "/dir/name.ext" : "/d/before");
    }
    // Read or read over, the record ends where its frame says.
    EXPECT_EQ(ends[0], ends[1]);
    fil_install_basic(module_side, "tests");
    mem_free(block);
}

TEST_F(Model_file, SecondWriterWhileOneIsActiveIsRefused)
{
    xy(1, 2);
    fio_write_bytes(path("a.mod"), "old");
    Zor_fil_model_output_class first(fio().kind("model"), basket(), model_->get_unique_nr(), path("b.mod").c_str(), 1, 0,
                                     Zor_fil_model_output_class::mode_file, 1);
    ASSERT_TRUE(first.ok());
    {
        Mes_print_capture out;
        Zor_fil_model_output_class second(fio().kind("model"), basket(), model_->get_unique_nr(), path("a.mod").c_str(),
                                          1, 0, Zor_fil_model_output_class::mode_file, 1);
        EXPECT_FALSE(second.ok());
        EXPECT_NE(out.text().find("Models cannot be saved in a recursive way"), std::string::npos);
    }
    EXPECT_EQ(fio_read_bytes(path("a.mod")), "old");
    first.write_contents();
    EXPECT_TRUE(first.finish());
    bool ok = false;
    load(path("b.mod"), &ok);
    EXPECT_TRUE(ok);
}

TEST_F(Model_file, SaveReplacesTheFileOnlyWhenEverythingWasWritten)
{
    // About 3 MB: the writer's window goes to the file several times.
    for (int i = 0; i < 30000; ++i)
        xy(i, i);
    const std::string old_content = "previous model";
    // Writes fail as on a full disk: at once, or only after the first
    // windows reached the file.
    for (rlim_t limit : {rlim_t{512}, rlim_t{1500000}}) {
        SCOPED_TRACE(limit);
        fio_write_bytes(path("a.mod"), old_content);
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved;
        tight.rlim_cur = limit;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
        bool saved_ok;
        {
            Mes_print_capture out;
            saved_ok = save(basket(), path("a.mod"));
            EXPECT_NE(out.text().find("Closing file failed - save not successful."), std::string::npos);
        }
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, handler);
        EXPECT_FALSE(saved_ok);
        EXPECT_EQ(fio_read_bytes(path("a.mod")), old_content);
        // No temporary file is left beside it.
        EXPECT_EQ(fio_count_entries(dir_), 1);
    }
    // A save that works replaces it, as a data file of mode 0666 less the umask.
    ASSERT_TRUE(save(basket(), path("a.mod")));
    struct stat status;
    ASSERT_EQ(::stat(path("a.mod").c_str(), &status), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(status.st_mode & 0777, 0666u & ~mask);
    EXPECT_GT(status.st_size, 1500000);  // the second limit fell inside the file
    EXPECT_NE(fio_read_bytes(path("a.mod")), old_content);
}

}  // namespace

// A full disk (a device that refuses every byte with ENOSPC) is named as
// such, for a model of one window and for one of several, not taken for a
// failed close.
TEST_F(Model_file, ASaveOntoAFullDiskSaysTheDiskIsFull)
{
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full to write to";
    for (const int points : {10, 30000}) {
        SCOPED_TRACE(points);
        for (int i = 0; i < points; ++i)
            xy(i, i);
        Mes_print_capture out;
        EXPECT_FALSE(save(basket(), "/dev/full"));
        EXPECT_NE(out.text().find("The disk is full: model file  /dev/full  could not be written - save not "
                                  "successful.\n"),
                  std::string::npos)
            << out.text();
        EXPECT_EQ(out.text().find("Closing file failed"), std::string::npos) << out.text();
    }
}

TEST_F(Model_file, TheReadsPassListTakesEachObjectOnceForEachOfItsPasses)
{
    // One list serves the property check and the read signal: an entry
    // carries the passes its object takes, and an object found in memory
    // is listed again only for a pass it has not taken yet.
    constexpr uintptr_t check = Fil_object_list::check;
    constexpr uintptr_t signal = Fil_object_list::state_change;
    Zor_object* made = xy(0, 0);
    Zor_object* found = xy(1, 0);
    Zor_object* other = xy(2, 0);
    struct Add {
        Zor_object* object;
        bool made, first_close;
        uintptr_t wanted;
    };
    const Add adds[] = {
        {made, true, true, check | signal},    // listed at its first close
        {made, true, false, check | signal},   // and never again
        {found, false, false, check},          // found: the check
        {found, false, false, check},          // not twice
        {found, false, false, check | signal}, // the signal it still lacks
        {other, false, false, signal},
        {other, true, true, 0},                // no pass: no entry
    };
    Fil_object_list list;
    for (const Add& a : adds)
        list.add(a.object, a.made, a.first_close, a.wanted);
    std::vector<std::pair<Zor_object*, uintptr_t>> entries;
    for (uintptr_t e : list.entries)
        entries.emplace_back(Fil_object_list::object(e), e & Fil_object_list::passes);
    const std::vector<std::pair<Zor_object*, uintptr_t>> expected = {
        {made, check | signal}, {found, check}, {found, signal}, {other, signal}};
    EXPECT_EQ(entries, expected);
}

TEST_F(Model_file, AnObjectTheReadMadeAndClosedAtOnceTakesOneEntry)
{
    // The list names what the read made too: a close finds the entry its
    // object's making left last and adds the passes to it; any later one
    // is listed apart, so the passes still come in the order of the closes.
    constexpr uintptr_t check = Fil_object_list::check;
    constexpr uintptr_t signal = Fil_object_list::state_change;
    constexpr uintptr_t made = Fil_object_list::made_here;
    Zor_object* a = xy(0, 0);
    Zor_object* b = xy(1, 0);
    Zor_object* c = xy(2, 0);
    Fil_object_list list;
    list.add_made(a);
    list.add(a, true, true, check | signal);
    list.add_made(b);
    list.add_made(c);
    list.add(c, true, true, 0);
    list.add(c, true, true, signal);
    list.add(b, true, true, check);
    list.add(b, true, false, signal);  // not its first close: nothing
    std::vector<std::pair<Zor_object*, uintptr_t>> entries;
    for (uintptr_t e : list.entries)
        entries.emplace_back(Fil_object_list::object(e), e & Fil_object_list::marks);
    const std::vector<std::pair<Zor_object*, uintptr_t>> expected = {
        {a, made | check | signal}, {b, made}, {c, made | signal}, {b, check}};
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(list.made_count, 3u);
}

TEST_F(Model_file, AReadInsideAReadSeesOnlyTheMarksOfWhatItMade)
{
    // The read signal comes while the read's marks are on: a read begun
    // from it hides the outer marks, and gives them back when it ends.
    Zor_object* last = offset(xy(0, 0), 1);
    ASSERT_TRUE(save(basket(), path("inner.mod")));
    for (int i = 0; i < 4; ++i)
        last = offset(last, 1);
    ASSERT_TRUE(save(basket(), path("outer.mod")));
    const auto count = [](Zor_basket_rec* b, bool marked_only) {
        int n = 0;
        for (Zor_object* o = b->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            n += !marked_only || o->get_flag(flag_read_fresh) ? 1 : 0;
        return n;
    };
    struct Seen {
        int outer_before = -1, outer_inside = -1, inner_inside = -1, inner_objects = -1, outer_after = -1;
    } seen;
    Zor_basket_rec* outer = nullptr;
    Zor_object* inner = nullptr;
    Fio_point::on_signal = [&](Fio_point& p, int signal) {
        if (signal != read_from_file_signal)
            return;
        if (outer == nullptr) {
            outer = p.get_basket();
            seen.outer_before = count(outer, true);
            bool ok = false;
            inner = load(path("inner.mod"), &ok, false);
            EXPECT_TRUE(ok);
            seen.outer_after = count(outer, true);
        } else if (p.get_basket() != outer && seen.outer_inside < 0) {
            seen.outer_inside = count(outer, true);
            seen.inner_inside = count(p.get_basket(), true);
            seen.inner_objects = count(p.get_basket(), false);
        }
    };
    bool ok = false;
    Zor_object* loaded = load(path("outer.mod"), &ok);
    Fio_point::on_signal = nullptr;
    ASSERT_TRUE(ok);
    ASSERT_EQ(outer, loaded->get_user_rec());
    ASSERT_NE(inner, nullptr);
    const int outer_objects = count(outer, false);
    EXPECT_GE(outer_objects, 6);
    EXPECT_EQ(seen.outer_before, outer_objects);
    EXPECT_EQ(seen.outer_inside, 0);
    EXPECT_GE(seen.inner_objects, 2);
    EXPECT_EQ(seen.inner_inside, seen.inner_objects);
    EXPECT_EQ(seen.outer_after, outer_objects);
    EXPECT_EQ(count(outer, true), 0);
    EXPECT_EQ(count(inner->get_user_rec(), true), 0);
    EXPECT_EQ(fio_dump(outer), fio_dump(basket()));
    dbm_set_active_basket(basket());
    dbm_free_object(inner, 1);
    dbm_free_object(loaded, 1);
}

TEST_F(Model_file, EveryPointReadHearsTheReadSignalOnce)
{
    // A load makes the points; a second read into the same basket finds
    // them in memory; a read with new numbers makes them again.
    Zor_object* root = xy(0, 0);
    Zor_object* last = root;
    for (int i = 0; i < 50; ++i) {
        last = offset(last, 1);
        offset(root, i);
    }
    ASSERT_TRUE(save(basket(), path("signals.mod")));
    auto heard = [](Zor_basket_rec* b, std::size_t* points) {
        std::map<std::size_t, int> counts;  // read signals -> points
        *points = 0;
        for (Zor_object* o = b->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (auto* p = dynamic_cast<Fio_point*>(o)) {
                ++*points;
                ++counts[static_cast<std::size_t>(
                    p->signals.count(read_from_file_signal))];
            }
        return counts;
    };
    for (const bool keep_numbers : {true, false}) {
        SCOPED_TRACE(keep_numbers ? "same numbers" : "new numbers");
        bool ok = false;
        Zor_object* loaded = load(path("signals.mod"), &ok, keep_numbers);
        ASSERT_TRUE(ok);
        std::size_t points = 0;
        std::map<std::size_t, int> counts = heard(loaded->get_user_rec(), &points);
        EXPECT_EQ(points, 101u);
        EXPECT_EQ(counts, (std::map<std::size_t, int>{{1, 101}}));

        if (keep_numbers) {
            {
                Zor_fil_model_input_class reader(fio().kind("model"), loaded->get_user_rec(),
                                                 path("signals.mod").c_str(), true,
                                                 Zor_fil_model_input_class::source_file, nullptr, true);
                ASSERT_TRUE(reader.ok());
                reader.read(true, false);
                EXPECT_TRUE(reader.ok());
            }
            counts = heard(loaded->get_user_rec(), &points);
            EXPECT_EQ(points, 101u);
            EXPECT_EQ(counts, (std::map<std::size_t, int>{{2, 101}}));
            EXPECT_TRUE(fio_dump(loaded->get_user_rec()) == fio_dump(basket()));
        }
        dbm_set_active_basket(basket());
        dbm_free_object(loaded, 1);
    }
}

// The renumbering of a read: one stored number always gives the same fresh
// number, numbers of other sessions with the same counter stay apart, and
// a number never stored gives none unless it is to be made.
TEST(Number_translator, OneFreshNumberForEveryStoredNumber)
{
    number_translator numbers;
    const uint32_t a = numbers.translate(0x00010001, true);
    const uint32_t b = numbers.translate(0x00020001, true);
    const uint32_t c = numbers.translate(0x00010002, true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(b, c);
    EXPECT_EQ(numbers.translate(0x00010001, false), a);
    EXPECT_EQ(numbers.translate(0x00020001, true), b);
    EXPECT_EQ(numbers.translate(0x00030001, false), 0u);
    EXPECT_EQ(numbers.lookup(0x00030001, false), nullptr);
    ASSERT_NE(numbers.lookup(0x00010002, false), nullptr);
    EXPECT_EQ(numbers.lookup(0x00010002, false)->fresh, c);
    EXPECT_EQ(numbers.count(), 3);
    const std::vector<number_pair> pairs = numbers.pairs();
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].stored, 0x00010001u);
    EXPECT_EQ(pairs[1].stored, 0x00010002u);
    EXPECT_EQ(pairs[2].stored, 0x00020001u);
    EXPECT_EQ(pairs[2].fresh, b);
}

// A record's head and a value frame's head with its end word, written at
// every place of a small window (straddling its end, or patched after the
// window went to the file), give the bytes of the words, bytes and
// placeholder written one by one.
TEST_F(Model_file, RecordAndFrameHeadsGiveTheSameBytesAtEveryPlaceOfTheWindow)
{
    constexpr int32_t window = 16;
    for (int lead = 0; lead < window; ++lead)
        for (int payload : {0, 3, 2 * window}) {
            fil_buffer_class expected(window, fil_buffer_class::mode_memory);
            for (int i = 0; i < lead; ++i)
                expected.write_byte(static_cast<char>('a' + i));
            expected.write_word(0x20000045u);
            expected.write_byte(3);
            expected.write_byte(9);
            expected.write_word(0x30000123u);
            expected.write_byte(7);
            const int64_t expected_end = expected.position_and_placeholder();
            for (int i = 0; i < payload; ++i)
                expected.write_byte(static_cast<char>(i));
            ASSERT_TRUE(expected.patch_word(expected_end));
            char* bytes = nullptr;
            int32_t length = 0;
            expected.contents(&bytes, &length);
            const std::string want(bytes, static_cast<std::size_t>(length));

            const std::string file = path("frame.bin");
            const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
            ASSERT_GE(fd, 0);
            const int saved_fd = fil_get_fd();
            fil_set_fd(fd);
            {
                fil_buffer_class buffer(window, fil_buffer_class::mode_file);
                for (int i = 0; i < lead; ++i)
                    buffer.write_byte(static_cast<char>('a' + i));
                buffer.write_word_and_bytes(0x20000045u, 3, 9);
                const int64_t end = buffer.frame_head(0x30000123u, 7);
                EXPECT_EQ(end, lead + 11) << lead << " " << payload;
                for (int i = 0; i < payload; ++i)
                    buffer.write_byte(static_cast<char>(i));
                EXPECT_TRUE(buffer.patch_word(end));
                EXPECT_TRUE(buffer.flush());
                EXPECT_FALSE(buffer.failed());
            }
            fil_set_fd(saved_fd);
            ::close(fd);
            EXPECT_EQ(fio_read_bytes(file), want) << "lead " << lead << " payload " << payload;
        }
}

// Sessions that only objects left out of the file name (deleted points of
// two later sessions, the basket holding the last session's point before
// the other's) are announced in the basket's order, whether the save finds
// the model as it was or evaluates part of it first.
TEST_F(Model_file, SessionsOnlyLeftOutObjectsNameAreAnnouncedInBasketOrderAfterAnEvaluationToo)
{
    const auto session = [](const Zor_object* o) { return static_cast<uint32_t>(o->get_unique_nr()) >> 16; };
    Zor_object* root = xy(0, 0);
    Zor_object* o = root;
    while (session(o) == session(root))
        o = xy(1, 1);
    std::vector<Zor_object*> second{o};
    while (session(o) == session(second[0]))
        second.push_back(o = xy(2, 2));
    Zor_object* third = second.back();
    second.pop_back();
    third->set_deleted();
    for (Zor_object* p : second) {
        p->set_deleted();
        basket()->remove(p);
        basket()->append(p);
    }
    ASSERT_EQ(Zor_basket_rec::next_object(third), second[0]);

    root->uneval(true);
    ASSERT_FALSE(root->evaluated_on());
    const uint64_t before = basket()->display_changes();
    ASSERT_TRUE(save(basket(), path("evaluated.mod")));
    ASSERT_NE(basket()->display_changes(), before) << "the save evaluated the point";
    ASSERT_TRUE(save(basket(), path("unchanged.mod")));
    EXPECT_EQ(fio_read_bytes(path("unchanged.mod")), fio_read_bytes(path("evaluated.mod")));

    bool ok = false;
    Zor_object* loaded = load(path("unchanged.mod"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(loaded->get_user_rec()->find_object_by_id(third->get_unique_nr()), nullptr);
    EXPECT_NE(loaded->get_user_rec()->find_object_by_id(root->get_unique_nr()), nullptr);
    dbm_set_active_basket(basket());
    dbm_free_object(loaded, 1);
}

// Numbers of two sessions met in turn (points of a later session that refer
// to a point of the first) keep their own sessions in the file.
TEST_F(Model_file, NumbersOfSessionsMetInTurnReadBackAsTheyWere)
{
    Zor_object* root = xy(0, 0);
    const uint32_t first_session = static_cast<uint32_t>(root->get_unique_nr()) >> 16;
    Zor_object* last = root;
    std::vector<Zor_object*> made;
    // Until the numbers have run on into the next session and some beyond.
    while ((static_cast<uint32_t>(last->get_unique_nr()) >> 16) == first_session || made.size() % 1000 != 0) {
        last = offset(made.size() % 2 == 0 ? root : last, 1);
        made.push_back(last);
    }
    ASSERT_NE(static_cast<uint32_t>(made.back()->get_unique_nr()) >> 16, first_session);
    std::multiset<uint32_t> numbers;
    for (Zor_object* o = basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        numbers.insert(static_cast<uint32_t>(o->get_unique_nr()));
    const std::string before = fio_dump(basket());
    ASSERT_TRUE(save(basket(), path("sessions.mod")));
    const std::string file = fio_read_bytes(path("sessions.mod"));

    bool ok = false;
    Zor_object* loaded = load(path("sessions.mod"), &ok);
    ASSERT_TRUE(ok);
    std::multiset<uint32_t> read;
    for (Zor_object* o = loaded->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        read.insert(static_cast<uint32_t>(o->get_unique_nr()));
    EXPECT_EQ(read, numbers);
    EXPECT_EQ(fio_dump(loaded->get_user_rec()), before);
    ASSERT_TRUE(save(loaded->get_user_rec(), path("again.mod")));
    EXPECT_EQ(fio_read_bytes(path("again.mod")), file);
    dbm_set_active_basket(basket());
    dbm_free_object(loaded, 1);
}

// Two points under the same number within two sessions, each named in turn
// by several offsets: every reference of the file finds the point of its
// own session, however often the same stored number comes back.
TEST_F(Model_file, ReferencesInTurnToTwoSessionsFindThePointOfTheirOwn)
{
    Zor_object* own = xy(0, 0);
    Zor_object* other = xy(5, 5);
    const uint32_t low = static_cast<uint32_t>(own->get_unique_nr()) & 0xffff;
    other->set_unique_number(static_cast<uint32_t>(glob_id_manager.make_object_number(71, 72, 73, static_cast<int32_t>(low))));
    ASSERT_NE(other->get_unique_nr(), own->get_unique_nr());
    ASSERT_EQ(static_cast<uint32_t>(other->get_unique_nr()) & 0xffff, low);
    std::vector<std::pair<uint32_t, uint32_t>> made;  // offset, its point
    for (int i = 0; i < 8; ++i) {
        Zor_object* p = i % 2 == 0 ? own : other;
        Zor_object* o = offset(p, i + 1);
        ASSERT_NE(o, nullptr);
        made.emplace_back(o->get_unique_nr(), p->get_unique_nr());
    }
    const std::string before = fio_dump(basket());
    ASSERT_TRUE(save(basket(), path("two.mod")));
    const std::string file = fio_read_bytes(path("two.mod"));

    bool ok = false;
    Zor_object* loaded = load(path("two.mod"), &ok);
    ASSERT_TRUE(ok);
    Zor_basket_rec* read = loaded->get_user_rec();
    EXPECT_EQ(fio_dump(read), before);
    for (const auto& [number, point] : made) {
        Zor_object* o = read->find_object_by_id(number);
        ASSERT_NE(o, nullptr);
        ASSERT_NE(o->get_is_created_by(), nullptr);
        Zor_par* p = o->get_is_created_by()->get_pars();
        while (p != nullptr && p->kind() != typ_object)
            p = p->get_next();
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->get_object(), nullptr);
        EXPECT_EQ(p->get_object()->get_unique_nr(), point);
        EXPECT_EQ(p->get_object()->get_basket(), read);
    }
    ASSERT_TRUE(save(read, path("again.mod")));
    EXPECT_EQ(fio_read_bytes(path("again.mod")), file);
    dbm_set_active_basket(basket());
    dbm_free_object(loaded, 1);
}

// The reader looks for a reference's object first one place past the last
// one it found, where an action's result stands when the actions come in
// the order of their results. Models whose references go elsewhere (far
// back, in reverse, to the products of several actions in turn, over the
// numbers of removed objects, with numbers out of their rising order) read
// back what was saved and save the same bytes.
TEST_F(Model_file, ReferencesOutOfTheFilesOrderFindWhatTheTableFinds)
{
    struct Shape {
        const char* name;
        std::function<void()> build;
    };
    const std::vector<Shape> shapes = {
        {"offsets of earlier points in reverse",
         [this] {
             std::vector<Zor_object*> points;
             for (int i = 0; i < 8; ++i)
                 points.push_back(xy(i, -i));
             for (int i = 7; i >= 0; --i)
                 offset(points[static_cast<std::size_t>(i)], i + 0.5);
         }},
        {"offsets of the first point and of the last made in turn",
         [this] {
             Zor_object* first = xy(1, 1);
             Zor_object* last = first;
             for (int i = 0; i < 9; ++i)
                 last = offset(i % 2 == 0 ? first : last, i + 1);
         }},
        {"manipulations of early points after later ones",
         [this] {
             std::vector<Zor_object*> chain{xy(0, 0)};
             for (int i = 0; i < 9; ++i)
                 chain.push_back(offset(chain.back(), 1));
             shift(chain[2], 1);
             shift(chain[8], 2);
             shift(chain[0], 3);
         }},
        {"points removed between, an action with effects",
         [this] {
             Zor_object* a = xy(1, 2);
             dbm_free_action(xy(3, 4)->get_is_created_by(), true, true);
             Zor_object* b = offset(a, 1);
             dbm_free_action(xy(5, 6)->get_is_created_by(), true, true);
             run(fio().a_point_split, {{"n", 3}}, {{"p", b}});
             offset(b, 2);
             mid({a, b});
         }},
        {"a number of another session among rising ones",
         [this] {
             Zor_object* a = xy(0, 0);
             Zor_object* b = offset(a, 1);
             b->set_unique_number(static_cast<uint32_t>(glob_id_manager.make_object_number(
                 71, 72, 73, static_cast<int32_t>(b->get_unique_nr() & 0xffff))));
             Zor_object* c = offset(b, 2);
             offset(c, 3);
             offset(a, 4);
         }},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        // Each shape in a fresh root, the one before freed after its own
        // check of leftover marks (the tear-down sees only the last).
        dbm_reset_global_basket();
        model_ = dbm_new_model(shape.name, "", false, false, nullptr, nullptr);
        ASSERT_NE(model_, nullptr);
        dbm_set_active_basket(basket());
        shape.build();
        // (The save evaluates what the manipulations left.)
        ASSERT_TRUE(save(basket(), path("m.mod")));
        const std::string before = fio_dump(basket());
        bool ok = false;
        Zor_object* loaded = load(path("m.mod"), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(fio_dump(loaded->get_user_rec()), before);
        ASSERT_TRUE(save(loaded->get_user_rec(), path("again.mod")));
        EXPECT_EQ(fio_read_bytes(path("again.mod")), fio_read_bytes(path("m.mod")));
        EXPECT_EQ(fio_marked_elements(loaded->get_user_rec()), 0);
        dbm_set_active_basket(basket());
        dbm_free_object(loaded, 1);
        EXPECT_EQ(fio_marked_elements(basket()), 0);
    }
}

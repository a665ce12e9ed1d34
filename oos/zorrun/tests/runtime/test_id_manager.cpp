#include "runtime/id_manager.h"
#include "runtime/id_own_sessions.h"
#include "runtime/mes_print.h"
#include "runtime/zor_application_hooks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(IdManager, NewIdsAreUniqueAndCarryTheirSession)
{
    id_manager_class ids;
    const int32_t first = ids.new_id();
    const int32_t second = ids.new_id();
    EXPECT_EQ(first >> 16, second >> 16);
    EXPECT_EQ((first & 0xffff) + 1, second & 0xffff);
    EXPECT_EQ(first & id_manager_class::marked_bit, 0);
    const int32_t marked = ids.new_marked_id();
    EXPECT_EQ(marked & id_manager_class::marked_bit, id_manager_class::marked_bit);
    EXPECT_FALSE(ids.is_marked_session(first));

    int32_t a, b, c, n;
    ids.expand_object_number(second, &a, &b, &c, &n);
    int32_t ca, cb, cc;
    ids.current_session_words(&ca, &cb, &cc);
    EXPECT_EQ((std::array<int32_t, 3>{a, b, c}), (std::array<int32_t, 3>{ca, cb, cc}));
    EXPECT_EQ(n, second & 0xffff);
    EXPECT_EQ(static_cast<uint32_t>(a) >> 28, 0u); // runs never look like application sessions
}

TEST(IdManager, CounterWrapStartsANewSessionWithoutRepeats)
{
    id_manager_class ids;
    std::set<int32_t> seen;
    for (int i = 0; i < 0x10010; ++i)
        ASSERT_TRUE(seen.insert(ids.new_id()).second) << i;
    EXPECT_EQ(ids.session_count(), 2);
}

// Numbers taken back are given again; a mark of an earlier session (the
// counter wrapped since) or after the last number takes nothing back.
TEST(IdManager, NumbersTakenBackAreGivenAgainWithinTheirSession)
{
    id_manager_class ids;
    EXPECT_FALSE(ids.take_back_after(0));
    const int32_t mark = ids.new_id();
    const int32_t first = ids.new_id();
    ids.new_id();
    EXPECT_TRUE(ids.take_back_after(mark));
    EXPECT_EQ(ids.last_own_number(), mark);
    EXPECT_EQ(ids.new_id(), first);
    EXPECT_FALSE(ids.take_back_after(first + 1));
    EXPECT_EQ(ids.last_own_number(), first);
    while ((ids.new_id() >> 16) == (mark >> 16)) {
    }
    const int32_t later = ids.last_own_number();
    EXPECT_FALSE(ids.take_back_after(mark));
    EXPECT_EQ(ids.last_own_number(), later);
}

// Numbers of the run's own sessions (the one after a wrap too) against those
// of a stored file's session and an application's, which another run
// knows by the same words.
TEST(IdManager, OwnNumbersAreThoseOfTheSessionsTheRunStarted)
{
    id_manager_class ids;
    const int32_t stored = ids.make_object_number(11, 22, 33, 5);
    const int32_t first = ids.new_id();
    int32_t last = first;
    for (int i = 0; i < 0x10000; ++i)
        last = ids.new_id();
    ASSERT_NE(first >> 16, last >> 16);
    EXPECT_TRUE(ids.is_own_number(first));
    EXPECT_TRUE(ids.is_own_number(last));
    EXPECT_FALSE(ids.is_own_number(stored));
    EXPECT_FALSE(ids.is_own_number(ids.make_id_for_application_number(3, 7)));
    EXPECT_FALSE(ids.is_own_number(ids.session_count() << 16 | 1)); // no such session
}

// The run's sessions counted in the order it started them, past the
// sessions files brought in between: a number of the second goes to place
// 1 and back, whatever the indexes of the table.
TEST(IdManager, AnOwnNumberIsFoundAgainByThePlaceOfItsSessionAmongTheRunsOwn)
{
    const int32_t stored = glob_id_manager.make_object_number(11, 22, 33, 5);
    const int32_t first = glob_id_manager.new_id();
    const int32_t loaded = glob_id_manager.make_object_number(44, 55, 66, 9);
    int32_t last = first;
    for (int i = 0; i < 0x10000; ++i)
        last = glob_id_manager.new_id();
    ASSERT_LT(first >> 16, loaded >> 16);
    ASSERT_LT(loaded >> 16, last >> 16);
    const int32_t place = id_own_session_ordinal(first);
    EXPECT_GE(place, 0);
    EXPECT_EQ(id_own_session_ordinal(last), place + 1);
    EXPECT_EQ(id_own_session_ordinal(stored), -1);
    EXPECT_EQ(id_own_session_ordinal(loaded), -1);
    EXPECT_EQ(id_own_session_ordinal(0), -1);
    EXPECT_EQ(id_number_in_own_session(place, first & 0xffff), first);
    EXPECT_EQ(id_number_in_own_session(place + 1, last & 0xffff), last);
    struct Refused {
        int32_t ordinal, counter;
    };
    for (const Refused r : {Refused{place + 2, 1}, Refused{-1, 1}, Refused{place, 0}, Refused{place, 0x10000}})
        EXPECT_EQ(id_number_in_own_session(r.ordinal, r.counter), 0) << r.ordinal << " " << r.counter;
}

// A journal run by a program: its numbers are looked up as they are when
// it runs where the recording's program began, or before any program; a
// program's number is refused, and said to be, once the outer program
// numbered objects before the journal began.
TEST(IdManager, AJournalsOwnNumberIsRefusedAfterOtherWorkOfTheProgram)
{
    const int32_t before = glob_id_manager.new_id();
    ASSERT_GE(id_own_session_ordinal(before), 0);
    const auto replayed = [](int32_t number, bool& moved) {
        return id_replayed_own_number(id_own_session_ordinal(number), number & 0xffff, &moved);
    };
    bool moved = true;
    EXPECT_EQ(replayed(before, moved), before);
    EXPECT_FALSE(moved);
    const Id_own_program_scope outer;
    {
        const Id_own_program_scope journal;
        const int32_t made = glob_id_manager.new_id();
        EXPECT_EQ(replayed(made, moved), made);
        EXPECT_FALSE(moved);
    }
    const int32_t other_work = glob_id_manager.new_id();
    const Id_own_program_scope journal;
    const int32_t made = glob_id_manager.new_id();
    for (const int32_t number : {other_work, made}) {
        EXPECT_EQ(replayed(number, moved), 0);
        EXPECT_TRUE(moved);
    }
    EXPECT_EQ(replayed(before, moved), before);
    EXPECT_FALSE(moved);
}

// From the screen a journal is the only program running. Once the
// start-up is marked done, a journal begun right there looks its numbers
// up; begun after work numbered since (the user's, outside any program),
// its own numbers are refused and the start-up's still found.
TEST(IdManager, AJournalRunAfterWorkOutsideAnyProgramIsRefusedOnceTheStartUpIsDone)
{
    const int32_t start_up = glob_id_manager.new_id();
    id_own_start_up_done();
    const auto replayed = [](int32_t number, bool& moved) {
        return id_replayed_own_number(id_own_session_ordinal(number), number & 0xffff, &moved);
    };
    bool moved = true;
    int32_t made = 0;
    {
        const Id_own_program_scope journal;
        made = glob_id_manager.new_id();
        EXPECT_EQ(replayed(made, moved), made);
        EXPECT_FALSE(moved);
    }
    glob_id_manager.new_id();
    {
        const Id_own_program_scope journal;
        EXPECT_EQ(replayed(made, moved), 0);
        EXPECT_TRUE(moved);
        EXPECT_EQ(replayed(start_up, moved), start_up);
        EXPECT_FALSE(moved);
    }
    id_own_start_up_done(false);
}

TEST(IdManager, MakeIdAndObjectNumbersExpandBack)
{
    id_manager_class ids;
    const int32_t number = ids.make_object_number(11, 22, 33, 0x12345);
    EXPECT_EQ(number, 0 << 16 | 0x2345);
    const int32_t id = ids.make_id(44, 55, 66, 7, 255);
    EXPECT_EQ(id, 1 << 16 | id_manager_class::marked_bit | 7);
    EXPECT_EQ(ids.get_session_index(11, 22, 33), 0);
    EXPECT_EQ(ids.session_count(), 2);

    int32_t w[4];
    ids.expand_node_number(id, &w[0], &w[1], &w[2], &w[3]);
    EXPECT_EQ((std::array<int32_t, 4>{w[0], w[1], w[2], w[3]}), (std::array<int32_t, 4>{44, 55, 66, 7}));
    EXPECT_TRUE(ids.number_matches(id, w));
    w[3] = 8;
    EXPECT_FALSE(ids.number_matches(id, w));

    int32_t words[4] = {};
    EXPECT_TRUE(ids.id_matches_session(number, words));
    EXPECT_EQ(words[0], 11);
    EXPECT_EQ(words[3], 0x2345);
    EXPECT_FALSE(ids.id_matches_session(5 << 16 | 1));
}

TEST(IdManager, UnknownSessionsPrintTheirErrorAndGiveZeros)
{
    id_manager_class ids;
    ids.make_object_number(1, 2, 3, 4);
    struct Case {
        bool node;
        int32_t number;
        const char* message;
        int32_t counter;
    };
    const Case cases[] = {
        {false, 9 << 16 | 5, "ERROR: id_manager_class::expand_object_number - zor_number 589829 not exists.\n", 5},
        {true, 9 << 16 | 5, "ERROR: id_manager_class::expand_node_number - node_number 589829 not exists.\n", 0},
    };
    for (const Case& c : cases) {
        int32_t a = -1, b = -1, cc = -1, n = -1;
        Mes_print_capture captured;
        if (c.node)
            ids.expand_node_number(c.number, &a, &b, &cc, &n);
        else
            ids.expand_object_number(c.number, &a, &b, &cc, &n);
        EXPECT_EQ(captured.take(), c.message);
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, 0);
        EXPECT_EQ(cc, 0);
        EXPECT_EQ(n, c.counter);
    }
}

TEST(IdManager, ApplicationIdsAreFixedAndMarked)
{
    struct Numbered_by_address : Zor_application_interface {
        int32_t number(const Zor_application* app) override
        {
            return static_cast<int32_t>(reinterpret_cast<std::intptr_t>(app));
        }
    } numbered;
    zor_install_application_interface(&numbered, "test");
    auto* app = reinterpret_cast<const Zor_application*>(std::intptr_t{2522});

    id_manager_class one, two;
    two.new_id(); // a different table layout
    const int32_t in_one = one.make_id_for_object(app, 3);
    const int32_t in_two = two.make_id_for_object(app, 3);
    int32_t a1, b1, c1, n1, a2, b2, c2, n2;
    one.expand_object_number(in_one, &a1, &b1, &c1, &n1);
    two.expand_object_number(in_two, &a2, &b2, &c2, &n2);
    EXPECT_EQ((std::array<int32_t, 4>{a1, b1, c1, n1}), (std::array<int32_t, 4>{a2, b2, c2, n2}));
    EXPECT_EQ(n1, 3);
    EXPECT_EQ(one.make_id_for_object(app, 3), in_one);
    EXPECT_EQ(one.make_id_for_object(app, 12) >> 16, in_one >> 16);
    EXPECT_TRUE(one.is_marked_session(in_one));
    zor_install_application_interface(nullptr, nullptr);
}

// An application's numbers follow its session when reading files forgot
// the sessions and others took their indexes.
TEST(IdManager, ApplicationNumbersFollowTheirSessionAfterSessionsAreForgotten)
{
    id_manager_class ids;
    ids.get_session_index(1, 2, 3);
    ids.get_session_index(4, 5, 6);
    const int32_t before = ids.make_id_for_application_number(17, 5);
    ASSERT_EQ(before >> 16, 2);
    ids.forget_sessions_from(0);
    ASSERT_EQ(ids.session_count(), 0);
    for (int32_t k = 0; k < 3; ++k)
        ids.get_session_index(10 + k, 0, 0);
    const int32_t after = ids.make_id_for_application_number(17, 5);
    EXPECT_EQ(after >> 16, 3);
    int32_t a = 0, b = 0, c = 0, n = 0;
    ids.expand_object_number(after, &a, &b, &c, &n);
    int32_t a0 = 0, b0 = 0, c0 = 0, n0 = 0;
    id_manager_class fresh;
    fresh.expand_object_number(fresh.make_id_for_application_number(17, 5), &a0, &b0, &c0, &n0);
    EXPECT_EQ((std::array<int32_t, 4>{a, b, c, n}), (std::array<int32_t, 4>{a0, b0, c0, n0}));
    // Asked again, the same session and number.
    EXPECT_EQ(ids.make_id_for_application_number(17, 9), (after & ~0xffff) | 9);
    EXPECT_EQ(ids.session_count(), 4);
}

TEST(IdManager, FullSessionTableIsReportedNotFatal)
{
    id_manager_class ids;
    for (int i = 0; i < id_manager_class::max_sessions; ++i)
        ASSERT_EQ(ids.get_session_index(i, 1, 1), i);
    Mes_print_capture captured;
    EXPECT_EQ(ids.get_session_index(-1, -1, -1), -1);
    EXPECT_EQ(ids.make_object_number(-1, -1, -1, 1), 0);
    // No session of this run fits: no number rather than one of another session's.
    EXPECT_EQ(ids.new_id(), 0);
    EXPECT_EQ(ids.new_marked_id(), 0);
    int32_t a = -1, b = -1, c = -1;
    ids.current_session_words(&a, &b, &c);
    const std::string out = captured.take();
    EXPECT_NE(out.find("id_man : too many session used"), std::string::npos);
    EXPECT_EQ((std::array<int32_t, 3>{a, b, c}), (std::array<int32_t, 3>{0, 0, 0}));
}

TEST(IdManager, ExhaustedNumberingIsReportedOnceAndNeverRepeats)
{
    id_manager_class ids;
    std::set<int32_t> seen;
    seen.insert(ids.new_id()); // this run's session takes index 0
    for (int i = 1; i < id_manager_class::max_sessions; ++i)
        ASSERT_EQ(ids.get_session_index(i, 2, 2), i);
    for (int i = 1; i < 0xffff; ++i)
        ASSERT_TRUE(seen.insert(ids.new_id()).second) << i;
    Mes_print_capture captured;
    const int32_t after_wrap[] = {ids.new_id(), ids.new_id(), ids.new_marked_id()};
    EXPECT_EQ(ids.make_object_number(7, 7, 7, 1), 0); // the table is still full for everyone
    const std::string out = captured.take();
    for (int32_t number : after_wrap)
        EXPECT_EQ(number, 0);
    EXPECT_EQ(out,
              "id_man : too many session used\n unrecognised signal received \n" // the wrap
              "id_man : too many session used\n unrecognised signal received \n"); // make_object_number
}

TEST(IdManager, MarkedNumbersStayInTheirElevenBitSessions)
{
    // A marked number of session 2048 + k would read as one of session k.
    id_manager_class ids;
    for (int i = 0; i < 2048; ++i)
        ASSERT_EQ(ids.get_session_index(i, 3, 3), i);
    const int32_t foreign = ids.make_id(0, 3, 3, 1); // session 0's marked number 1
    Mes_print_capture captured;
    const int32_t marked = ids.new_marked_id(); // this run's session is 2048
    const int32_t again = ids.new_marked_id();
    const std::string out = captured.take();
    EXPECT_NE(marked, foreign);
    EXPECT_EQ(marked, 0);
    EXPECT_EQ(again, 0);
    EXPECT_EQ(out, "id_man : too many session used\n unrecognised signal received \n");
    EXPECT_EQ(ids.new_id() >> 16, 2048); // plain numbers still come
}

TEST(IdManager, FileSessionNumbersAreGivenOnceEach)
{
    id_manager_class ids;
    const int32_t x = ids.make_object_number(1, 1, 1, 10); // session 0
    const int32_t y = ids.make_object_number(2, 2, 2, 20); // session 1
    ids.reset_file_session_numbers();
    EXPECT_EQ(ids.get_file_session_number(1), -1);
    int32_t a, b, c;
    EXPECT_EQ(ids.get_file_session(y, &a, &b, &c), 1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(ids.get_file_session(y, &a, &b, &c), 0); // already announced
    EXPECT_EQ(ids.get_file_session(x, &a, &b, &c), 2);
    EXPECT_EQ(ids.to_file_number(y), 1 << 16 | 20);
    EXPECT_EQ(ids.to_file_number(x), 2 << 16 | 10);
    EXPECT_EQ(ids.get_file_session_counter(), 2);
    ids.reset_file_session_numbers();
    EXPECT_EQ(ids.get_file_session_number(0), -1);
    EXPECT_EQ(ids.get_file_session_counter(), 0);
}

// Sessions that reading files added are forgotten, so that a session read
// again gets the index it had, but the run's own session stays with the
// numbers it gave.
TEST(IdManager, ForgottenSessionsFreeTheirIndexesButTheRunsOwnSessionStays)
{
    id_manager_class ids;
    const int first = ids.get_session_index(1, 2, 3);
    ids.get_session_index(4, 5, 6);
    const int32_t own = ids.new_id();
    ids.get_session_index(7, 8, 9);
    ASSERT_EQ(ids.session_count(), 4);
    ids.forget_sessions_from(1);
    // The run's session is the third: it and those before it stay.
    EXPECT_EQ(ids.session_count(), 3);
    EXPECT_EQ(ids.get_session_index(1, 2, 3), first);
    EXPECT_EQ(ids.get_session_index(7, 8, 9), 3);
    EXPECT_TRUE(ids.id_matches_session(own));
    EXPECT_EQ(ids.new_id(), own + 1);

    id_manager_class reader;
    reader.get_session_index(1, 2, 3);
    reader.get_session_index(4, 5, 6);
    reader.forget_sessions_from(1);
    EXPECT_EQ(reader.session_count(), 1);
    EXPECT_EQ(reader.get_session_index(4, 5, 6), 1);
    reader.forget_sessions_from(5);
    EXPECT_EQ(reader.session_count(), 2);
}

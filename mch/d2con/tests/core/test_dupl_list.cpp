// The scaffold's duplication list: the hashed and the sequential search
// answer alike, the tables are sized from the request, and the debug
// switch takes plain numbers only.

#include "point_fixture.h"

#include "d2con_core/s_create.h"
#include "d2con_core/s_dupl_list.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_shortcuts.h"
#include "d2con_core/s_world_origin.h"

#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <new>
#include <vector>

namespace {

// Everything a list answers about a small fixture: P made by an action and
// manipulated by two others (standing in: the creating actions of A and
// B), Q without creating action between P's entries, R last.
struct answers {
    // The -1 is no mode a list reports (hash is 1, list is 0), so a value that was never filled in
    // shows up in the checks.
    int search_mode = -1;
    std::vector<int> found;
    std::vector<int> simple_flags;
    std::vector<int> deleted_flags;
    std::vector<Zor_object*> distinct;

    // Leaves search_mode out on purpose: a hashed and a sequential run differ there by design and
    // must still compare equal in everything they answered.
    bool operator==(const answers& o) const
    {
        return found == o.found && simple_flags == o.simple_flags && deleted_flags == o.deleted_flags &&
               distinct == o.distinct;
    }
};

// Sets or clears the environment variable before the list is constructed, then files five entries,
// asks, marks and walks. A null mode stands for the variable being absent.
answers ask_list(const char* mode)
{
    if (mode != nullptr)
        setenv("d2con_search_mode", mode, 1);
    else
        unsetenv("d2con_search_mode");
    // Static, so the objects are made on the first call and shared by the later ones. The distinct
    // vectors hold pointers and could not compare equal if each call made its own objects.
    static Zor_object* p = d2con_create_point_relative(obj_origin(), 1, 2, false);
    static Zor_object* a = d2con_create_point_relative(obj_origin(), 3, 4, false);
    static Zor_object* b = d2con_create_point_relative(obj_origin(), 5, 6, false);
    static Zor_object* q = d2con_get_first_world();
    static Zor_object* r = d2con_create_point_relative(obj_origin(), 7, 8, false);
    static Zor_object* outside = d2con_create_point_relative(obj_origin(), 9, 9, false);
    Zor_action* creator = p->get_is_created_by();
    Zor_action* m1 = a->get_is_created_by();
    Zor_action* m2 = b->get_is_created_by();

    dupl_list_old_new list(10);
    answers out;
    out.search_mode = list.get_search_mode();
    // The arguments are object, role, index and action. P gets the indexes 0, 1 and 2, with Q's
    // entry between the last two, so its entries are not all adjacent.
    list.cre_elt(p, 1, 0, creator);
    list.cre_elt(p, 3, 1, m1);
    list.cre_elt(q, 1, 0, nullptr);
    list.cre_elt(p, 3, 2, m2);
    list.cre_elt(r, 1, 0, r->get_is_created_by());

    // A braced list is evaluated left to right, so the searches run before the two storing calls
    // change any entry. A is not found as an object although its creating action m1 is filed under
    // P. The last call fails because Q has an entry with index 0 only.
    out.found = {list.is_obj_sel_in_list(p),         list.is_obj_sel_in_list(a),
                 list.is_obj_and_act_in_list(p, m1), list.is_obj_and_act_in_list(p, m2),
                 list.is_obj_and_act_in_list(q, m1), list.is_act_in_list(m2),
                 list.is_act_in_list(outside->get_is_created_by()),
                 list.store_simple_act_exists(p, 2, 1), list.store_simple_act_exists(q, 1, 1)};
    // Takes no index, so it reaches P's entries at positions 0, 1 and 3 of the list.
    list.set_deleted(p, 1);
    // Walks the entries in the order they were filed; the expected flag vectors rely on that
    // order.
    for (const dupl_list_elt* e = list.first(); e != nullptr; e = e->next) {
        out.simple_flags.push_back(e->simple_act_exists);
        out.deleted_flags.push_back(e->deleted);
    }
    for (Zor_object* o = list.first_obj_sel(); o != nullptr; o = list.next_other_obj_sel(o))
        out.distinct.push_back(o);
    return out;
}

}  // namespace

TEST(D2conDuplList, HashAndListSearchModesGiveTheSameAnswers)
{
    const answers hashed = ask_list("hash");
    const answers listed = ask_list("list");
    const answers other = ask_list("anything");
    const answers unset = ask_list(nullptr);
    // Only the text "list" selects the sequential search; an unknown text and an unset variable
    // both end up with hashing.
    EXPECT_EQ(hashed.search_mode, 1);
    EXPECT_EQ(listed.search_mode, 0);
    EXPECT_EQ(other.search_mode, 1);
    EXPECT_EQ(unset.search_mode, 1);

    EXPECT_EQ(hashed.found, (std::vector<int>{1, 0, 1, 1, 0, 1, 0, 1, 0}));
    // Only the entry with index 2 is marked simple; every entry of P deleted.
    EXPECT_EQ(hashed.simple_flags, (std::vector<int>{0, 0, 0, 1, 0}));
    EXPECT_EQ(hashed.deleted_flags, (std::vector<int>{1, 1, 0, 1, 0}));
    // Five entries but three objects: P's three entries count once, next to Q and R.
    ASSERT_EQ(hashed.distinct.size(), 3u);
    EXPECT_TRUE(hashed == listed);
    EXPECT_TRUE(hashed == other);
}

// The walk has to remember more than its predecessor: for p, q, p, r, skipping only adjacent
// repeats would return p a second time. Objects come in the order of their first entry.
TEST(D2conDuplList, AnObjectBetweenTwoEntriesOfAnotherComesOnce)
{
    Zor_object* p = d2con_create_point_relative(obj_origin(), 1, 1, false);
    Zor_object* q = d2con_create_point_relative(obj_origin(), 2, 2, false);
    Zor_object* r = d2con_create_point_relative(obj_origin(), 3, 3, false);
    dupl_list_old_new list(20);
    for (Zor_object* o : {p, q, p, r})
        list.cre_elt(o, 0, 0, nullptr);
    std::vector<Zor_object*> seen;
    for (Zor_object* o = list.first_obj_sel(); o != nullptr; o = list.next_other_obj_sel(o))
        seen.push_back(o);
    EXPECT_EQ(seen, (std::vector<Zor_object*>{p, q, r}));
}

TEST(D2conDuplList, TheTablesAreSizedFromTheRequest)
{
    unsetenv("d2con_search_mode");
    struct Case {
        int size;
        int modulus;
        int buckets;
    };
    // The modulus is the requested size itself, while the buckets never drop below 50 here: 20
    // gives 20 and 50, 80 gives 80 and 80. A request of 0 leaves a modulus of 0, which cannot
    // serve as a divisor, hence the filing and finding checks on an empty list below.
    for (const Case& c : {Case{20, 20, 50}, Case{80, 80, 80}, Case{0, 0, 50}}) {
        dupl_list_old_new list(c.size);
        EXPECT_EQ(list.obj_sel_table().get_hash_size(), c.modulus) << c.size;
        EXPECT_EQ(list.obj_sel_table().get_allocated(), c.buckets) << c.size;
    }
    // A list for an empty selection still files and finds its entries.
    Zor_object* p = d2con_create_point_relative(obj_origin(), 1, 1, false);
    dupl_list_old_new empty(0);
    EXPECT_FALSE(empty.is_obj_sel_in_list(p));
    empty.cre_elt(p, 1, 0, p->get_is_created_by());
    EXPECT_TRUE(empty.is_obj_sel_in_list(p));
    EXPECT_TRUE(empty.is_act_in_list(p->get_is_created_by()));
}

// A request too large for the memory there is leaves the tables as they
// were, and the list files and finds its entries as before. Run in a child
// whose address space is held to what it uses plus 256 MB, without the
// runtime's handler, which ends the program when memory runs out.
TEST(D2conDuplList, TablesThatCannotGrowKeepTheirSize)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own reservations exceed any address-space limit";
#else
    unsetenv("d2con_search_mode");
    // Made before the fork, so the child inherits the point and need not build it under the memory
    // limit.
    Zor_object* p = d2con_create_point_relative(obj_origin(), 1, 1, false);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        long pages = 0;
        // The first field of statm is the total program size in pages, the same quantity RLIMIT_AS
        // limits once multiplied by the page size.
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
        const rlimit limit{used + (256U << 20), used + (256U << 20)};
        // Status 2 tells a failed setup from a failed check, which gives 1. _exit skips the exit
        // handlers and stream flushing the child inherited from the test program.
        if (pages <= 0 || setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(2);
        std::set_new_handler(nullptr);
        // 400,000,000 buckets of 8 bytes each go far beyond the 256 MB of headroom, so the
        // allocation has to fail.
        dupl_list_old_new list(400'000'000);  // 3.2 GB of buckets
        const bool kept = list.obj_sel_table().get_hash_size() == dupl_list_hashtab::initial_size &&
                          list.obj_sel_table().get_allocated() == dupl_list_hashtab::initial_size &&
                          list.get_search_mode() == 1;
        list.cre_elt(p, 1, 0, p->get_is_created_by());
        _exit(kept && list.is_obj_sel_in_list(p) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status means something only after a normal exit; a child killed by a signal stops
    // the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

TEST(D2conDuplList, TheDebugSwitchTakesPlainNumbersOnly)
{
    struct Case {
        const char* text;
        int level;
    };
    // The whole text must be a number that fits an int. "3x" gives 0 rather than 3, and
    // 99999999999 gives 0 rather than a clamped value, while a minus sign is accepted.
    for (const Case& c : {Case{"3", 3}, Case{"12", 12}, Case{"-1", -1}, Case{"", 0}, Case{nullptr, 0},
                          Case{"abc", 0}, Case{"3x", 0}, Case{"99999999999", 0}})
        EXPECT_EQ(dupl_parse_debug_level(c.text), c.level) << (c.text != nullptr ? c.text : "(unset)");
}

TEST(D2conDuplList, TheDebugLevelIsReadOnceAndAnnounced)
{
    // Each test runs in its own process: this is the first reading.
    setenv("d2con_scaffold", "3", 1);
    // The capture has to exist before the first call, because that call prints the announcement.
    Mes_print_capture capture;
    EXPECT_EQ(dupl_debug_level(), 3);
    setenv("d2con_scaffold", "7", 1);
    // Still 3 although the variable now says 7: the first reading is kept, and the exact text
    // below shows that the second call announces nothing.
    EXPECT_EQ(dupl_debug_level(), 3);
    EXPECT_EQ(capture.text(), "dupl_scaffold(d2con_scaffold) = 3\n");
}

TEST(D2conDuplList, AtLevelZeroNothingIsPrintedAndTheAccessCountStillResets)
{
    unsetenv("d2con_scaffold");
    Mes_print_capture capture;
    dupl_list_old_new list(4);
    list.print_statistics();
    list.print_list();
    // Any nonzero start value will do; the report must clear the shared counter even when the
    // level keeps it silent.
    dupl_access_count = 7;
    dupl_report_accesses("test", "accesses: ");
    EXPECT_EQ(dupl_access_count, 0);
    EXPECT_EQ(capture.text(), "");
}

TEST(D2conDuplList, StatisticsCountTheDeletedEntries)
{
    setenv("d2con_scaffold", "1", 1);
    Zor_object* p = d2con_create_point_relative(obj_origin(), 1, 1, false);
    Zor_object* q = d2con_create_point_relative(obj_origin(), 2, 1, false);
    Mes_print_capture capture;
    {
        dupl_list_old_new list(4);
        list.print_statistics();
        list.cre_elt(p, 1, 0, p->get_is_created_by());
        list.cre_elt(q, 1, 0, q->get_is_created_by());
        // Marking deletes nothing from the list: the second statistics still count 2 elements, 1
        // of them deleted.
        list.set_deleted(q, 1);
        list.print_statistics();
    }
    const std::string& text = capture.text();
    EXPECT_NE(text.find(" number of elements        : 0\n number of deleted elements: 0\n"), std::string::npos);
    EXPECT_NE(text.find(" number of elements        : 2\n number of deleted elements: 1\n"), std::string::npos);
    EXPECT_NE(text.find(" destructor dupl_list_old_new - end\n"), std::string::npos);
}

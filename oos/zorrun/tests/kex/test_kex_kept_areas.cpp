// Areas kept after their run for what holds them (as a modeless form holds
// the program whose handlers it calls): the program answers after its run
// until the last hold goes, a hold released by a call of the program
// itself leaves the area until that call ended, and a hold of an area its
// owner destroyed does nothing.

#include "kex/kex.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the program left behind: its procedure and a hold on its area.
struct Left_behind {
    Kex_symbol_rec procedure;
    Kex_program_area* area = nullptr;
    std::unique_ptr<Kex_area_hold> hold;
};
Left_behind left;

void hold_me(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec*)
{
    if (argc >= 1)
        left.procedure = *args[0].deref();
    left.area = kex_get_active_program_area();
    left.hold = std::make_unique<Kex_area_hold>(left.area);
}

void let_go(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*)
{
    left.hold.reset();
}

const kex_func_rec hold_functions[] = {{"hold_me", hold_me}, {"let_go", let_go}, {nullptr, nullptr}};
Kex_function_table hold_table("test hold functions", hold_functions);

class KexKeptAreas : public ::testing::Test {
protected:
    void TearDown() override
    {
        left.hold.reset();
        left.procedure = Kex_symbol_rec();
        left.area = nullptr;
        kex_free_released_areas();
        EXPECT_EQ(kex_kept_area_count(), 0);
    }
    static int call_left(int* answer)
    {
        Kex_symbol_rec result;
        const int status = left.area->call(&left.procedure, &result, nullptr);
        *answer = result.get_integer_value();
        return status;
    }
};

TEST_F(KexKeptAreas, AHeldProgramAnswersAfterItsRunUntilTheHoldGoes)
{
    ASSERT_EQ(kex_run_program_text("count = 0\n"
                                   "function go() count = count + 1 return (count) end\n"
                                   "hold_me(go)\n"),
              0);
    ASSERT_EQ(kex_kept_area_count(), 1);
    ASSERT_TRUE(kex_procedure_program_alive(&left.procedure));
    // Its globals live on between the calls.
    for (int n = 1; n <= 2; ++n) {
        int answer = 0;
        EXPECT_EQ(call_left(&answer), 0);
        EXPECT_EQ(answer, n);
    }
    left.hold.reset();
    EXPECT_EQ(kex_kept_area_count(), 0);
    EXPECT_FALSE(kex_procedure_program_alive(&left.procedure));
}

TEST_F(KexKeptAreas, AProgramThatHoldsNothingGoesWithItsRun)
{
    ASSERT_EQ(kex_run_program_text("function go() return (1) end\nkept = go\n"), 0);
    EXPECT_EQ(kex_kept_area_count(), 0);
    // Held and let go within the run: nothing is kept either.
    ASSERT_EQ(kex_run_program_text("function go() return (1) end\nhold_me(go)\nlet_go()\n"), 0);
    EXPECT_EQ(kex_kept_area_count(), 0);
    EXPECT_FALSE(kex_procedure_program_alive(&left.procedure));
}

TEST_F(KexKeptAreas, AHoldReleasedByTheProgramsOwnCallKeepsTheAreaUntilTheCallEnded)
{
    ASSERT_EQ(kex_run_program_text("count = 5\n"
                                   "function close() let_go() count = count + 1 return (count) end\n"
                                   "hold_me(close)\n"),
              0);
    ASSERT_EQ(kex_kept_area_count(), 1);
    int answer = 0;
    EXPECT_EQ(call_left(&answer), 0);
    EXPECT_EQ(answer, 6) << "the call ran to its end in the area";
    EXPECT_EQ(kex_kept_area_count(), 1) << "released while the call ran in it";
    kex_free_released_areas();
    EXPECT_EQ(kex_kept_area_count(), 0);
}

TEST_F(KexKeptAreas, AHoldOfAnAreaItsOwnerDestroyedDoesNothing)
{
    {
        Kex_program_area area;
        ASSERT_EQ(area.load_text("function go() return (1) end\nhold_me(go)\n"), 0);
        ASSERT_EQ(area.execute(), 0);
        ASSERT_NE(left.hold, nullptr);
    }
    EXPECT_FALSE(kex_procedure_program_alive(&left.procedure));
    left.hold.reset();
    EXPECT_EQ(kex_kept_area_count(), 0);
}

} // namespace

// Model texts evaluated as restricted KEX expressions.

#include "d23bs_core/s_evaluate.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <fstream>

using Kind = D23bs_evaluated::Kind;

TEST(Evaluate, NumbersTextsAndTheDecimalComma)
{
    auto whole = d23bs_evaluate_text("30", false);
    EXPECT_EQ(whole.kind, Kind::number);
    EXPECT_TRUE(whole.integer);
    EXPECT_EQ(whole.number, 30.0);
    // The product is exactly 3.0 yet counts as real, so the integer flag follows the kind of
    // number the expression yields, not whether its value happens to be whole.
    auto real = d23bs_evaluate_text("sqrt(4.0) * 1.5", false);
    EXPECT_EQ(real.kind, Kind::number);
    EXPECT_FALSE(real.integer);
    EXPECT_EQ(real.number, 3.0);
    // The second argument lets a comma stand for the decimal point: with it "2,5" reads as 2.5.
    // The same text without it, below, is only required not to come out as that number.
    auto comma = d23bs_evaluate_text("2,5", true);
    EXPECT_EQ(comma.kind, Kind::number);
    EXPECT_EQ(comma.number, 2.5);
    auto text = d23bs_evaluate_text("\"ab\" + \"c\"", false);
    EXPECT_EQ(text.kind, Kind::text);
    EXPECT_EQ(text.text, "abc");
    auto plain = d23bs_evaluate_text("2,5", false);
    EXPECT_FALSE(plain.kind == Kind::number && plain.number == 2.5);
    EXPECT_EQ(d23bs_evaluate_text(nullptr, false).kind, Kind::failed);
}

TEST(Evaluate, CallsThatReachOutsideAreRefused)
{
    const char* refused[] = {"system(\"touch evaluated_was_here\")", "file_read(\"/etc/passwd\")",
                             "kex(\"other.kex\")", "exec(\"touch\", \"evaluated_was_here\")"};
    for (const char* text : refused) {
        // A new capture for each text keeps the message of one refusal from satisfying the check
        // of the next.
        Mes_print_capture captured;
        EXPECT_EQ(d23bs_evaluate_text(text, false).kind, Kind::failed) << text;
        EXPECT_NE(captured.take().find("a text of the model may not call this"), std::string::npos) << text;
    }
    EXPECT_FALSE(std::ifstream("evaluated_was_here").good());
}

TEST(Evaluate, ATextThatIsNoExpressionFailsWithoutAMessage)
{
    // One capture spans both calls, so the single check at the end covers the empty text and the
    // incomplete sum.
    Mes_print_capture captured;
    EXPECT_EQ(d23bs_evaluate_text("", true).kind, Kind::failed);
    EXPECT_EQ(d23bs_evaluate_text("1 +", false).kind, Kind::failed);
    EXPECT_EQ(captured.take(), "");
}

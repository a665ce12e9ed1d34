/*
 * Pins down the string class: null and empty texts, copies that share a buffer until one changes,
 * appending, cutting, searching and copying out. The cases to keep in mind when changing it are
 * those where the source text lies inside the string's own buffer, and those where an index or
 * length is out of range.
 */
#include "runtime/zor_dynstring.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ZorDynstring, EmptyAndNullReadAsEmptyText)
{
    Zor_dynstring a;
    Zor_dynstring b(static_cast<const char*>(nullptr));
    Zor_dynstring c("");
    EXPECT_STREQ(a.content(), "");
    EXPECT_NE(a.content_dangerous(), nullptr);
    EXPECT_TRUE(a.is_empty());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_TRUE(a == static_cast<const char*>(nullptr));
    EXPECT_TRUE(a == "");
    EXPECT_FALSE(a != "");
    EXPECT_EQ(a[0], '\0');
}

TEST(ZorDynstring, CopiesShareUntilOneChanges)
{
    Zor_dynstring a("abc");
    Zor_dynstring b(a);
    EXPECT_TRUE(a.shares_with(b));
    // This compares addresses, not texts: both strings hand out the same buffer.
    EXPECT_EQ(a.content(), b.content());
    b += "d";
    EXPECT_FALSE(a.shares_with(b));
    EXPECT_EQ(a, "abc");
    EXPECT_EQ(b, "abcd");
    Zor_dynstring c = b;
    c.trunc(1);
    EXPECT_EQ(b, "abcd");
    EXPECT_EQ(c, "a");
}

TEST(ZorDynstring, AppendConcatenateAndSelfAppend)
{
    Zor_dynstring s;
    // The letters repeat every 26 characters, so index 25 is z. Index 1000, one past the text, and
    // index -1 read as a zero character.
    for (int i = 0; i < 1000; ++i)
        s.strchrcat(static_cast<char>('a' + i % 26));
    EXPECT_EQ(s.strlen(), 1000);
    EXPECT_EQ(s[25], 'z');
    EXPECT_EQ(s[1000], '\0');
    EXPECT_EQ(s[-1], '\0');

    Zor_dynstring t("xy");
    // Growing the buffer must not lose the source, since it is the same buffer.
    t += t;
    EXPECT_EQ(t, "xyxy");
    t += t.content() + 2; // text from inside the buffer
    EXPECT_EQ(t, "xyxyxy");
    t = t.content() + 4; // assignment from inside the buffer
    EXPECT_EQ(t, "xy");

    EXPECT_EQ(Zor_dynstring("a") + "b" + 'c' + Zor_dynstring("d"), "abcd");
    EXPECT_EQ("pre" + Zor_dynstring("fix"), "prefix");
}

TEST(ZorDynstring, TruncSearchAndParts)
{
    Zor_dynstring s("a/b/c");
    EXPECT_EQ(s.strchr('/'), 1);
    EXPECT_EQ(s.strrchr('/'), 3);
    EXPECT_EQ(s.strchr('x'), -1);
    // A negative length or one beyond the end leaves the text as it is.
    s.trunc(-1);
    s.trunc(99);
    EXPECT_EQ(s, "a/b/c");
    s.trunc(3);
    EXPECT_EQ(s, "a/b");

    Zor_dynstring p;
    p.assign("0123456789", 2, 3);
    EXPECT_EQ(p, "234");
    // Only two characters remain from offset 8, so the count of 50 is cut to 2.
    p.assign("0123456789", 8, 50);
    EXPECT_EQ(p, "89");
    p.strncpy("hello", 2);
    EXPECT_EQ(p, "he");
    p.strncpy("hello", 20);
    EXPECT_EQ(p, "hello");
}

TEST(ZorDynstring, CopyIntoCallerBuffers)
{
    Zor_dynstring s("hello");
    char buf[8];
    EXPECT_TRUE(s.copy_to(buf, sizeof buf));
    EXPECT_STREQ(buf, "hello");
    // Of 8 bytes, hello takes 5 and the terminator 1, which leaves room for "he".
    EXPECT_FALSE(s.append_to(buf, sizeof buf)); // cut, still terminated
    EXPECT_STREQ(buf, "hellohe");
    char small[3];
    EXPECT_FALSE(s.copy_to(small, sizeof small));
    EXPECT_STREQ(small, "he");
}

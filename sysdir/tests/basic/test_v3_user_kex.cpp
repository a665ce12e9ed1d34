// User attributes evaluated by the V3 interpreter: a text from a model runs
// in the restricted mode, so one that would write a file is refused.

#include "v3_user_support.h"

#include "v3_fixture.h"

#include "v3_basic/v3_user_attrib.h"

#include "v3_kex/v3_kex.h"
#include "v3_kex/v3_kex_attributes.h"

#include "v3_model/v3_model_file.h"
#include "v3_model/v3_open.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class V3_user_kex : public V3_basic_started {
protected:
    void SetUp() override
    {
        V3_basic_started::SetUp();
        v3_kex_install_attribute_evaluator();
    }
};

TEST_F(V3_user_kex, AnAttributeFromAModelCannotWriteAFile)
{
    std::ofstream(path("source.kex")) << "a = 1\n";
    const std::string writes = "encrypt(\"" + path("source.kex") + "\", \"" + path("written.kex") + "\", \"c\", \"k\")";
    Mes_print_capture capture;
    std::string name = path("model");
    v3_open_model(name);
    v3_element* t = v3_fixture_basic_table(v3_top_layer, "a.tab", "a", 8);
    // The text as a model file holds it.
    v3_attribute* a = v3_new_attribute("evil");
    a->value = v3_copy_text(writes.c_str());
    t->attributes = a;
    ASSERT_TRUE(fil_write_all(v3_top_layer, name.c_str()));
    stop();
    ASSERT_TRUE(start());
    ASSERT_EQ(v3_open_model(name), 0);
    v3_element* read = nullptr;
    v3_traverse(v3_top_layer, nullptr, v3_special().table, 2, 0, true, [&](v3_element* e) { read = e; });
    ASSERT_NE(read, nullptr);
    v3_attribute* evil = nullptr;
    ASSERT_TRUE(attrib_find(read, "evil", &evil));
    EXPECT_STREQ(evil->value, writes.c_str());

    bool done = true;
    EXPECT_FALSE(attrib_get_boolean(evil, &done));
    EXPECT_EQ(attrib_kind(evil), 0);
    EXPECT_FALSE(std::filesystem::exists(path("written.kex")));
    EXPECT_NE(capture.text().find("function not allowed in a restricted evaluation"), std::string::npos)
        << capture.text();
    // Literals, operators and their values are evaluated.
    ASSERT_TRUE(attrib_add(read, "sum", "1 + 2 * 3"));
    v3_attribute* sum = nullptr;
    ASSERT_TRUE(attrib_find(read, "sum", &sum));
    int32_t value = 0;
    EXPECT_TRUE(attrib_get_integer(sum, &value));
    EXPECT_EQ(value, 7);
    attrib_set_string_text(sum, "a \"quoted\" \\ text");
    std::string text;
    EXPECT_TRUE(attrib_get_string(sum, &text));
    EXPECT_EQ(text, "a \"quoted\" \\ text");

    // The same text outside the restricted mode does write: the rule is
    // what refused it above.
    v3_kex_symbol result;
    v3_chunk_pool pool;
    v3_chunk_pool_init(&pool, 160, "test pool");
    v3_kex_evaluate_text(writes.c_str(), &result, &pool, false);
    v3_chunk_pool_release(&pool);
    EXPECT_TRUE(std::filesystem::exists(path("written.kex")));
}

} // namespace

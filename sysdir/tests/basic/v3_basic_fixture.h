#pragma once

// The basic application started from the installation data that its tool
// writes into a scratch folder, with a few element makers.

#include "v3_fixture.h"

#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_table.h"
#include "v3_basic/v3_user.h"

#include "v3_model/v3_open.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_language.h"
#include "v3_base/v3_names.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace fs = std::filesystem;

// The basic application started in a scratch folder as a new process
// starts it; every test that needs the application takes this one.
class V3_basic_model : public testing::Test {
protected:
    void SetUp() override
    {
        Mes_print_capture quiet;
        const fs::path data = fs::path(ZOR_TEST_DATA) / ".." / ".." / "data";
        ASSERT_TRUE(v3_write_installation(root_.string(), (data / "languages" / "basic_2.1").string(),
                                          (data / "icons" / "basic_2.1.txt").string()));
        program_ = (root_ / "portex_exe").string();
        args_[0] = program_.c_str();
        ASSERT_TRUE(start());
    }
    void TearDown() override { stop(); }
    // Starts the tables as a new process would, and ends them.
    bool start()
    {
        v3_store_arguments(1, args_);
        v3_flags() = V3_startup_flags{};
        v3_flags().batch = true;
        v3_open_state() = V3_open_state{};
        return v3_start_basic_system();
    }
    void stop()
    {
        V3_journal& j = v3_journal();
        if (j.file)
            std::fclose(j.file);
        j = V3_journal{};
        v3_table_attribute_value = nullptr;
        v3_logical_dirs().plus.clear();
        v3_release_lock();
        language_reset();
        v3_reset_tables();
        v3_free_runtime_pools();
        v3_store_arguments(0, nullptr);
    }
    std::string path(const std::string& name) const { return (root_ / name).string(); }

    v3_element* layer(v3_element* parent, const char* name)
    {
        v3_element* e = nullptr;
        v3_new_element(&e, v3_special().layer, v3_special().layer_definition, false, name);
        v3_element_attach(parent, e, true, 0, false);
        return e;
    }
    v3_element* table(v3_element* on, const char* file, const char* name)
    {
        return v3_fixture_basic_table(on, file, name, 24);
    }
    // A user element of `model` made by the user unit with the given model
    // name, not attached. No such model file is there, so the unit leaves it
    // deleted; it is taken back as if its model had been read empty.
    v3_element* user_element(v3_element* model, const char* file)
    {
        v3_element* saved = v3_current_model;
        v3_current_model = model;
        v3_element* u = nullptr;
        v3_new_element_quiet(&u, v3_special().user, v3_special().user_definition, false, nullptr);
        {
            Mes_print_capture quiet;
            v3_user_init_element(u, 0, file, 0, nullptr, 0);
        }
        u->display &= static_cast<uint8_t>(~v3_display_deleted);
        v3_current_model = saved;
        return u;
    }
    v3_element* group(v3_element* on, std::initializer_list<v3_element*> members)
    {
        v3_element* e = nullptr;
        v3_new_element(&e, v3_special().group, v3_special().group_definition, false, nullptr);
        for (v3_element* m : members)
            v3_set_par_element_and_depend(e, 52, m);
        v3_element_attach(on, e, true, 0, false);
        return e;
    }

    V3_scratch scratch_;
    const fs::path& root_ = scratch_.path();
    std::string program_;
    const char* args_[1] = {};
};

#pragma once

// What the dialog engine's tests share: a dialog that records what it
// said, and the fixture application bound to a hook table whose points
// are within reach up to 5 units from the pointer.

#include "v3_fixture.h"

#include "v3_base/v3_dialog.h"
#include "v3_dialog/v3_dialog_hooks.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

class V3_recording_dialog : public V3_dialog {
public:
    int confirm(const std::string& text) override
    {
        said.push_back(text);
        if (answers.empty())
            return -1;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    // Messages are told from questions by their mark.
    int message(const std::string& text) override
    {
        said.push_back("message: " + text);
        return -1;
    }
    void ring_bell(int volume) override { bells.push_back(volume); }
    void finish_command(v3_element* element) override { finished.push_back(element); }
    std::vector<std::string> said;
    std::vector<v3_element*> finished;
    std::deque<int> answers; // the confirmations' answers, then -1
    std::vector<int> bells;
};

inline double v3_test_point_distance(v3_rule_node*, int x, int y, v3_element* e, double, uint8_t* found)
{
    const double d = std::hypot(v3_fixture_real(e, 12) - x, v3_fixture_real(e, 13) - y);
    *found = d < 5 ? 1 : 0;
    return d;
}

class V3_dialog_fixture : public testing::Test {
protected:
    // The hook table of application 0; the test adds its hooks first.
    virtual void add_hooks(V3_hook_table&) {}
    void SetUp() override
    {
        ASSERT_TRUE(v3_fixture_start(scratch_.path()));
        top_ = v3_fixture_top("model");
        dialog_reset_application_tables();
        std::strcpy(hooks_.name, "basic_2.1");
        hooks_.distance = v3_test_point_distance;
        add_hooks(hooks_);
        ASSERT_TRUE(dialog_register_application_table(&hooks_));
        ASSERT_TRUE(dialog_bind_application_table(0, "basic_2.1"));
        previous_ = v3_install_dialog(&dialog_, "test");
    }
    void TearDown() override
    {
        v3_install_dialog(previous_, "test");
        dialog_reset_application_tables();
        v3_reset_tables();
        v3_free_runtime_pools();
    }
    V3_scratch scratch_;
    v3_element* top_ = nullptr;
    V3_hook_table hooks_;
    V3_recording_dialog dialog_;
    V3_dialog* previous_ = nullptr;
};

// The test file in a temporary file; statements are recorded from
// record() on (the fixture's elements are made before).
class V3_journal_capture {
public:
    V3_journal_capture() { open(); }
    ~V3_journal_capture()
    {
        v3_journal() = V3_journal{};
        std::fclose(file_);
    }
    void open()
    {
        if (file_)
            std::fclose(file_);
        file_ = std::tmpfile();
        v3_journal().file = file_;
    }
    void record() { v3_journal().enabled = true; }
    std::string text()
    {
        std::fflush(file_);
        std::rewind(file_);
        std::string out;
        char buffer[512];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0)
            out.append(buffer, n);
        std::fseek(file_, 0, SEEK_END);
        return out;
    }

private:
    std::FILE* file_ = nullptr;
};

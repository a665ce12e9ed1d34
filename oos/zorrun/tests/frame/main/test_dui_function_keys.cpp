// Function keys handed to the settings: the key's case, the length limits.

#include <gtest/gtest.h>

#include "frame_main/dui_function_keys.h"

#include <string>
#include <vector>

namespace {

// Records every binding the function-key code hands to the settings as key|modifier|action, so the
// test can compare it with the success that dui_add_function_key returns. The recorder has to be
// installed before the first call, and the previous interface is put back at the end because the
// recorder is local to the test.
class Recorder : public Frame_function_keys_interface {
public:
    void add_hard_coded_fun_keys(const char* key, const char* modifier, const char* action, Widget) override
    {
        bound.push_back(std::string(key) + "|" + modifier + "|" + action);
    }
    std::vector<std::string> bound;
};

TEST(FunctionKeys, KeysAreBoundUpperCasedAndTooLongOnesAreRefused)
{
    Recorder recorder;
    Frame_function_keys_interface* before = frame_install_function_keys(&recorder, "test");
    struct Case {
        std::string modifier, key;
        bool added;
        const char* bound;
    };
    // Only the first letter is raised, so abcde arrives as Abcde. With the two-character f2, a
    // 246-character modifier passes and 247 is refused.
    const Case cases[] = {
        {"Ctrl", "f1", true, "F1|Ctrl|zoomall"},
        {"Shift", "F12", true, "F12|Shift|zoomall"},
        {"", "1", true, "1||zoomall"},
        {"Alt", "abcde", true, "Abcde|Alt|zoomall"},
        {"Alt", "abcdef", false, nullptr},
        {std::string(246, 'm'), "f2", true, nullptr},
        {std::string(247, 'm'), "f2", false, nullptr},
    };
    for (const Case& c : cases) {
        recorder.bound.clear();
        EXPECT_EQ(bool(dui_add_function_key(nullptr, c.modifier.c_str(), c.key.c_str(), "zoomall")), c.added)
            << c.key << " modifier length " << c.modifier.size();
        ASSERT_EQ(recorder.bound.size(), c.added ? 1u : 0u) << c.key;
        if (c.bound != nullptr) {
            EXPECT_EQ(recorder.bound[0], c.bound);
        }
    }
    frame_install_function_keys(before, "test");
}

} // namespace

#include "v3_user_support.h"

#include "v3_basic/v3_basic.h"

#include "v3_model/v3_open.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_language.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include "zor_test_paths.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {
// Stands for the interpreter's `common_type`: only its address is used.
const int element_type_tag = 0;
} // namespace

bool V3_literal_evaluator::evaluate(const char* text, bool restricted, v3_chunk_pool*, v3_kex_symbol* result)
{
    modes.push_back(restricted);
    *result = v3_kex_symbol{};
    std::string t = text;
    while (!t.empty() && t.front() == ' ')
        t.erase(0, 1);
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    if (t == "true" || t == "false") {
        result->kind = v3_kex_boolean;
        result->boolean = t == "true";
        return true;
    }
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') {
        string_.clear();
        for (std::size_t k = 1; k + 1 < t.size(); ++k) {
            if (t[k] == '\\' && k + 2 < t.size())
                ++k;
            else if (t[k] == '"')
                return false;
            string_ += t[k];
        }
        result->kind = v3_kex_string;
        result->text = string_.c_str();
        return true;
    }
    char* end = nullptr;
    const long integer = std::strtol(t.c_str(), &end, 10);
    if (!t.empty() && *end == '\0') {
        result->kind = v3_kex_integer;
        result->integer = static_cast<int32_t>(integer);
        return true;
    }
    const double real = std::strtod(t.c_str(), &end);
    if (!t.empty() && *end == '\0') {
        result->kind = v3_kex_real;
        result->real = real;
        return true;
    }
    v3_attribute named;
    named.value = t.data();
    if (v3_element* e = v3_attribute_path_element(&named)) {
        result->kind = v3_kex_object;
        result->object.type = v3_common_type;
        result->object.data = e;
        return true;
    }
    return false;
}

void V3_basic_started::SetUp()
{
    const char* tmp = std::getenv("TMPDIR");
    root_ = std::filesystem::path(tmp ? tmp : "/tmp") / ("v3user-" + std::to_string(getpid()));
    std::filesystem::create_directories(root_);
    Mes_print_capture quiet;
    ASSERT_TRUE(v3_write_installation(
        root_.string(), (std::filesystem::path(ZOR_TEST_DATA) / ".." / ".." / "data" / "languages" / "basic_2.1").string()));
    program_ = (root_ / "portex_exe").string();
    args_[0] = program_.c_str();
    ASSERT_TRUE(start());
    v3_common_type = reinterpret_cast<const v3_kex_object_type*>(&element_type_tag);
    v3_install_attribute_evaluator(&evaluator_, "test");
}

bool V3_basic_started::start()
{
    v3_store_arguments(1, args_);
    v3_flags() = V3_startup_flags{};
    v3_flags().batch = true;
    v3_open_state() = V3_open_state{};
    return v3_start_basic_system();
}

void V3_basic_started::stop()
{
    V3_journal& j = v3_journal();
    if (j.file)
        std::fclose(j.file);
    j = V3_journal{};
    language_reset();
    v3_reset_tables();
    v3_free_runtime_pools();
    v3_store_arguments(0, nullptr);
}

void V3_basic_started::TearDown()
{
    v3_install_attribute_evaluator(nullptr, nullptr);
    v3_common_type = nullptr;
    stop();
    std::filesystem::remove_all(root_);
}

/*
 * Gives each case a new model whose user basket is the active one, and offers KEX runs, free
 * numbers and a message collection on top of it. Collecting swaps the message visualiser and keeps
 * the former one in a single variable, so v2c_collect_messages has to come before
 * v2c_stop_collecting, and a second collection must not be opened inside the first.
 */
#include "v2c_fixture.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "kex/kex_program.h"
#include "runtime/mes.h"

namespace {
message_visualiser saved_visualiser = nullptr;

void collect(Zor_application*, int number, int, const char* text, const char*)
{
    v2c_reported().push_back(std::to_string(number) + " " + text);
}
}  // namespace

std::vector<std::string>& v2c_reported()
{
    static std::vector<std::string> messages;
    return messages;
}

void v2c_collect_messages()
{
    v2c_reported().clear();
    saved_visualiser = mes_set_visualiser(collect);
}

void v2c_stop_collecting() { mes_set_visualiser(saved_visualiser); }

void V2c_model::SetUp()
{
    // Has to precede dbm_new_model, which works with the registered modules.
    v2c_register();
    model_ = dbm_new_model("m", "", true, false, nullptr, nullptr);
    ASSERT_NE(model_, nullptr);
    dbm_set_active_basket(model_->get_user_rec());
}

Zor_basket_rec* V2c_model::basket() const { return model_->get_user_rec(); }

Zor_object* V2c_model::object_named(const char* name) const { return basket()->find_object_by_name(name); }

void V2c_model::run_program(const std::string& program)
{
    testing::internal::CaptureStdout();
    const int status = kex_run_program_text(program.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    // The captured output becomes the failure text, since it would otherwise be lost.
    ASSERT_EQ(status, 0) << out;
}

Zor_object* V2c_model::length(double value)
{
    return d23bs_create_number_object(&n_d23bs_length, nullptr, 0, value, false, true);
}

Zor_object* V2c_model::angle(double radians)
{
    return d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, radians, false, true);
}

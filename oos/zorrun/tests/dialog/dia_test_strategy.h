#pragma once

// Redraw records for the editing tests: a graphical strategy that notes
// what reached it, in order ('u' un-evaluated, 'r' re-evaluated, and a new
// object's first drawing under the kind the test names), evaluating as the
// real one does; and the fixture that draws points through it with the
// interactive side on.

#include <gtest/gtest.h>

#include "geo_schema.h"

#include "dialog/dialog.h"

#include "dbm/dbm.h"
#include "dbm/dbm_hold.h"
#include "frame/g_strategy.h"
#include "runtime/fut.h"

#include <vector>

struct Strategy_call {
    char kind;
    Zor_object* object;
};

class Recording_strategy : public Zor_graphical_strategy {
public:
    Recording_strategy(std::vector<Strategy_call>& calls, char create_kind) : calls_(calls), create_kind_(create_kind) {}
    zor_boolean UNEVALUATE(Zor_object* object, void**) override
    {
        calls_.push_back({'u', object});
        return true;
    }
    zor_boolean REEVALUATE(Zor_object* object, void**) override
    {
        calls_.push_back({'r', object});
        object->eval();
        return true;
    }
    zor_boolean CREATE(Zor_object* object, void**) override
    {
        calls_.push_back({create_kind_, object});
        object->eval();
        return true;
    }
    zor_boolean STATE_CHANGE(Zor_object*, uint32_t, void**) override { return true; }

private:
    std::vector<Strategy_call>& calls_;
    char create_kind_;
};

class Redraw_fixture : public ::testing::Test {
protected:
    explicit Redraw_fixture(char create_kind) : create_kind_(create_kind) {}
    void SetUp() override
    {
        dbm_reset_global_basket();
        fut_batch = false;
        geo_new_model();
        dia_install_interfaces();
        gra_set_strategy(new Recording_strategy(calls, create_kind_));
        dbm_node_set_attribute(geo().o_point, att_object_drawable, true);
        calls.clear();
    }
    void TearDown() override
    {
        if (dbm_hold_is_on())
            dbm_hold_release();
        dbm_node_set_attribute(geo().o_point, att_object_drawable, false);
        gra_set_strategy(nullptr);
        dia_uninstall_interfaces();
        fut_batch = true;
    }

    static inline std::vector<Strategy_call> calls;

private:
    char create_kind_;
};

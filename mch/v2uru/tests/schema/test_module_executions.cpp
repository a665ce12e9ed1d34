// Every action of every module's schema has an execution of its own, but
// for the few whose commands are meant to do nothing: those keep the
// framework's execution, which does nothing, and stand in the list below
// with the words of their description that say so. An action that keeps
// the framework's execution and is not listed was never built.

#include "v2s_fixture.h"

#include "basic_core/basic_execute_probe.h"
#include "d23bs_core/d23bs_execute_probe.h"
#include "d2con_core/d2con_execute_probe.h"
#include "lavis_core/lavis_execute_probe.h"
#include "v2uru_core/v2uru_execute_probe.h"
#include "v2uru_schema/v2uru_nodes_actions_output.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

struct Does_nothing {
    const zor_node_rec* action;
    const char* described;
};
const Does_nothing does_nothing[] = {
    {&n_v2uru_output_apt, "reads its four parameters and writes nothing"},
};

template <class Probe>
void take(std::map<const zor_node_rec*, bool>& framework, std::span<const Probe> probes)
{
    for (const Probe& p : probes)
        framework[p.node] = p.framework_execute;
}

TEST(Module_executions, EveryActionHasAnExecutionOfItsOwnButThoseMeantToDoNothing)
{
    v2s_register();
    std::map<const zor_node_rec*, bool> framework;
    take(framework, basic_execute_probes());
    take(framework, d23bs_execute_probes());
    take(framework, lavis_execute_probes());
    take(framework, d2con_execute_probes());
    take(framework, v2uru_execute_probes());
    std::set<const zor_node_rec*> listed;
    for (const Does_nothing& d : does_nothing)
        listed.insert(d.action);

    std::set<const zor_node_rec*> met;
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i) {
        const zor_node_rec* root = apps[i] != nullptr ? apps[i]->get_root() : nullptr;
        ASSERT_NE(root, nullptr) << "application " << i;
        for (zor_node_rec* action = cdl_get_actions_of_application(root); action != nullptr;
             action = action->right) {
            if (action->number == 0)
                continue;
            met.insert(action);
            const auto probe = framework.find(action);
            ASSERT_NE(probe, framework.end()) << root->name << " " << action->name << " is not probed";
            if (probe->second)
                EXPECT_EQ(listed.count(action), 1u)
                    << root->name << " " << action->name << " runs the framework's execution, which does nothing";
            else
                EXPECT_EQ(listed.count(action), 0u)
                    << root->name << " " << action->name << " has an execution of its own: take it off the list";
        }
    }
    for (const Does_nothing& d : does_nothing)
        EXPECT_EQ(met.count(d.action), 1u) << d.action->name << " is no action of the schemas";
}

}  // namespace

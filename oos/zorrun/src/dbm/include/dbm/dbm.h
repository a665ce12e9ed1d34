#pragma once

// The object system: schema nodes and applications, objects, actions,
// parameters and values, baskets and groups, evaluation and the change
// batch, traversal markers, optionals, user attributes, models and user
// definitions, the journal, and the interfaces to the layers above.
#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"
#include "dbm/cdl_schema.h"
#include "dbm/nod_manage.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_application.h"
#include "dbm/zor_id.h"
#include "dbm/dbm_ids.h"
#include "dbm/zor_object.h"
#include "dbm/zor_action.h"
#include "dbm/zor_par.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_value.h"
#include "dbm/zor_group.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_relation_table.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_optional.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_hold.h"
#include "dbm/dbm_modes.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_load_table.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_services.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_hooks.h"

#pragma once

#include "v3_tables/v3_rule_node.h"

#include <memory>

// Keeps the nodes of a loaded descriptor file until the tables are reset.
void v3_keep_image(std::unique_ptr<v3_rule_node[]> nodes);

#pragma once

// Objects handed to the dialog as if the user had selected them: the
// selection events of the basic module posted in the order in which the
// dialog manager's selection takes them.

#include "dbm/dbm_defs.h"

#include <functional>
#include <vector>

// A group event carrying the objects, then a single-selection event; with
// `accept`, a group of one object is then accepted (the accept event), so
// that the dialog goes on with it as picked. Each event goes to `post`,
// which takes it.
void d23bs_post_selection(const std::vector<Zor_object*>& objects, bool accept,
                          const std::function<void(Zor_event*)>& post);
// The object picked alone, posted to the dialog's own queue.
void d23bs_post_picked_object(Zor_object* object);

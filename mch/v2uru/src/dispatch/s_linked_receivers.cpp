// The receiver names of the message link in linked mode.

#include "v2uru_dispatch/v2uru_dispatch.h"

#include "v2uru_core/s_linked_mode.h"

#include "frame/eve_messages.h"
#include "runtime/fut.h"

void v2uru_set_linked_receivers()
{
    if (!v2uru_linked_receivers_wanted(fut_command_line()))
        return;
    eve_receiver_name = "KWAL_DRAFTING";
    eve_master_name = "KWAL_MOKRA";
}

/*
 * Ties the structure view to the events of the application's life. INIT_GRAPHICS notes the active
 * basket in last_active, and CHANGE_BASKET takes the basket noted there as the old one and
 * replaces it with the new one. The remaining events need no work here.
 */
#include "lavis_core/s_application.h"

#include "lavis_core/s_display.h"
#include "lavis_core/s_struct_info.h"

#include "lavis_schema/lavis_nodes_tree.h"

#include "dbm/dbm_journal.h"
#include "dbm/zor_basket.h"
#include "kex/kex_program.h"
#include "runtime/zor_version.h"

namespace {

const Zor_version stamp("cam/lavis/src/s_application", __DATE__, __TIME__);

// The active basket the module heard of last.
Zor_basket_rec* last_active = nullptr;

}  // namespace

Lavis_application::~Lavis_application() = default;

// The bits above the lowest 14 of a node number are the application number: 8046 stands for the
// numbers from 131825664 on.
Zor_application* lavis_application() { return dbm_find_application(n_lavis.number >> 14); }

void Lavis_application::INIT() { lavis_set_struct_info_factory(struct_info_new); }

void Lavis_application::INIT_NEW_FILE() {}

void Lavis_application::INIT_GRAPHICS()
{
    lavis_display().init_graphics();
    // Without this start value the first switch would find no old basket and refresh nothing.
    last_active = dbm_get_active_basket();
    if ((kex_active() || dbm_protocol_on()) && lavis_uda_node == nullptr)
        lavis_load_user_files(false);
}

void Lavis_application::LOAD_FILE(Zor_basket_rec*, zor_node_rec*, const char*, int, uint8_t) {}

void Lavis_application::SAVE_FILE(Zor_basket_rec*, zor_node_rec*, const char*, int, uint8_t) {}

zor_boolean Lavis_application::CONVERT_FILE(const char*, char*, zor_boolean) { return false; }

void Lavis_application::CHANGE_BASKET(Zor_basket_rec* basket)
{
    Zor_basket_rec* old = last_active;
    // Noted before the tests below, so that a switch that refreshes nothing still counts as the
    // old basket of the next one.
    last_active = basket;
    // The basket active before may have been freed since (a model closed).
    if (old == nullptr || basket == nullptr || old == basket || dbm_reference_is_dangling(old))
        return;
    lavis_display().active_basket_changed(basket->get_owner(), old->get_owner());
}

void Lavis_application::EXIT() {}

void Lavis_application::CONSISTENCY_CHECK() {}

void Lavis_application::CRASH_HANDLER() {}

void Lavis_application::CHANGE_USER_INTERFACE() {}

zor_boolean Lavis_application::handle_node_event(zor_node_rec*, void*) { return false; }

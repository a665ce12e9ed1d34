#pragma once

// The journal off for a guard's lifetime, then as it was: what a module
// makes of itself in every model (its standard objects) is not journalled.

#include "dbm/dbm_journal.h"

struct Dbm_journal_off {
    zor_boolean was_on = dbm_protocol_on();
    Dbm_journal_off() { dbm_toggle_protocol(false); }
    ~Dbm_journal_off() { dbm_toggle_protocol(was_on); }
    Dbm_journal_off(const Dbm_journal_off&) = delete;
    Dbm_journal_off& operator=(const Dbm_journal_off&) = delete;
};

#pragma once

// The nested-dialog rule of the mode and browse dialogs: the input mask
// (Dia_mask_saver) and the state block as they were are put back on every
// way out.

#include "dialog/dia_state.h"
#include "value/dia_value_internal.h"

class Dia_state_scope {
public:
    Dia_state_scope() : saved_(dia_state()) {}
    ~Dia_state_scope() { dia_restore_state(&saved_); }
    Dia_state_scope(const Dia_state_scope&) = delete;
    Dia_state_scope& operator=(const Dia_state_scope&) = delete;
    dia_state_rec& saved() { return saved_; }

private:
    dia_state_rec saved_;
};

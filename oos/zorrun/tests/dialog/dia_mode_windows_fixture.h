#pragma once

// The mode dialogs' windows recorded over one of the selection fixtures:
// `windows` stands in for the column windows during a case, and the main
// loop's text event stays pending so that it can end the case.

#include <gtest/gtest.h>

#include "geo_schema.h"

#include "dialog/dia_mode_dialogs.h"
#include "dialog/dialog.h"

#include "dbm/dbm.h"

template <class Base, class Windows>
class Mode_windows_fixture : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        dia_install_mode_windows(&windows, "test");
        dia_add_input_mask(geo().e_text);
    }
    void TearDown() override
    {
        dia_install_mode_windows(nullptr, nullptr);
        dbm_free_nodelist(dia_get_del_obj_types());
        end_dialogs();
        Base::TearDown();
    }
    // Runs after the types for deletion are freed (resetting the dialog
    // state first would drop that list unfreed).
    virtual void end_dialogs() {}
    Windows windows;
};

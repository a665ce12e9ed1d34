#pragma once

// The record forms' fixture with a script form of the installation opened
// on a value (ZOR_SOURCE_DIR names the source folder).

#include "record_forms_fixture.h"

#include "frame_menu/dui_kex_form.h"

#include <Xm/Form.h>

#include <string>

#include "zor_test_paths.h"

// A script form of the installation on a value, in a dialog of its own.
class Script_form : public Record_forms {
protected:
    void TearDown() override
    {
        if (dialog_ != nullptr)
            XtDestroyWidget(dialog_);
        Record_forms::TearDown();
    }
    // The form of the installation's program (a file of basic/kex) on the
    // value; the area it went into.
    Widget open(Zor_value* value, const char* program_file)
    {
        dialog_ = for_create_form(glob_app_shell, "form", true);
        Widget area = XtVaCreateManagedWidget("area", xmFormWidgetClass, dialog_, nullptr);
        const std::string program = std::string(ZOR_SOURCE_DIR) + "/oos/zorrun/install/basic/kex/" + program_file;
        if (dui_kex_form_attach(value, area, nullptr, nullptr, program.c_str()) == nullptr)
            return nullptr;
        XtManageChild(dialog_);
        run_until([&] { return viewable(dialog_); });
        return area;
    }
    Widget dialog_ = nullptr;
};

// The comment question of a save on the display: the file history asks the
// dialog for the comment of the next save (the quit dialog's saves, the
// saving offer after an edit, a save begun in the dialog). The question is
// the comment value's own form, which shows the file's history beside the
// input field. Everything else, and the question in batch, goes on to the
// display installed before (the history viewer, or the batch behaviour).

#include "s_connect.h"

#include "basic_records/v_comment.h"
#include "basic_schema/basic_nodes_values.h"

#include "dialog/dia_state.h"
#include "dialog/dia_value.h"
#include "file_io/fil_hooks.h"
#include "runtime/fut.h"

#include <memory>

namespace {

class Save_comment_display final : public Fil_display_forwarding {
public:
    zor_boolean ask_comment(Zor_dynstring* comment) override
    {
        if (fut_batch || !dia_is_gui_ready() || comment == nullptr)
            return next().ask_comment(comment);
        std::unique_ptr<Zor_value> value(dbm_new_value(&n_basic_comment));
        auto* text = dynamic_cast<Basic_comment*>(value.get());
        if (text == nullptr)
            return false;
        text->general = false;
        text->data = *comment;
        zor_boolean ok = true;
        dia_sub_select_simple_value(&n_basic_comment, value.get(), &ok, nullptr, false);
        if (ok)
            *comment = text->data;
        return ok;
    }
};

Save_comment_display save_comment_display;

} // namespace

void basic_connect_save_comment() { save_comment_display.install_over_current(basic_connect_owner); }

// The dialog manager's side of the question for a table file that its id
// no longer finds: while the user is asked, the STOP button is hidden and
// the viewports show the busy cursor; at the end the STOP button of the
// running operation (a model load) comes back, unless the user stopped the
// search, which ends the busy state.

#include "d23bs_connect/d23bs_connect.h"

#include "d23bs_core/s_table_locator.h"

#include "dialog/dia_events.h"
#include "dialog/dia_stop.h"

namespace {
class Locator_busy : public D23bs_locator_dialog_interface {
public:
    void begin_busy() override
    {
        dia_hide_stop_button();
        dia_set_wait_cursor(false);
    }
    void end_busy(bool stopped_by_user) override
    {
        if (!stopped_by_user && dia_stop_control().depth > 0) {
            dia_show_stop_button();
            return;
        }
        dia_hide_stop_button();
        dia_set_wait_cursor(true);
    }
};
}  // namespace

void d23bs_install_locator_busy()
{
    static Locator_busy busy;
    d23bs_install_locator_dialog(&busy, "d23bs connect");
}

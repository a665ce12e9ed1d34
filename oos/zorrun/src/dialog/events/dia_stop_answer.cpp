// The dialog's answer to the long operations of the lower layers: each
// reason is the basic module's event node of that name (stop_draw_event,
// stop_load_event ...), or a node of its own for a reason the module does
// not name, so that every operation shares the one STOP controller.

#include "dialog/dia_stop.h"

#include "dialog/dia_events.h"

#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "runtime/zor_stop.h"

#include <map>
#include <memory>
#include <string>

namespace {

// The operations of an own reason stop on the poll's answer alone.
class Own_reason_event final : public Zor_event {
public:
    using Zor_event::Zor_event;
    void EXECUTE() override {}
};
Zor_event* make_own_reason_event() { return new Own_reason_event(nullptr); }

struct Own_reason {
    std::string name;
    Zor_event_node_spec spec{make_own_reason_event};
    zor_node_rec node{};
    explicit Own_reason(const char* reason) : name(reason)
    {
        node.name = const_cast<char*>(name.c_str());
        node.typ = appl_events_of_application;
        node.special = &spec;
    }
};

class Dialog_stop final : public Zor_stop_interface {
public:
    void begin(const char* reason) override
    {
        zor_node_rec* node = reason_node(reason);
        if (reason != nullptr && std::string(reason) == "stop_draw_event")
            dia_set_draw_reason(node);
        dia_stop_begin(dia_stop_control(), node);
    }
    void end(const char* reason) override { dia_stop_end(dia_stop_control(), reason_node(reason)); }
    zor_boolean requested(const char* reason) override
    {
        // Most polls end before the reason is needed: a load polls once a
        // record, and the look-up walks the module's events by name.
        return dia_stop_requested(dia_stop_control(), [this, reason] { return reason_node(reason); });
    }

private:
    zor_node_rec* reason_node(const char* reason)
    {
        if (reason == nullptr)
            return nullptr;
        if (zor_node_rec* node = search_event(reason))
            return node;
        std::unique_ptr<Own_reason>& own = own_[reason];
        if (!own)
            own = std::make_unique<Own_reason>(reason);
        return &own->node;
    }
    std::map<std::string, std::unique_ptr<Own_reason>> own_;
};

} // namespace

void dia_install_stop(bool on)
{
    static Dialog_stop stop;
    if (on) {
        if (&zor_stop() != &stop)
            zor_install_stop(&stop, "dialog");
    } else if (&zor_stop() == &stop) {
        zor_install_stop(nullptr, nullptr);
    }
}

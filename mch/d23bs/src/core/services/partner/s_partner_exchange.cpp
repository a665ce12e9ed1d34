// The partner exchange: opening, calls and their answers, the hand-back.

#include "d23bs_core/s_partner_exchange.h"

#include "d23bs_core/s_application.h"
#include "d23bs_core/s_partner_call.h"
#include "d23bs_core/s_pipe_link.h"

#include "runtime/mes.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

bool running = false;

int send_text(const char* name, const std::string& text)
{
    // The text goes with its closing zero byte.
    return d23bs_pipe_send(name, text.c_str(), static_cast<int32_t>(text.size() + 1));
}

bool hands_back(std::string_view message)
{
    return message.substr(0, 3) == "cad" || message.substr(0, 3) == "CAD";
}

int broken()
{
    mes_report_error(d23bs_application(), 97, MES_WARNING, "Can't read or write from pipe. Connection broken");
    running = false;
    return 1;
}

}  // namespace

bool d23bs_ipc_running() { return running; }
void d23bs_ipc_set_stopped() { running = false; }

int d23bs_partner_exchange(const char* name, const char* opening)
{
    std::string buffer = std::string(opening != nullptr ? opening : "") + " a";
    std::vector<char> message;
    while (true) {
        if (send_text(name, buffer) != d23bs_pipe_ok)
            return broken();
        running = true;
        if (d23bs_pipe_receive(name, message) != d23bs_pipe_ok)
            return broken();
        const std::string_view text(message.data(), message.size());
        if (hands_back(text))
            return 0;
        buffer = d23bs_partner_call(text);
    }
}

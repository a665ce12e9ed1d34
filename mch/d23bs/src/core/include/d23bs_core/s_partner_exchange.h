#pragma once

// The partner exchange over the pipe link: the system opens it with
// "ppsi a" (the opening word and " a", with its closing zero byte), the
// partner sends calls (d23bs_core/s_partner_call.h), each answered with
// its result text (with its zero byte), and hands control back with a
// message that begins with "cad" or "CAD". The link stays open for the
// next exchange.

// The exchange with the child of the name; 0 when the partner handed
// control back, 1 when a send or a receive failed: then message 97 "Can't
// read or write from pipe. Connection broken" is reported and the
// partner-active flag cleared (the child stays registered: its owner
// closes it).
int d23bs_partner_exchange(const char* name, const char* opening);

// The partner-active flag: set once an exchange has sent its first
// message, cleared when an exchange fails or the partner is stopped.
bool d23bs_ipc_running();
void d23bs_ipc_set_stopped();

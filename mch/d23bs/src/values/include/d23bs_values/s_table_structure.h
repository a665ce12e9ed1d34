#pragma once

// The question a table asks before a shorter text column cuts texts
// ("Performing this operation will lead to a lost of data") is the
// dialog's (d23bs_values/s_values_interfaces.h); where no dialog can be
// shown the change goes on without asking.

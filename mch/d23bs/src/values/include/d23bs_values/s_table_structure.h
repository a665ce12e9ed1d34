#pragma once

// The question a table asks before a shorter text column cuts texts
// ("Performing this operation will lead to a lost of data"): true goes on.
// The display side installs it where dialogs can be shown; without it the
// change goes on without asking.
using d23bs_data_loss_question_fn = bool (*)();
void d23bs_set_data_loss_question(d23bs_data_loss_question_fn question);

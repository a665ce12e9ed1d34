#pragma once

// Hands a dialog's new value to the dialog manager: a value event that
// carries it, posted to the program's own queue; the value is deleted when
// there is no such event.

class Zor_value;

void basic_post_value(Zor_value* value);

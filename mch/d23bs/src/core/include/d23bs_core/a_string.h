#pragma once

// What the string actions offer other code.

class Zor_action;
class Zor_value;

// Whether the file name is acceptable for the `url` parameter of the
// action "string_of_url": any for "name", a readable file for "content".
bool d23bs_string_of_url_check_url(Zor_action* action, Zor_value* value);

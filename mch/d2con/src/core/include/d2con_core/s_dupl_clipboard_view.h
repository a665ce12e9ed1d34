#pragma once

// Where a paste of the clipboard goes and what a copy tells the window it
// was picked in. A paste goes into the model shown in the window of its
// pick; in a structure view into the layer whose element was picked (within
// 10 units of the pick), else into that model. Without a window it goes
// into the active basket. A copy picked in a window other than a 2D
// construction viewport or a structure view sends the window the request
// "clipboardcopy", the selection held meanwhile as the clipboard viewport
// group.

class Basic_selection_rec;
class Zor_basket_rec;
class Zor_group_rec;
class Zor_viewport_window;

Zor_basket_rec* dupl3_paste_target(const Basic_selection_rec* where, bool debug);
void dupl3_announce_clipboard_copy(const Zor_group_rec& group, Zor_viewport_window* viewport);

// The selection and window of the copy being announced; empty and none
// outside the announcement.
void dupl3_remember_clipboard_group(const Zor_group_rec& group, Zor_viewport_window* viewport);
void dupl3_forget_clipboard_group();
const Zor_group_rec& dupl3_clipboard_group();
Zor_viewport_window* dupl3_clipboard_viewport();

/*
 * Waits for the user's next action and leaves it in the shared current event, taking it from a
 * replayed recording or from the X queue. xwin_wait_event asks replay_step first; failing that, it
 * handles X events until a key, a button or a changed screen ends the wait. Answers are also
 * passed to the recorder, which writes to the log or to a file chosen by xwin_record_to, so that a
 * session can be replayed. The pointer feedback position in Xwin_state must match what is on the
 * screen, since feedback is removed by drawing it again. Field editing builds on the last key kept
 * here.
 */
#include "v3_xwin/v3_xwin.h"

#include "s_xwin_state.h"

#include "v3_screen/v3_field.h"

#include "v3_model/v3_model_file.h"
#include "v3_model/v3_signals.h"

#include "v3_base/v3_startup_flags.h"
#include "v3_base/v3_versions.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <X11/keysym.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {
const V3_source_version version("sysdir/src/xwindow_events", __DATE__, __TIME__);

// Refers to the same record that xwin_menu_item_at_pointer reads, so writing here is how an answer
// reaches the callers.
V3_current_event& current = v3_current_event();
V3_event_recorder recorder;
// Resetting closes the file through fclose. The sink set in xwin_record_to uses this pointer, so
// it must not stay in place once the file is gone.
std::unique_ptr<std::FILE, int (*)(std::FILE*)> record_file(nullptr, &std::fclose);

// An unknown name gives NoSymbol, which is 0.
std::uint32_t lookup_name(const std::string& name)
{
    return static_cast<std::uint32_t>(XStringToKeysym(name.c_str()));
}

// Inside the graphic area: made relative and answered true.
bool graphic_position(int& x, int& y)
{
    const V3_window& g = v3_windows().graphic;
    if (!v3_point_in_rect(x, y, g))
        return false;
    x -= g.x;
    y -= g.y;
    return true;
}

// A second call at the remembered place takes the feedback away; a negative x means none is shown.
// The caller must update feedback_x afterwards.
void remove_feedback()
{
    Xwin_state& s = xwin();
    if (s.feedback_x >= 0)
        xwin_pointer_feedback(s.feedback_x, s.feedback_y);
}

// Bindings are matched on the unshifted key plus the modifier state, so Shift with the A key is
// looked up as "a" with Shift. Only without a binding does XLookupString apply the modifiers and
// yield "A".
std::uint32_t lookup_key_binding(XKeyEvent& e)
{
    const auto keysym = static_cast<std::uint32_t>(XLookupKeysym(&e, 0));
    if (const auto bound = v3_key_bindings().find(keysym, e.state))
        return *bound;
    KeySym sym = NoSymbol;
    char buffer[8];
    XLookupString(&e, buffer, sizeof buffer, &sym, nullptr);
    return static_cast<std::uint32_t>(sym);
}

void set_answer(int x, int y, std::uint32_t key, char character)
{
    current.x = x;
    current.y = y;
    current.key = key;
    current.character = character;
    // Recorded before v3_class_at may turn x and y into area coordinates. The recording thus keeps
    // positions in the top window, and replay_step converts them the same way.
    xwin_save_last_event();
    int cx = x, cy = y;
    current.window_class = v3_class_at(cx, cy);
    current.x = cx;
    current.y = cy;
}

// Answers whether the replay gave an answer.
bool replay_step()
{
    Xwin_state& s = xwin();
    V3_event_replay& replay = v3_event_replay();
    if (!replay.on())
        return false;
    // Tells xwin_translate_key that the key came from a recording and not from last_key. If there
    // is no record left, xwin_wait_event clears it again.
    s.keep_key = true;
    const auto record = replay.next();
    if (!record)
        return false;
    int x = record->x, y = record->y;
    const std::uint32_t window_class = v3_class_at(x, y);
    // The four popup classes, popup1 to popup1 << 3, are treated like the graphic area. There the
    // position is shown by feedback; elsewhere the real pointer is moved.
    const bool on_graphic = window_class == v3_wc::graphic || (window_class >= v3_wc::popup1 && window_class <= (v3_wc::popup1 << 3));
    if (on_graphic)
        xwin_pointer_feedback(x, y);
    else
        XWarpPointer(s.display, None, s.top, 0, 0, 0, 0, record->x, record->y);
    current.x = x;
    current.y = y;
    current.key = record->key;
    current.character = static_cast<char>(record->button);
    current.window_class = record->screen_changed() ? v3_wc::changed : window_class;
    // A replayed event is recorded again with its original coordinates, so the new recording can
    // be replayed as well.
    recorder.save({record->x, record->y, record->key, record->button});
    // A changed screen is passed on without a pause. For other events a key can steer the replay,
    // and each wait_more goes round once more.
    if (!record->screen_changed()) {
        for (;;) {
            char c = 0;
            XEvent e;
            // Step mode blocks until a key is pressed. Otherwise the delay is slept through first,
            // and then the queue is only polled.
            if (replay.step_mode) {
                XWindowEvent(s.display, s.top, KeyPressMask, &e);
            } else {
                if (replay.delay_seconds() > 0)
                    sleep(static_cast<unsigned>(replay.delay_seconds()));
                if (!XCheckWindowEvent(s.display, s.top, KeyPressMask, &e))
                    break;
            }
            XLookupString(&e.xkey, &c, 1, nullptr, nullptr);
            const auto effect = replay.key(c);
            if (effect == V3_event_replay::Key_effect::stop_replay)
                s.keep_key = false;
            if (effect != V3_event_replay::Key_effect::wait_more)
                break;
        }
    }
    // The second call at the same place removes the feedback drawn above.
    if (on_graphic)
        xwin_pointer_feedback(x, y);
    return true;
}
} // namespace

bool xwin_interrupted()
{
    return xwin().interrupted;
}

bool xwin_add_key_binding(const char* text)
{
    return text && v3_key_bindings().add(text, lookup_name);
}

// Works once per key: keep_key is cleared after use. The display inside last_key is checked
// because it is null until a key press has been stored, and XLookupString needs it.
char xwin_translate_key(std::uint32_t keysym)
{
    Xwin_state& s = xwin();
    char c = 0;
    if (s.display && s.last_key.display)
        XLookupString(&s.last_key, &c, 1, nullptr, nullptr);
    const char result = v3_translate_key(keysym, s.keep_key, c);
    s.keep_key = false;
    return result;
}

// Narrows the coordinates to 16 bits and the button letter to 8, the widths of a record.
void xwin_save_last_event()
{
    recorder.save({static_cast<std::int16_t>(current.x), static_cast<std::int16_t>(current.y), current.key,
                   static_cast<std::uint8_t>(current.character)});
}

void xwin_record_to_log()
{
    record_file.reset();
    recorder.reset();
    recorder.set_sink([](const std::uint8_t* data, std::size_t size) {
        fil_log_bytes(data, static_cast<std::int32_t>(size));
    });
}

// Collects whole records until the log yields no more. True needs both a successful load and a
// replay that is switched on.
bool xwin_replay_from_log()
{
    std::vector<std::uint8_t> bytes;
    for (bool ok = true;;) {
        std::uint8_t record[v3_event_record_size];
        fil_read_log_tail(record, static_cast<std::int32_t>(sizeof record), &ok);
        if (!ok)
            break;
        bytes.insert(bytes.end(), record, record + sizeof record);
    }
    return v3_event_replay().load(bytes.data(), bytes.size()) && v3_event_replay().on();
}

// An empty path goes back to recording in the log.
bool xwin_record_to(const std::string& path)
{
    if (path.empty()) {
        xwin_record_to_log();
        return true;
    }
    record_file.reset();
    // With no sink the recorder has nowhere to write. If the file can't be opened it stays that
    // way, so events go neither to a file nor to the log.
    recorder.set_sink(nullptr);
    recorder.reset();
    record_file.reset(std::fopen(path.c_str(), "wb"));
    if (!record_file) {
        mes_printf("can't open %s for the recorded events\n", path.c_str());
        return false;
    }
    recorder.set_sink([](const std::uint8_t* data, std::size_t size) {
        std::fwrite(data, 1, size, record_file.get());
        // Flushing after each write keeps the recording usable up to the last event if the program
        // dies.
        std::fflush(record_file.get());
    });
    return true;
}

bool xwin_replay_from(const std::string& path)
{
    // A regular file only (a FIFO would be waited on), and no larger than
    // any recording of a session.
    constexpr std::size_t most = std::size_t(256) << 20;
    std::string bytes;
    if (!fut_read_regular_file(path.c_str(), bytes, most)) {
        mes_printf("can't open %s for the recorded events\n", path.c_str());
        return false;
    }
    return v3_event_replay().load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Shows the normal cursor while waiting and the busy one on return. A replayed answer skips the X
// queue altogether.
void xwin_wait_event()
{
    if (!xwin_drawing())
        return;
    Xwin_state& s = xwin();
    Display* d = s.display;
    xwin_normal_cursor();
    xwin_choose_motion_feedback();
    if (replay_step()) {
        xwin_busy_cursor();
        return;
    }
    s.keep_key = false;
    xwin_track_pointer();
    V3_window_table& t = v3_windows();
    for (bool done = false; !done;) {
        XEvent e;
        XNextEvent(d, &e);
        switch (e.type) {
        case KeyPress: {
            // Stored even for keys that don't end the wait, because xwin_translate_key later
            // derives the character from the last press.
            s.last_key = e.xkey;
            const std::uint32_t key = lookup_key_binding(e.xkey);
            if (!v3_key_ends_wait(key))
                break;
            set_answer(e.xkey.x, e.xkey.y, key, 0);
            // The interrupt is noted and handled as SIGINT, and the key still ends the wait as an
            // ordinary answer.
            if (key == XK_Cancel) {
                s.interrupted = true;
                v3_on_signal(SIGINT);
            }
            done = true;
            break;
        }
        case ButtonPress:
            // Only button 2 answers on the press, with a small 'a'. Releases answer with capitals.
            if (e.xbutton.button != 2)
                break;
            set_answer(e.xbutton.x, e.xbutton.y, 0, 'a');
            done = true;
            break;
        case ButtonRelease: {
            // The wheel's buttons have no letter: not an answer.
            const char letter = v3_button_letter(e.xbutton.button);
            if (letter == 0)
                break;
            // Subtracting 32 turns a small ASCII letter into its capital: 'b' (98) becomes 'B'
            // (66).
            set_answer(e.xbutton.x, e.xbutton.y, 0, static_cast<char>(letter - 32));
            done = true;
            break;
        }
        case MotionNotify: {
            // Only the latest position matters, so queued motion is skipped and the feedback does
            // not lag behind.
            while (XCheckTypedWindowEvent(d, s.top, MotionNotify, &e)) {
            }
            Window root, child;
            int rx, ry, x, y;
            unsigned int mask;
            // With PointerMotionHintMask the server may hold back further motion events until the
            // pointer is queried, so this call also keeps them coming. It fails when the pointer
            // is on another screen.
            if (!XQueryPointer(d, s.top, &root, &child, &rx, &ry, &x, &y, &mask))
                break;
            const bool inside = graphic_position(x, y);
            // The new feedback is drawn before the old is removed, and only then is the remembered
            // position replaced. Outside the graphic area -1 records that none is shown.
            if (inside)
                xwin_pointer_feedback(x, y);
            remove_feedback();
            s.feedback_x = inside ? x : -1;
            s.feedback_y = y;
            break;
        }
        case EnterNotify:
            // Gives the top window the keyboard as soon as the pointer enters it.
            XSetInputFocus(d, s.top, RevertToParent, CurrentTime);
            break;
        case FocusIn:
            if (!s.true_color && !s.monochrome) {
                // Another client may have changed shared cells meanwhile.
                std::vector<V3_color_record> records(256);
                for (int i = 0; i < 256; ++i)
                    records[static_cast<std::size_t>(i)] = {s.colors[i].pixel, s.colors[i].red, s.colors[i].green,
                                                            s.colors[i].blue};
                xwin_store_colors(0, s.color_count - 1, records.data());
                XInstallColormap(d, s.colormap);
            }
            break;
        case FocusOut: case KeymapNotify: case UnmapNotify: case MapNotify: case ReparentNotify: case ClientMessage:
        case GravityNotify: case SelectionClear: case SelectionRequest: case NoExpose: case GraphicsExpose:
            break;
        case ConfigureNotify: case VisibilityNotify: {
            bool resized = false, redraw = false;
            int width = t.top.width, height = t.top.height;
            // Merges the waiting size and visibility events, so several queued resizes lead to one
            // new layout. Another kind of event ends the merging.
            for (;;) {
                if (e.type == ConfigureNotify) {
                    if (e.xconfigure.width != width || e.xconfigure.height != height || !s.backing_store) {
                        resized = redraw = true;
                        width = e.xconfigure.width;
                        height = e.xconfigure.height;
                    }
                } else if (!s.backing_store) {
                    redraw = e.xvisibility.state == VisibilityUnobscured;
                }
                if (!XCheckMaskEvent(d, StructureNotifyMask | VisibilityChangeMask, &e))
                    break;
                if (e.type != ConfigureNotify && e.type != VisibilityNotify)
                    break;
            }
            if (!redraw)
                break;
            current.window_class = v3_wc::changed;
            if (resized) {
                t.top.width = width;
                t.top.height = height;
                v3_layout_windows();
                XMoveResizeWindow(d, s.graphic, t.graphic.x, t.graphic.y, static_cast<unsigned>(t.graphic.width),
                                  static_cast<unsigned>(t.graphic.height));
                // The new size travels in x and y with no key and no button, and is recorded so
                // that a replay meets the change at the same point.
                current.x = width;
                current.y = height;
                current.key = 0;
                current.character = 0;
                xwin_save_last_event();
            }
            xwin_clear_window(t.top);
            xwin_clear_window(t.graphic);
            if (!s.true_color && !s.monochrome)
                XInstallColormap(d, s.colormap);
            xwin_draw_all_frames();
            // Clearing has already wiped the feedback. Without this, remove_feedback after the
            // loop would draw it back instead of removing it.
            s.feedback_x = -1;
            current.window_class = v3_wc::changed;
            done = true;
            break;
        }
        case Expose:
            break;
        default:
            mes_printf("unexpected %d event\n", e.type);
            break;
        }
    }
    remove_feedback();
    s.feedback_x = -1;
    xwin_busy_cursor();
}

// Applies one key to the text of a field and draws the field again. The text, length and cursor of
// the caller are changed in place.
void xwin_edit_field_key(V3_window& w, std::uint32_t keysym, int capacity, char* text, int& length, int& cursor,
                         char fill)
{
    if (!xwin_drawing())
        return;
    Xwin_state& s = xwin();
    const int cw = std::max(xwin_cell_width(), 1);
    xwin_set_cursor_visible(w, false);
    // Steps back from the cursor to the first cell: at position 124 with cursor 3 and cells of 8
    // pixels, the field starts at 100.
    const int start = w.text_position - cursor * cw;
    const int old_length = length;
    const bool full = w.text_position >= w.width;
    // Keysyms from 0xFF00 to 0xFFFF are function and editing keys and carry no character. Skipping
    // the translation for them also leaves keep_key untouched.
    const bool inserts = keysym < 0xFF00 || keysym > 0xFFFF;
    const char ch = inserts ? xwin_translate_key(keysym) : 0;
    const V3_field_key_result r = v3_field_apply_key(keysym, ch, full, capacity, text, length, cursor, v3_xwin_options().chinese);
    if (r.bell)
        XBell(s.display, 100);
    if (r.returned)
        current.key = v3_key::ret;
    // The whole text again, and fill characters over cells it left.
    w.text_position = start;
    xwin_draw_text(w, text);
    // If the text shrank from 5 to 4 characters, one fill character covers the cell left over. It
    // lands there because drawing the text has moved text_position to its end.
    const std::string erase(static_cast<std::size_t>(std::max(old_length - length, 0)), fill);
    xwin_draw_text(w, erase.c_str());
    // Drawing left the position behind the text, so it is set back to the cursor's cell before the
    // cursor is shown.
    w.text_position = start + cursor * cw;
    xwin_set_cursor_visible(w, true);
}

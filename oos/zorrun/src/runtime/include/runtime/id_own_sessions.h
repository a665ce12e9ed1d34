#pragma once

// The sessions this run started, in the order it started them. A number
// of this run, taken as the k-th of them and its counter, names the same
// object in a replay of the run in a fresh process, whose sessions have
// other words but are started in the same order and count alike.

#include <cstdint>

// The place of the number's session among the sessions this run started
// (0 for the first); -1 for a number of any other session.
int32_t id_own_session_ordinal(int32_t number);
// The number with the counter in the k-th session this run started; 0 when
// the run has not started that many or the counter is out of range.
int32_t id_number_in_own_session(int32_t ordinal, int32_t counter);

// A program file being run. The programs running keep where each began:
// a journal's own number is found again only where the numbering is that
// of the recording run.
class Id_own_program_scope {
public:
    Id_own_program_scope();
    ~Id_own_program_scope();
    Id_own_program_scope(const Id_own_program_scope&) = delete;
    Id_own_program_scope& operator=(const Id_own_program_scope&) = delete;
};

// The run's own work begins here (the start-up is done: the start program
// or the user's first command comes next); `done` false forgets the place.
// Once marked, a journal's numbers are looked up only when it begins
// there: work between, a program's or the user's at the screen, moved the
// numbers whether or not a program is still running around the journal.
void id_own_start_up_done(bool done = true);

// The number a replay gave the object that the recording run numbered with
// the counter in its k-th session (id_number_in_own_session). A number
// made by a program is refused (0, `after_other_work` set) when the
// innermost program running (the journal) began after objects were
// numbered since the start-up (id_own_start_up_done; without that mark,
// since the outermost program began): that work, and every command since
// that reads what it made, moved the numbers, and the counter names
// another object.
int32_t id_replayed_own_number(int32_t ordinal, int32_t counter, bool* after_other_work = nullptr);

#pragma once

// Object identifiers per session and their marks.

#include "runtime/zor_types.h"

#include <cstdint>

class Zor_application;

// Unique numbers of objects, actions and nodes. A number is a session index
// (bits 16 and up) and a 16-bit counter. A session is one producer of
// numbers, known by three 32-bit words: a program run, a stored file, an
// application. Bit 27 marks numbers of user-defined nodes. Session indexes
// are only valid inside one process; files carry file session numbers
// instead, given out while a file is written.
class id_manager_class {
public:
    static constexpr int max_sessions = 4000;
    static constexpr int32_t marked_bit = 0x8000000;
    // First words of sessions that an application allocated have this top nibble.
    static constexpr uint32_t marked_session_nibble = 5;

    id_manager_class() noexcept = default;
    ~id_manager_class();
    id_manager_class(const id_manager_class&) = delete;
    id_manager_class& operator=(const id_manager_class&) = delete;

    // The next unique number of the current session; a wrapping counter
    // starts a new session. When that needs a session and the table is
    // full, this is reported ("id_man : too many session used") once and
    // this and every later call answer 0, never a number given before.
    int32_t new_id();
    // The same with bit 27 set (numbers of user-defined nodes); 0 as above,
    // and also once the current session's index needs bit 27 itself.
    int32_t new_marked_id();
    // The index of the session (a, b, c) shifted left by 16, bit 27 set, plus
    // the low 16 bits of n. The fifth argument (255 for definition files) is
    // not used.
    int32_t make_id(int32_t a, int32_t b, int32_t c, int32_t n, int32_t unused = 0);
    // The same without bit 27.
    int32_t make_object_number(int32_t a, int32_t b, int32_t c, int32_t n);
    // The fixed number `number` of an application: the same in every model
    // and every run. The application's number comes through the application
    // interface (zor_application_hooks.h).
    int32_t make_id_for_object(const Zor_application* application, int32_t number);
    int32_t make_id_for_application_number(int32_t application_number, int32_t number);

    // The index of the session (a, b, c), appended when new. A full table is
    // reported ("id_man : too many session used") and gives -1.
    int get_session_index(int32_t a, int32_t b, int32_t c);
    // The same look-up without appending: -1 for a session not in the table.
    int find_session_index(int32_t a, int32_t b, int32_t c) const;

    // The session words and the counter of a number. An unknown session
    // prints the error of the function and gives zeros (counter included).
    // Object numbers index the table with bits 16 to 27; node numbers have
    // bit 27 as their mark, so their index is bits 16 to 26.
    void expand_object_number(int32_t number, int32_t* a, int32_t* b, int32_t* c, int32_t* n);
    void expand_node_number(int32_t number, int32_t* a, int32_t* b, int32_t* c, int32_t* n);
    // True when the object-number expansion of the number builds the same
    // number again (the four words are filled as a side effect when given).
    zor_boolean id_matches_session(int32_t number, int32_t words[4] = nullptr);
    // True when the node-number expansion of the number equals the words.
    zor_boolean number_matches(int32_t number, const int32_t words[4]);
    // True when this run gave the number out (from a session the run
    // started); another run, a replay among them, gives other numbers.
    zor_boolean is_own_number(int32_t number) const;
    // True when the session of the number was allocated by an application.
    zor_boolean is_marked_session(int32_t number);

    // The last number new_id gave out (its counter 0 when the current
    // session gave none yet); 0 before the first.
    int32_t last_own_number() const noexcept { return current_ < 0 ? 0 : current_ << 16 | counter_; }
    // Takes back the numbers given out after `last` (what last_own_number
    // answered before them): the next number is the one after `last` again.
    // False, and nothing changes, when `last` is not of the session that
    // gives the numbers now.
    bool take_back_after(int32_t last) noexcept;

    // The session table.
    int session_count() const noexcept { return count_; }
    // Forgets the sessions from index `count` on (those that files read
    // since added), but the current run's own session, whose numbers are
    // given out already: a process that reads many files and keeps none of
    // what they named does not fill the table.
    void forget_sessions_from(int count);
    // The three words of a session; false for an index outside the table.
    zor_boolean get_session_words(int index, int32_t* a, int32_t* b, int32_t* c) const;

    // File session numbers, used while a file is written. Resetting sets
    // every file session number to -1 and the counter to 0.
    void reset_file_session_numbers();
    int32_t get_file_session_number(int index) const;
    void set_file_session_number(int index, int32_t file_session);
    int32_t get_file_session_counter() const noexcept { return file_counter_; }
    void set_file_session_counter(int32_t counter) noexcept { file_counter_ = counter; }
    // For the session of the number: when it has no file session number yet,
    // gives it the counter plus 1 and answers that number with the three
    // words; otherwise answers 0.
    int32_t get_file_session(int32_t number, int32_t* a, int32_t* b, int32_t* c);
    // The number with its session index replaced by the file session number.
    int32_t to_file_number(int32_t number) const;

    // The words of the current run's session (made on first use; zeros when
    // the table had no room for it).
    void current_session_words(int32_t* a, int32_t* b, int32_t* c);

private:
    struct Session;
    struct Table;
    Table* table();
    int session_of(int32_t number, int32_t mask_bits) const;
    // False when the table has no room for another session.
    bool start_new_session();
    // The index of an application's session (its first word, zeros after).
    int application_session_index(int32_t first);

    Table* table_ = nullptr;
    int count_ = 0;
    int current_ = -1;     // index of the current run's session
    int last_application_ = -1;  // the application session last asked for
    int32_t counter_ = 0;  // counter of the current session
    int32_t file_counter_ = 0;
    uint32_t series_ = 0;  // distinguishes successive sessions of this run
    bool exhausted_ = false; // no session left for new numbers
    bool marked_exhausted_ = false; // none left for marked numbers
};

// The process-wide id manager.
extern id_manager_class glob_id_manager;

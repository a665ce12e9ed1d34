#include "runtime/id_manager.h"
#include "runtime/fau.h"
#include "runtime/mes_print.h"
#include "runtime/zor_application_hooks.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <unordered_map>
#include <vector>

struct id_manager_class::Session {
    int32_t words[3];
    int32_t file_session; // -1: not yet used in the file being written
    bool own = false;     // started by this run: its numbers were given out here
};

struct id_manager_class::Table {
    struct Key_hash {
        std::size_t operator()(const std::array<int32_t, 3>& k) const noexcept
        {
            std::size_t h = static_cast<uint32_t>(k[0]);
            h = h * 1000003u ^ static_cast<uint32_t>(k[1]);
            h = h * 1000003u ^ static_cast<uint32_t>(k[2]);
            return h;
        }
    };
    std::vector<Session> sessions;
    std::unordered_map<std::array<int32_t, 3>, int, Key_hash> index;
};

id_manager_class glob_id_manager;

namespace {

constexpr int32_t counter_mask = 0xffff;

void print_missing(const char* function, const char* what, int32_t number)
{
    mes_printf("ERROR: id_manager_class::%s - %s %d not exists.\n", function, what, number);
    mes_flush();
}

} // namespace

id_manager_class::~id_manager_class() { delete table_; }

id_manager_class::Table* id_manager_class::table()
{
    if (!table_)
        table_ = new Table;
    return table_;
}

int id_manager_class::get_session_index(int32_t a, int32_t b, int32_t c)
{
    Table* t = table();
    auto it = t->index.find({a, b, c});
    if (it != t->index.end())
        return it->second;
    if (count_ >= max_sessions) {
        fau_severe_error("id_man : too many session used");
        return -1;
    }
    t->sessions.push_back(Session{{a, b, c}, -1});
    t->index.emplace(std::array<int32_t, 3>{a, b, c}, count_);
    return count_++;
}

int id_manager_class::find_session_index(int32_t a, int32_t b, int32_t c) const
{
    if (table_ == nullptr)
        return -1;
    auto it = table_->index.find({a, b, c});
    return it != table_->index.end() ? it->second : -1;
}

void id_manager_class::forget_sessions_from(int count)
{
    const int keep = std::max({count, current_ + 1, 0});
    if (table_ == nullptr || keep >= count_)
        return;
    for (int i = keep; i < count_; ++i) {
        const Session& s = table_->sessions[static_cast<std::size_t>(i)];
        table_->index.erase({s.words[0], s.words[1], s.words[2]});
    }
    table_->sessions.resize(static_cast<std::size_t>(keep));
    count_ = keep;
}

bool id_manager_class::start_new_session()
{
    // A program run is known by its host, its start and its process; the
    // series keeps successive sessions of one run apart. The top nibble of
    // the first word stays clear of the mark of application sessions.
    const auto host = static_cast<int32_t>(static_cast<uint32_t>(gethostid()) & 0x0fffffffu);
    const auto started = static_cast<int32_t>(std::time(nullptr));
    for (;;) {
        const auto run = static_cast<int32_t>((static_cast<uint32_t>(getpid()) << 8) ^ series_++);
        Table* t = table();
        if (t->index.count({host, started, run}))
            continue;
        // A full table is reported there; numbering in a session that is
        // not this run's own could repeat numbers, so there is none.
        const int index = get_session_index(host, started, run);
        if (index < 0)
            return false;
        t->sessions[static_cast<std::size_t>(index)].own = true;
        current_ = index;
        counter_ = 0;
        return true;
    }
}

void id_manager_class::current_session_words(int32_t* a, int32_t* b, int32_t* c)
{
    if (current_ < 0 && !exhausted_ && !start_new_session())
        exhausted_ = true;
    get_session_words(current_, a, b, c);
}

int32_t id_manager_class::new_id()
{
    if (exhausted_)
        return 0;
    if ((current_ < 0 || counter_ >= counter_mask) && !start_new_session()) {
        // Every number of this run's sessions is given out and the table
        // has no room for another: 0, the number of nothing, from now on.
        exhausted_ = true;
        return 0;
    }
    ++counter_;
    return static_cast<int32_t>(current_) << 16 | counter_;
}

bool id_manager_class::take_back_after(int32_t last) noexcept
{
    if (last == 0 || current_ < 0 || (last >> 16) != current_ || (last & counter_mask) > counter_)
        return false;
    counter_ = last & counter_mask;
    return true;
}

int32_t id_manager_class::new_marked_id()
{
    const int32_t number = new_id();
    if (number == 0)
        return 0;
    // Marked numbers keep their session in bits 16 to 26: from index 2048
    // on, bit 27 would fold the index onto an older session's numbers.
    if ((number >> 16) > 0x7ff) {
        if (!marked_exhausted_)
            fau_severe_error("id_man : too many session used");
        marked_exhausted_ = true;
        return 0;
    }
    return number | marked_bit;
}

int32_t id_manager_class::make_object_number(int32_t a, int32_t b, int32_t c, int32_t n)
{
    const int index = get_session_index(a, b, c);
    if (index < 0)
        return 0;
    return static_cast<int32_t>(index) << 16 | (n & counter_mask);
}

int32_t id_manager_class::make_id(int32_t a, int32_t b, int32_t c, int32_t n, int32_t)
{
    const int32_t number = make_object_number(a, b, c, n);
    return number == 0 ? 0 : number | marked_bit;
}

int32_t id_manager_class::make_id_for_application_number(int32_t application_number, int32_t number)
{
    // The session of an application is the same in every run and model.
    const auto first = static_cast<int32_t>(marked_session_nibble << 28 | (static_cast<uint32_t>(application_number) & 0x0fffffffu));
    const int index = application_session_index(first);
    if (index < 0)
        return 0;
    return static_cast<int32_t>(index) << 16 | (number & counter_mask);
}

int id_manager_class::application_session_index(int32_t first)
{
    // Every look-up of a module's global objects (one for each line read
    // from a file, for its z level) asks for the same session: the entry
    // last found is checked in place instead of hashing the words again.
    // A forgotten or moved session fails the check and is looked up.
    if (last_application_ >= 0 && last_application_ < count_) {
        const Session& s = table_->sessions[static_cast<std::size_t>(last_application_)];
        if (s.words[0] == first && s.words[1] == 0 && s.words[2] == 0)
            return last_application_;
    }
    last_application_ = get_session_index(first, 0, 0);
    return last_application_;
}

int32_t id_manager_class::make_id_for_object(const Zor_application* application, int32_t number)
{
    const int32_t application_number = application ? zor_application_interface().number(application) : 0;
    return make_id_for_application_number(application_number, number);
}

int id_manager_class::session_of(int32_t number, int32_t mask_bits) const
{
    const int index = (number >> 16) & mask_bits;
    return index < count_ ? index : -1;
}

namespace {
// Node numbers may carry the mark in bit 27; it is no part of their session.
constexpr int32_t node_mask(int32_t number) { return (number & id_manager_class::marked_bit) ? 0x7ff : 0xfff; }
} // namespace

zor_boolean id_manager_class::get_session_words(int index, int32_t* a, int32_t* b, int32_t* c) const
{
    const bool known = table_ && index >= 0 && index < count_;
    const int32_t* w = known ? table_->sessions[static_cast<std::size_t>(index)].words : nullptr;
    if (a) *a = w ? w[0] : 0;
    if (b) *b = w ? w[1] : 0;
    if (c) *c = w ? w[2] : 0;
    return known;
}

void id_manager_class::expand_object_number(int32_t number, int32_t* a, int32_t* b, int32_t* c, int32_t* n)
{
    const int index = session_of(number, 0xfff);
    if (index < 0)
        print_missing("expand_object_number", "zor_number", number);
    get_session_words(index, a, b, c);
    if (n)
        *n = number & counter_mask;
}

void id_manager_class::expand_node_number(int32_t number, int32_t* a, int32_t* b, int32_t* c, int32_t* n)
{
    const int index = session_of(number, node_mask(number));
    if (index < 0) {
        print_missing("expand_node_number", "node_number", number);
        get_session_words(-1, a, b, c);
        if (n)
            *n = 0;
        return;
    }
    get_session_words(index, a, b, c);
    if (n)
        *n = number & counter_mask;
}

zor_boolean id_manager_class::id_matches_session(int32_t number, int32_t words[4])
{
    int32_t w[4];
    const int index = session_of(number, 0xfff);
    if (index < 0)
        return false;
    get_session_words(index, &w[0], &w[1], &w[2]);
    w[3] = number & counter_mask;
    if (words)
        for (int i = 0; i < 4; ++i)
            words[i] = w[i];
    return make_object_number(w[0], w[1], w[2], w[3]) == number;
}

zor_boolean id_manager_class::number_matches(int32_t number, const int32_t words[4])
{
    if (!words)
        return false;
    const int index = session_of(number, node_mask(number));
    if (index < 0)
        return false;
    int32_t w[3];
    get_session_words(index, &w[0], &w[1], &w[2]);
    return w[0] == words[0] && w[1] == words[1] && w[2] == words[2] && (number & counter_mask) == words[3];
}

zor_boolean id_manager_class::is_own_number(int32_t number) const
{
    const int index = session_of(number, 0xfff);
    return index >= 0 && table_->sessions[static_cast<std::size_t>(index)].own;
}

zor_boolean id_manager_class::is_marked_session(int32_t number)
{
    const int index = session_of(number, node_mask(number));
    if (index < 0)
        return false;
    int32_t first = 0;
    get_session_words(index, &first, nullptr, nullptr);
    return (static_cast<uint32_t>(first) >> 28) == marked_session_nibble;
}

void id_manager_class::reset_file_session_numbers()
{
    if (table_)
        for (Session& s : table_->sessions)
            s.file_session = -1;
    file_counter_ = 0;
}

int32_t id_manager_class::get_file_session_number(int index) const
{
    if (!table_ || index < 0 || index >= count_)
        return -1;
    return table_->sessions[static_cast<std::size_t>(index)].file_session;
}

void id_manager_class::set_file_session_number(int index, int32_t file_session)
{
    if (table_ && index >= 0 && index < count_)
        table_->sessions[static_cast<std::size_t>(index)].file_session = file_session;
}

int32_t id_manager_class::get_file_session(int32_t number, int32_t* a, int32_t* b, int32_t* c)
{
    const int index = session_of(number, node_mask(number));
    if (index < 0)
        return 0;
    Session& s = table_->sessions[static_cast<std::size_t>(index)];
    if (s.file_session >= 0)
        return 0;
    s.file_session = ++file_counter_;
    get_session_words(index, a, b, c);
    return s.file_session;
}

int32_t id_manager_class::to_file_number(int32_t number) const
{
    const int index = session_of(number, node_mask(number));
    const int32_t file_session = get_file_session_number(index);
    return (file_session < 0 ? 0 : file_session) << 16 | (number & counter_mask);
}

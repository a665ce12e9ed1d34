/*
 * Keeps ordered lists of strings in two forms. Zor_string_list holds its contents twice, as one
 * text joined by a separator and as an array of parts; store extends both, while the other edits
 * change the array and derive the text and the count from it again through rebuild.
 * loc_string_list is a singly linked list that owns its nodes and keeps head, tail and count in
 * step. Its set operations collect the texts to keep and build the list anew, whereas sorting and
 * reversing relink the existing nodes through insert_after.
 */
#include "file_io/loc_string_list.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// ---- Zor_string_list ---------------------------------------------------------------------------

Zor_string_list::Zor_string_list(const char* text, char separator)
{
    init(text, separator);
}

// Takes over the separator as well, unlike assignment, which goes through copy and ends with '|'.
Zor_string_list::Zor_string_list(const Zor_string_list& other)
    : s_(other.s_), sl_(other.sl_), sep_(other.sep_), stored_(other.stored_)
{
}

Zor_string_list& Zor_string_list::operator=(const Zor_string_list& other)
{
    if (this != &other)
        copy(other);
    return *this;
}

// Replaces the contents by the parts of text. A null or empty text leaves an empty list that still
// has the new separator. One separator at the end is dropped first, so "a|b|" gives two parts, not
// three.
void Zor_string_list::init(const char* text, char separator)
{
    sep_ = separator;
    s_.clear();
    sl_.clear();
    stored_ = 0;
    if (text == nullptr || *text == 0)
        return;
    s_ = text;
    if (s_.back() == sep_)
        s_.pop_back();
    convert_to_array();
}

void Zor_string_list::convert_to_array()
{
    sl_.clear();
    if (s_.empty() && stored_ == 0) {
        // A text that was only the separator holds one empty part.
        stored_ = 1;
        sl_.push_back(std::string(1, sep_));
        return;
    }
    // The count follows from the separators, not from the parts found: "a||b" has two and so
    // counts 3, while the loop below extracts just "a" and "b".
    stored_ = 1 + static_cast<int>(std::count(s_.begin(), s_.end(), sep_));
    std::size_t start = 0;
    while (start <= s_.size()) {
        const std::size_t end = s_.find(sep_, start);
        const std::size_t stop = end == std::string::npos ? s_.size() : end;
        if (stop > start)
            sl_.emplace_back(s_, start, stop - start);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // Fills up with parts consisting of the separator until the array matches stored_. string and
    // the index checks rely on both being equal.
    while (static_cast<int>(sl_.size()) < stored_)
        sl_.push_back(std::string(1, sep_));
}

void Zor_string_list::destruct()
{
    s_.clear();
    sl_.clear();
    stored_ = 0;
    sep_ = 0;
}

// destruct also clears the separator, so it must be set again before something is stored.
void Zor_string_list::make_empty()
{
    destruct();
    sep_ = '|';
}

// Derives text and count from the array. It has to follow each direct change of sl_, or the two
// forms drift apart.
void Zor_string_list::rebuild()
{
    s_.clear();
    for (std::size_t i = 0; i < sl_.size(); ++i) {
        if (i > 0)
            s_ += sep_;
        s_ += sl_[i];
    }
    stored_ = static_cast<int>(sl_.size());
}

// Appends to text and array directly, which saves a rebuild. An empty text is refused, and with
// unique set so is one that is already there.
zor_boolean Zor_string_list::store(const char* text, zor_boolean unique)
{
    if (text == nullptr)
        return unique;
    if (*text == 0)
        return false;
    if (unique && exists(text))
        return false;
    if (stored_ > 0)
        s_ += sep_;
    s_ += text;
    sl_.emplace_back(text);
    stored_ = static_cast<int>(sl_.size());
    return true;
}

zor_boolean Zor_string_list::remove(const char* text)
{
    if (stored_ == 0 || text == nullptr || *text == 0)
        return false;
    // The last remaining part can be compared with the whole text, as no separator is in it.
    if (stored_ == 1) {
        if (s_ != text)
            return false;
        s_.clear();
        sl_.clear();
        stored_ = 0;
        return true;
    }
    // Removes the first match only; later duplicates stay.
    auto it = std::find(sl_.begin(), sl_.end(), text);
    if (it == sl_.end())
        return false;
    sl_.erase(it);
    rebuild();
    return true;
}

zor_boolean Zor_string_list::remove(int index)
{
    // The first part cannot be removed by index: 0 is refused just like an index past the end.
    if (index <= 0 || index >= stored_)
        return false;
    sl_.erase(sl_.begin() + index);
    rebuild();
    return true;
}

// Removes parts from index onwards until the joined text is no longer than longest, and returns
// how many went. For "aa|bb|cc|dd" with index 1, longest 6 and fewest 1 the length falls from 11
// to 8 to 5, so two parts go and "aa|dd" remains.
int Zor_string_list::remove_while_longer(int index, int longest, int fewest)
{
    if (index <= 0 || longest < 0)
        return 0;
    const auto first = static_cast<std::size_t>(index);
    // Once a part went, the buffer is the parts that are left joined.
    std::size_t joined = sl_.empty() ? 0 : sl_.size() - 1;
    for (const std::string& part : sl_)
        joined += part.size();
    std::size_t length = s_.size(), end = first, left = sl_.size();
    // Stops also when just fewest parts are left or the end is reached. The parts before index are
    // not touched. Lengths are only calculated here; the array is changed once, afterwards.
    while (length > static_cast<std::size_t>(longest) && left > static_cast<std::size_t>(std::max(fewest, index)) &&
           end < sl_.size()) {
        // A part takes its separator with it, hence the 1.
        joined -= sl_[end].size() + 1;
        length = joined;
        ++end;
        --left;
    }
    if (end == first)
        return 0;
    sl_.erase(sl_.begin() + index, sl_.begin() + static_cast<std::ptrdiff_t>(end));
    rebuild();
    return static_cast<int>(end - first);
}

// Inserts between existing parts only: index 0 and an index equal to the count are refused. Use
// store to append.
zor_boolean Zor_string_list::insert_at(const char* text, int index)
{
    if (text == nullptr || index <= 0 || index >= stored_)
        return false;
    sl_.insert(sl_.begin() + index, text);
    rebuild();
    return true;
}

zor_boolean Zor_string_list::replace(const char* text, int index)
{
    // Unlike in insert_at and remove, index 0 is allowed here.
    if (text == nullptr || index < 0 || index >= stored_)
        return false;
    sl_[static_cast<std::size_t>(index)] = text;
    rebuild();
    return true;
}

void Zor_string_list::replace(const char* old_text, const char* new_text)
{
    if (old_text == nullptr || new_text == nullptr)
        return;
    for (std::string& part : sl_)
        if (part == old_text)
            part = new_text;
    rebuild();
}

void Zor_string_list::add(const Zor_string_list& other, zor_boolean unique)
{
    // Works on a copy of the parts, because store would otherwise grow the array being walked when
    // a list is added to itself.
    const std::vector<std::string> parts = other.sl_;
    for (const std::string& part : parts)
        store(part.c_str(), unique);
}

void Zor_string_list::copy(const Zor_string_list& other)
{
    if (this == &other)
        return;
    const Zor_string_list source(other);
    // Resets the separator to '|', so the joined text may look different from the source's
    // although the parts are the same.
    make_empty();
    add(source, false);
}

void Zor_string_list::subtract(const Zor_string_list& other)
{
    if (stored_ == 0 || other.stored_ == 0)
        return;
    std::vector<std::string> kept;
    for (const std::string& part : sl_)
        if (!other.exists(part.c_str()))
            kept.push_back(part);
    sl_ = kept;
    rebuild();
}

// Keeps the order and the duplicates of this list. An empty other empties it, whereas subtract
// leaves the list alone in that case. The last argument has no effect.
void Zor_string_list::intersect(const Zor_string_list& other, zor_boolean)
{
    if (stored_ == 0)
        return;
    std::vector<std::string> kept;
    for (const std::string& part : sl_)
        if (other.exists(part.c_str()))
            kept.push_back(part);
    sl_ = kept;
    rebuild();
}

zor_boolean Zor_string_list::exists(const char* text) const
{
    return get_position(text) >= 0;
}

int Zor_string_list::get_position(const char* text) const
{
    if (text == nullptr)
        return -1;
    for (std::size_t i = 0; i < sl_.size(); ++i)
        if (sl_[i] == text)
            return static_cast<int>(i);
    return -1;
}

// Only the parts and their order count; lists with different separators can be equal.
bool Zor_string_list::operator==(const Zor_string_list& other) const
{
    return sl_ == other.sl_;
}

// An index out of range gives null. The pointer leads into the array, so it must not be kept
// across a change of the list.
const char* Zor_string_list::string(int i) const
{
    return i >= 0 && i < stored_ ? sl_[static_cast<std::size_t>(i)].c_str() : nullptr;
}

void Zor_string_list::print_for_debug(const char* title) const
{
    if (title != nullptr)
        mes_printf("%s", title);
    mes_printf("Stored=%d  Size=%d is_empty=%d\n", stored_, bufferlen() + 1, is_empty() ? 1 : 0);
    if (stored_ == 0)
        mes_printf(" ---- empty ---- ");
    for (int i = 0; i < stored_; ++i)
        mes_printf("[%2d]: %s\n", i, string(i));
    mes_flush();
}

// ---- loc_string_list ------------------------------------------------------------------------------

loc_string_list::loc_string_list(const loc_string_list& other)
{
    add(other);
}

loc_string_list& loc_string_list::operator=(const loc_string_list& other)
{
    copy(other);
    return *this;
}

loc_string_list::~loc_string_list()
{
    make_empty();
}

// Accepts empty texts, and null is stored as an empty one, in contrast to Zor_string_list::store.
// The tail pointer spares a walk through the list.
zor_boolean loc_string_list::append(const char* text, zor_boolean unique)
{
    if (unique && exists(text))
        return false;
    auto* node = new loc_string_node;
    node->text = text != nullptr ? text : "";
    if (tail_ != nullptr)
        tail_->next = node;
    else
        head_ = node;
    tail_ = node;
    ++count_;
    return true;
}

zor_boolean loc_string_list::exists(const char* text) const
{
    for (loc_string_node* n = head_; n != nullptr; n = n->next)
        if (n->text == (text != nullptr ? text : ""))
            return true;
    return false;
}

zor_boolean loc_string_list::remove(const char* text)
{
    loc_string_node* previous = nullptr;
    for (loc_string_node* n = head_; n != nullptr; previous = n, n = n->next) {
        if (n->text != (text != nullptr ? text : ""))
            continue;
        (previous != nullptr ? previous->next : head_) = n->next;
        // If the last node goes, its predecessor becomes the tail; for a single node that is null,
        // which matches the empty head.
        if (tail_ == n)
            tail_ = previous;
        delete n;
        --count_;
        return true;
    }
    return false;
}

void loc_string_list::make_empty()
{
    while (head_ != nullptr) {
        loc_string_node* next = head_->next;
        delete head_;
        head_ = next;
    }
    tail_ = nullptr;
    count_ = 0;
}

// Links an existing node in and takes it over. With after null it does not insert at the front:
// the entry becomes the sole node and the count 1. sort_by_name and reverse use this to start a
// new chain while their array still holds the other nodes.
void loc_string_list::insert_after(loc_string_node* entry, loc_string_node* after)
{
    if (entry == nullptr) {
        mes_printf("ERROR: loc_string_list::insert_after - specified entry is null.\n");
        mes_flush();
        return;
    }
    if (after == nullptr) {
        entry->next = nullptr;
        head_ = tail_ = entry;
        count_ = 1;
        return;
    }
    entry->next = after->next;
    after->next = entry;
    if (tail_ == after)
        tail_ = entry;
    ++count_;
}

// The pointers still belong to the list; they are valid until their nodes are deleted.
std::vector<loc_string_node*> loc_string_list::to_array() const
{
    std::vector<loc_string_node*> nodes;
    for (loc_string_node* n = head_; n != nullptr; n = n->next)
        nodes.push_back(n);
    return nodes;
}

void loc_string_list::sort_by_name()
{
    if (count_ < 2)
        return;
    // The nodes must be gathered first, since relinking overwrites the next pointers that a walk
    // would follow.
    std::vector<loc_string_node*> nodes = to_array();
    std::stable_sort(nodes.begin(), nodes.end(), [](const loc_string_node* a, const loc_string_node* b) {
        return std::strcmp(a->text, b->text) < 0;
    });
    loc_string_node* after = nullptr;
    // The first round passes null and starts the chain anew, later ones append behind the node
    // before. The last node thus ends with a null next.
    for (loc_string_node* n : nodes) {
        insert_after(n, after);
        after = n;
    }
    count_ = static_cast<int>(nodes.size());
}

void loc_string_list::reverse()
{
    if (count_ < 2)
        return;
    std::vector<loc_string_node*> nodes = to_array();
    loc_string_node* after = nullptr;
    // Relinks as sort_by_name does, but takes the nodes from last to first; no text is copied.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        insert_after(*it, after);
        after = *it;
    }
    count_ = static_cast<int>(nodes.size());
}

void loc_string_list::add(const loc_string_list& other)
{
    const std::vector<loc_string_node*> nodes = other.to_array();
    // The texts are copied before the first append, so a list can be added to itself and is simply
    // doubled.
    std::vector<Zor_dynstring> texts;
    for (const loc_string_node* n : nodes)
        texts.push_back(n->text);
    for (const Zor_dynstring& t : texts)
        append(t, false);
}

void loc_string_list::copy(const loc_string_list& other)
{
    if (this == &other)
        return;
    make_empty();
    add(other);
}

void loc_string_list::intersect(const loc_string_list& other)
{
    // The texts to keep are copied out because make_empty deletes the nodes that hold them.
    std::vector<Zor_dynstring> kept;
    for (loc_string_node* n = head_; n != nullptr; n = n->next)
        if (other.exists(n->text))
            kept.push_back(n->text);
    make_empty();
    for (const Zor_dynstring& t : kept)
        append(t, false);
}

void loc_string_list::subtract(const loc_string_list& other)
{
    if (other.is_empty())
        return;
    std::vector<Zor_dynstring> kept;
    for (loc_string_node* n = head_; n != nullptr; n = n->next)
        if (!other.exists(n->text))
            kept.push_back(n->text);
    make_empty();
    for (const Zor_dynstring& t : kept)
        append(t, false);
}

// Counts from 0. An index out of range gives an empty text, which cannot be told apart from a
// stored empty one.
const char* loc_string_list::get(int n) const
{
    int i = 0;
    for (loc_string_node* node = head_; node != nullptr; node = node->next, ++i)
        if (i == n)
            return node->text;
    return "";
}

bool loc_string_list::operator==(const loc_string_list& other) const
{
    // Equal counts let the loop below compare in pairs without one list ending early. The order
    // matters.
    if (count_ != other.count_)
        return false;
    for (loc_string_node *a = head_, *b = other.head_; a != nullptr && b != nullptr; a = a->next, b = b->next)
        if (a->text != b->text)
            return false;
    return true;
}

void loc_string_list::print(const char* title) const
{
    if (title != nullptr)
        mes_printf("\n---- %s --- %d strings --\n", title, count_);
    else
        mes_printf("\n---- Contents -- %d strings --\n", count_);
    int i = 0;
    for (loc_string_node* n = head_; n != nullptr; n = n->next)
        mes_printf("[%4d] %s\n", i++, n->text.content());
    mes_flush();
}

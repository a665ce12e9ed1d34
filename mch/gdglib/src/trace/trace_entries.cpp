// Result entries of the tracer and the lists that hold them.
#include "gdglib/gdg_trace.h"
#include "runtime/mem.h"
#include "runtime/mes_print.h"
#include "trace/trace_util.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <unordered_set>

namespace {
// The runtime's record pools for the blocks of the tracer, one for each
// size. They are made on first use and never taken down: a traced object
// may outlive everything that was there when it was made.
template <std::size_t Size, std::size_t Align>
mem_fixed_rec_pool& trace_pool(const char* name)
{
    static mem_fixed_rec_pool* pool = new mem_fixed_rec_pool(name, Size, 1024, Align);
    return *pool;
}

// Hands the blocks of a shared object (its count, object and record in one)
// out of the pool for their size.
template <typename T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n)
    {
        if (n != 1)
            return std::allocator<T>().allocate(n);
        return static_cast<T*>(trace_pool<sizeof(T), alignof(T)>("GDGTraceObject").mem_new());
    }
    void deallocate(T* block, std::size_t n) noexcept
    {
        if (n != 1)
            std::allocator<T>().deallocate(block, n);
        else
            trace_pool<sizeof(T), alignof(T)>("GDGTraceObject").mem_free(block);
    }
    template <typename U>
    bool operator==(const PoolAllocator<U>&) const noexcept
    {
        return true;
    }
};

// The object and its record in one block with the shared count: a traced
// object costs one record of a pool, and copies of an entry share it.
template <typename Record>
struct TracedRecord {
    Record record;
    GDGObject object;
};
} // namespace

void* GDGObjectEntry::operator new(std::size_t size)
{
    if (size != sizeof(GDGObjectEntry))
        return ::operator new(size);
    return trace_pool<sizeof(GDGObjectEntry), alignof(GDGObjectEntry)>("GDGObjectEntry").mem_new();
}

void GDGObjectEntry::operator delete(void* block, std::size_t size) noexcept
{
    if (size != sizeof(GDGObjectEntry))
        ::operator delete(block);
    else
        trace_pool<sizeof(GDGObjectEntry), alignof(GDGObjectEntry)>("GDGObjectEntry").mem_free(block);
}

GDGTraceObject gdg_trace_object_of_line(const GDGLine& line)
{
    auto held = std::allocate_shared<TracedRecord<GDGLine>>(PoolAllocator<TracedRecord<GDGLine>>());
    held->record = line;
    held->object = gdg_object_of_line(&held->record);
    return GDGTraceObject(held, &held->object);
}

GDGTraceObject gdg_trace_object_of_arc(const GDGArc& arc)
{
    auto held = std::allocate_shared<TracedRecord<GDGArc>>(PoolAllocator<TracedRecord<GDGArc>>());
    held->record = arc;
    held->object = gdg_object_of_arc(&held->record);
    return GDGTraceObject(held, &held->object);
}

namespace {
GDGVector object_point(const GDGObject& obj, double fraction, const char* which)
{
    switch (obj.type) {
    case GDGLINE:
        return obj.line()->start + obj.line()->s_vec * fraction;
    case GDGARC:
        return obj.arc()->point_at(fraction);
    case GDGELLIPTIC:
        return obj.elliptic()->point_at(fraction);
    default:
        mes_printf("ERROR: GDGObject::%s() - type '%d' not yet implemented.\n", which, obj.type);
        return GDGVector{};
    }
}
} // namespace

GDGVector gdg_object_p1(const GDGObject& obj) { return object_point(obj, 0.0, "p1"); }
GDGVector gdg_object_p2(const GDGObject& obj) { return object_point(obj, 1.0, "p2"); }
GDGVector gdg_object_pm(const GDGObject& obj) { return object_point(obj, 0.5, "pm"); }

void GDGObjectEntry::set_object(GDGTraceObject o)
{
    obj = std::move(o);
    update_points();
}

void GDGObjectEntry::update_points()
{
    if (!obj)
        return;
    if (obj->type == GDGLINE)
        obj->length = obj->line()->length();
    else if (obj->type == GDGARC)
        obj->length = obj->arc()->length();
}

namespace {
// The point at fraction 0 or 1 of the object, for lines without the dispatch
// of object_point: most entries are lines.
GDGVector end_point(const GDGObject* obj, double fraction)
{
    if (!obj)
        return {};
    if (obj->type == GDGLINE) {
        const GDGLine& l = *obj->line();
        return l.start + l.s_vec * fraction;
    }
    return object_point(*obj, fraction, fraction == 0.0 ? "p1" : "p2");
}
} // namespace

GDGVector GDGObjectEntry::p1() const { return end_point(obj.get(), 0.0); }
GDGVector GDGObjectEntry::p2() const { return end_point(obj.get(), 1.0); }

void GDGObjectEntry::copy_from(const GDGObjectEntry& e)
{
    set_object(e.obj);
    tag = e.tag;
    model_object = e.model_object;
    name = e.name;
    merged = e.merged;
    changed = e.changed;
    mark = e.mark;
    id = e.id;
}

void GDGObjectEntry::mark_merge(GDGObjectEntry& absorbed)
{
    changed = true;
    absorbed.merged = true;
}

bool GDGObjectEntry::set_name(const char* s)
{
    std::string text;
    const bool ok = gdg_set_optional_text(text, s);
    name.assign(std::move(text));
    return ok;
}

void GDGObjectEntry::append_name(const char* prefix, const char* suffix)
{
    const std::size_t extra = (prefix ? std::strlen(prefix) + 1 : 0) + (suffix ? std::strlen(suffix) + 1 : 0);
    if (name.size() + extra > static_cast<std::size_t>(INT_MAX - 1))
        return;
    name.append(prefix, suffix);
}

bool GDGObjectEntry::check(bool verbose) const
{
    const bool ok = obj && gdg_is_valid_type(obj->type);
    if (!ok && verbose)
        print("GDGObjectEntry::check FAILED", 0.05);
    return ok;
}

void GDGObjectEntry::print(const char* prefix, double t) const
{
    GDGVector a, b, m;
    if (obj) {
        a = gdg_object_p1(*obj);
        b = gdg_object_p2(*obj);
        m = gdg_object_pm(*obj);
    }
    mes_printf("%s  obj:%lx type:%s name:%s length:%6.3lf merged:%d changed:%d p1: (%6.3lf, %6.3lf) p2: (%6.3lf, "
               "%6.3lf) pm: (%6.3lf, %6.3lf)  special:%s\n",
               prefix ? prefix : "", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(obj.get())),
               obj ? gdg_object_type_name(obj->type) : "(none)", has_name() ? name.str().c_str() : "NONAME", length(),
               merged, changed, a.x, a.y, b.x, b.y, m.x, m.y, gdg_special_type_name(gdg_special_type(a, b, true, t)));
}

bool GDGObjectEntry::replace_end_point(const GDGVector& old_p, const GDGVector& new_p)
{
    if (!is_line())
        return false;
    update_points();
    const GDGVector a = p1(), b = p2();
    const bool at1 = a == old_p, at2 = b == old_p;
    if (!at1 && !at2)
        return false;
    obj->line()->set_two_points(at1 ? new_p : a, at2 ? new_p : b);
    update_points();
    return true;
}

bool GDGObjectEntry::is_special_line(int kind, bool long_only, double t) const
{
    return is_line() && obj->length > 5 * t && stat_is_special_line(p1(), p2(), kind, long_only, t);
}

double GDGObjectEntry::direction(double t) const { return gdg_direction_angle(p1(), p2(), t); }

void gdg_swap_entries(GDGObjectEntry& a, GDGObjectEntry& b)
{
    // Indices belong to the place in the chain, not to the contents.
    std::swap(a.obj, b.obj);
    std::swap(a.name, b.name);
    std::swap(a.merged, b.merged);
    std::swap(a.changed, b.changed);
    std::swap(a.mark, b.mark);
    std::swap(a.id, b.id);
    std::swap(a.tag, b.tag);
    std::swap(a.model_object, b.model_object);
}

// ---- GDGObjectList ---------------------------------------------------------

GDGObjectEntry* GDGObjectList::push(const GDGTraceObject& obj)
{
    auto e = std::make_unique<GDGObjectEntry>();
    e->id = ctx_->entry_counter++;
    e->set_object(obj);
    entries_.push_back(std::move(e));
    return entries_.back().get();
}

GDGObjectEntry* GDGObjectList::nth(int n) const
{
    return n >= 0 && n < count() ? entries_[static_cast<std::size_t>(n)].get() : nullptr;
}

GDGObjectEntry* GDGObjectList::append(const GDGTraceObject& obj, bool lookup)
{
    if (lookup)
        if (GDGObjectEntry* e = find_object(obj.get()))
            return e;
    return push(obj);
}

GDGObjectEntry* GDGObjectList::append_copy(const GDGObjectEntry& e, bool lookup)
{
    GDGObjectEntry* n = append(e.obj, lookup);
    n->copy_from(e);
    return n;
}

void GDGObjectList::append_list(const GDGObjectList& other)
{
    if (&other == this)
        return;
    for (const auto& e : other.entries_)
        append_copy(*e, false);
}

void GDGObjectList::append_moved(GDGObjectList& other)
{
    if (&other == this)
        return;
    if (other.ctx_ != ctx_) {
        append_list(other);
        other.clear();
        return;
    }
    // No reserve: a list that takes many short lists in turn grows geometrically.
    for (auto& e : other.entries_)
        entries_.push_back(std::move(e));
    other.entries_.clear();
}

void GDGObjectList::assign(const GDGObjectList& other)
{
    if (&other == this)
        return;
    clear();
    append_list(other);
}

void GDGObjectList::keep_common(const GDGObjectList& other)
{
    if (is_empty() || &other == this)
        return;
    const std::unordered_set<const GDGObject*> keep = other.object_set();
    std::erase_if(entries_, [&](const auto& e) { return !keep.count(e->obj.get()); });
}

void GDGObjectList::remove_common(const GDGObjectList& other)
{
    if (is_empty() || other.is_empty())
        return;
    if (&other == this) {
        clear();
        return;
    }
    const std::unordered_set<const GDGObject*> drop = other.object_set();
    std::erase_if(entries_, [&](const auto& e) { return drop.count(e->obj.get()) != 0; });
}

std::unordered_set<const GDGObject*> GDGObjectList::object_set() const
{
    std::unordered_set<const GDGObject*> set;
    set.reserve(entries_.size());
    for (const auto& e : entries_)
        set.insert(e->obj.get());
    return set;
}

GDGObjectEntry* GDGObjectList::insert_object_after(const GDGTraceObject& obj, const GDGObjectEntry* after)
{
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.get() == after; });
    if (!after || it == entries_.end())
        return append(obj, false);
    auto e = std::make_unique<GDGObjectEntry>();
    e->id = ctx_->entry_counter++;
    e->set_object(obj);
    return entries_.insert(it + 1, std::move(e))->get();
}

GDGObjectEntry* GDGObjectList::insert_after(const GDGTraceObject& obj, const GDGObject* after_obj)
{
    if (is_empty() || tail()->obj.get() == after_obj)
        return append(obj, false);
    const GDGObjectEntry* after = find_object(after_obj);
    if (!after)
        mes_printf("WARNING: GDGObjectList::insert_after - tried to insert after non-existing entry.");
    return insert_object_after(obj, after);
}

GDGObjectEntry* GDGObjectList::insert_after(std::unique_ptr<GDGObjectEntry> entry, const GDGObjectEntry* after)
{
    if (!entry) {
        mes_printf("ERROR: GDGObjectList::insert_after - specified entry is null.");
        return nullptr;
    }
    if (!after) {
        entries_.clear();
        entries_.push_back(std::move(entry));
        return entries_.back().get();
    }
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.get() == after; });
    if (it == entries_.end()) {
        entries_.push_back(std::move(entry));
        return entries_.back().get();
    }
    return entries_.insert(it + 1, std::move(entry))->get();
}

std::vector<GDGObjectEntry*> GDGObjectList::to_array() const
{
    std::vector<GDGObjectEntry*> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_)
        out.push_back(e.get());
    return out;
}

GDGObjectEntry* GDGObjectList::find_object(const GDGObject* obj) const
{
    for (const auto& e : entries_)
        if (e->obj.get() == obj)
            return e.get();
    return nullptr;
}

int GDGObjectList::index_of(const GDGObjectEntry* e) const
{
    if (!e)
        return -1;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->obj == e->obj)
            return static_cast<int>(i);
    return -1;
}

bool GDGObjectList::equals(const GDGObjectList& other) const
{
    if (&other == this)
        return true;
    if (count() != other.count())
        return false;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->obj != other.entries_[i]->obj)
            return false;
    return true;
}

void GDGObjectList::remove_object(const GDGObject* obj)
{
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->obj.get() == obj; });
    if (it != entries_.end())
        entries_.erase(it);
}

void GDGObjectList::reset_flags()
{
    for (auto& e : entries_)
        e->reset_flags();
}

void GDGObjectList::set_mark(bool m)
{
    for (auto& e : entries_)
        e->mark = m;
}

void GDGObjectList::update_points()
{
    for (auto& e : entries_)
        e->update_points();
}

bool GDGObjectList::replace_end_point(const GDGVector& old_p, const GDGVector& new_p)
{
    bool any = false;
    for (auto& e : entries_)
        any = e->replace_end_point(old_p, new_p) || any;
    return any;
}

void GDGObjectList::sort_by_id()
{
    // The ids sorted with the places, two 16-bit digits at a time (a stable
    // radix sort): the order of a stable sort by id, without a visit to an
    // entry for every comparison.
    const std::size_t n = entries_.size();
    if (n < 4096 || n > 0xffffffffu) { // short lists: the counts would cost more
        std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
        return;
    }
    std::vector<uint32_t> keys(n), places(n);
    bool sorted = true;
    for (std::size_t i = 0; i < n; ++i) {
        keys[i] = static_cast<uint32_t>(entries_[i]->id) ^ 0x80000000u; // signed order as unsigned
        places[i] = static_cast<uint32_t>(i);
        sorted = sorted && (i == 0 || keys[i] >= keys[i - 1]);
    }
    if (sorted)
        return;
    std::vector<uint32_t> keys2(n), places2(n);
    for (int shift = 0; shift < 32; shift += 16) {
        std::vector<std::size_t> start(65537, 0);
        for (std::size_t i = 0; i < n; ++i)
            ++start[((keys[i] >> shift) & 0xffffu) + 1];
        for (std::size_t d = 1; d < start.size(); ++d)
            start[d] += start[d - 1];
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t at = start[(keys[i] >> shift) & 0xffffu]++;
            keys2[at] = keys[i];
            places2[at] = places[i];
        }
        keys.swap(keys2);
        places.swap(places2);
    }
    std::vector<std::unique_ptr<GDGObjectEntry>> ordered(n);
    for (std::size_t i = 0; i < n; ++i)
        ordered[i] = std::move(entries_[places[i]]);
    entries_.swap(ordered);
}

std::vector<GDGVector> GDGObjectList::chain_points() const
{
    std::vector<GDGVector> pts;
    if (is_empty())
        return pts;
    pts.reserve(entries_.size() + 1);
    pts.push_back(gdg_object_p1(*entries_.front()->obj));
    for (const auto& e : entries_)
        pts.push_back(gdg_object_p2(*e->obj));
    return pts;
}

GDGObjectEntry* GDGObjectList::nearest_start(const GDGVector& p) const
{
    int at = -1;
    return nearest_start(p, 0, count(), at);
}

GDGObjectEntry* GDGObjectList::nearest_start(const GDGVector& p, int lo, int hi, int& at) const
{
    GDGObjectEntry* best = nullptr;
    double best_d = 1000000.0;
    at = -1;
    lo = std::max(lo, 0);
    hi = std::min(hi, count());
    for (int k = lo; k < hi; ++k) {
        const auto& e = entries_[static_cast<std::size_t>(k)];
        if (!e->obj)
            continue;
        const double d = gdg_point_distance(gdg_object_p1(*e->obj), p);
        if (d < best_d) {
            best_d = d;
            best = e.get();
            at = k;
        }
    }
    if (best && best_d <= 1.5 * ctx_->tolerance)
        return best;
    at = -1;
    return nullptr;
}

GDGBox GDGObjectList::box() const
{
    GDGBox box;
    if (is_empty() || !entries_.front()->obj)
        return box;
    bool first = true;
    for (const auto& e : entries_) {
        if (!e->obj)
            continue;
        const GDGBox b = GDGObjectBoundingBox[e->obj->type](e->obj.get());
        if (first)
            box = b;
        else
            box.unite(b);
        first = false;
    }
    return box;
}

bool GDGObjectList::check(bool verbose, const char* title) const
{
    if (verbose)
        mes_printf("\nStarting GDGObjectList::check %s ... \n", title ? title : "");
    int failures = 0;
    char prefix[32];
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i]->check(false)) {
            ++failures;
            std::snprintf(prefix, sizeof prefix, "[%3d] NOT OK: ", static_cast<int>(i + 1));
            entries_[i]->print(prefix, ctx_->tolerance);
        }
    if (verbose) {
        if (failures)
            mes_printf("... GDGObjectList::check finished - ERRORS in %d of %d elements.\n", failures, count());
        else
            mes_printf("... GDGObjectList::check finished - all %d elements are ok.\n", count());
    }
    return failures == 0;
}

void GDGObjectList::print(const char* title) const
{
    mes_printf("\n%s --- %d objects --\n", title ? title : "GDGObjectList", count());
    char prefix[32];
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::snprintf(prefix, sizeof prefix, "[%3d] ", static_cast<int>(i));
        entries_[i]->print(prefix, ctx_->tolerance);
    }
}

void set_unique_name(GDGObjectEntry& entry, const char* base, bool overwrite)
{
    if (entry.has_name()) {
        mes_printf("set_unique_name: old name:%s\n", entry.name.str().c_str());
        if (!overwrite)
            return;
    }
    // Kept as its parts: every result is named.
    entry.name.set_numbered(base ? base : "object", entry.id);
}

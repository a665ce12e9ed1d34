// Creation, copying and release of line, arc and ellipse records for the
// object table. Records of owned objects come zero-filled from the record
// cache and are copied field by field.

#include "ops/gdg_ops.h"
#include "ops/record_cache.h"

namespace {

double object_length(const GDGLine& l) { return GDGVectorLength(l.s_vec); }
// The sweep is signed, so the absolute value is taken: radius 2 and arc_angle -3 give 6.
double object_length(const GDGArc& a) { return std::fabs(a.radius * a.arc_angle); }
// The sweep scaled by the major radius, not a measured arc length.
double object_length(const GDGElliptic& e) { return e.maj_radius * std::fabs(e.arc_angle); }

void copy_fields(GDGLine& to, const GDGLine& from) { to = from; }
void copy_fields(GDGArc& to, const GDGArc& from) { to = from; }
void copy_fields(GDGElliptic& to, const GDGElliptic& from)
{
    // Every field through the orientation flag, as stored.
    to.copy(from);
}

// Takes the zero-filled form of the block, so a field that a copy does not set reads as zero and
// not as a previous record left it.
template <typename R>
R* new_record()
{
    return gdg_record_take<R>();
}

template <typename R>
void* copy_geometry(const GDGObject* object)
{
    R* r = new_record<R>();
    copy_fields(*r, *static_cast<const R*>(object->geometry));
    return r;
}

// Overwrites the whole object without releasing anything, so geometry it still owns must be freed
// beforehand.
template <typename R>
void create(GDGObject* object, int32_t type)
{
    *object = GDGObject{};
    object->geometry = new_record<R>();
    object->type = type;
}

// The user pointer, valid and length are set after create, which resets them. The length is
// measured from the copied record.
template <typename R>
GDGObject construct_copy(const void* record, void* user, int32_t type)
{
    GDGObject o;
    create<R>(&o, type);
    R& r = *static_cast<R*>(o.geometry);
    copy_fields(r, *static_cast<const R*>(record));
    o.user = user;
    o.valid = true;
    o.length = object_length(r);
    return o;
}

// Wraps the caller's record without copying it: the record must outlive the object, and edits of
// the object write into it. The length is measured only here, so it does not follow later changes
// made directly to the record.
template <typename R>
GDGObject construct(void* record, void* user, int32_t type)
{
    GDGObject o;
    o.geometry = record;
    o.user = user;
    o.type = type;
    o.valid = true;
    o.borrowed = true;
    o.length = object_length(*static_cast<const R*>(record));
    return o;
}

// R must be the type the block was taken as, since it picks the cache list and with it the size of
// the next record placed there. The borrowed flag is not looked at, so callers must pass owned
// geometry only.
template <typename R>
void free_geometry(GDGObject* object)
{
    gdg_record_give_back<R>(object->geometry);
    object->geometry = nullptr;
}

} // namespace

// Generates the table's entries for one record type; the first argument is pasted into the names,
// so GDGLine gives GDGLineCreate and its siblings. The type tag is passed separately because the
// templates cannot derive it from R.
#define GDG_RECORD_ENTRIES(T, TYPE)                                                                  \
    void* T##CopyGeometry(const GDGObject* object) { return copy_geometry<T>(object); }              \
    void T##FreeGeometry(GDGObject* object) { free_geometry<T>(object); }                            \
    void T##Create(GDGObject* object) { create<T>(object, TYPE); }                                   \
    GDGObject T##ConstructCopy(const void* record, void* user) { return construct_copy<T>(record, user, TYPE); } \
    GDGObject T##Construct(void* record, void* user) { return construct<T>(record, user, TYPE); }

GDG_RECORD_ENTRIES(GDGLine, GDGLINE)
GDG_RECORD_ENTRIES(GDGArc, GDGARC)
GDG_RECORD_ENTRIES(GDGElliptic, GDGELLIPTIC)

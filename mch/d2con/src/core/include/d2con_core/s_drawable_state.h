#pragma once

// The small questions the drawing, picking and copying code asks about an
// element's drawable part: which flags it carries, whether it is hidden.
//
// Flag bits of a drawable: 128 and 256 travel with a world's
// transformation reference, 512 keeps an element out of the candidates,
// 1024 hides it, 2048 marks it together with its world's relative
// transformation. Objects without a drawable leave the setters without
// effect and answer false.

#include "dbm/dbm_defs.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class D2con_world_rec;
class g2d_drawable;
class world_2d_rec;

inline constexpr uint32_t d2con_flag_keep_out = 512;
inline constexpr uint32_t d2con_flag_hidden = 1024;
inline constexpr uint32_t d2con_flag_relative = 2048;

// Copies the bits 128, 1024 and 512.
void d2con_copy_drawable_flags(const g2d_drawable& source, g2d_drawable& target);
void globals_d2con_set_hidden_flag(Zor_object* object, bool on);
void globals_d2con_set_flag_512(Zor_object* object, bool on);
bool globals_d2con_has_flag_512(Zor_object* object);
void globals_d2con_set_flag_2048(g2d_drawable& drawable, bool on);
// The world's transformation marks its points relative to its origin and
// is the model's active one (flag 1), or the world carries the flag 2048.
bool globals_d2con_world_relative_and_active(const world_2d_rec& world);
bool globals_d2con_world_relative_and_flagged(const D2con_world_rec& world);
// Hidden: the transformation of the object's world hides what it governs
// (its flag 2), or, inside a user-defined object, the object that owns the
// model is hidden; else the drawable's flag 1024.
bool d2con_world_hidden(Zor_object* object);
// The same of an object whose drawable part is at hand (the record it is
// drawn from), without asking the object for it.
bool d2con_world_hidden(Zor_object* object, const g2d_drawable* drawable);

// While one lives, d2con_world_hidden asks each world once whether it hides
// what it holds: for a drawing of the whole model, during which the model
// does not change. An inner scope leaves the outer one's answers in use.
class D2con_world_hidden_scope {
public:
    D2con_world_hidden_scope();
    ~D2con_world_hidden_scope();
    D2con_world_hidden_scope(const D2con_world_hidden_scope&) = delete;
    D2con_world_hidden_scope& operator=(const D2con_world_hidden_scope&) = delete;

private:
    std::unique_ptr<std::unordered_map<const Zor_object*, bool>> answers_;
};

#pragma once

// The least an evaluation again must do for each object of a chain, as a
// bench driver runs it (bench_replay_floor.cpp): the evaluation order kept as
// an array with each object's creator, inputs and property objects resolved;
// the move's marking and the evaluation, object by object, with only the
// state tests, flags, words and the execution an evaluation asks. The
// execution is the creator's EXECUTE, or (`on_records`) what the EXECUTE
// computes written on the records the inputs resolved to.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

class Zor_action;
class Zor_basket_rec;
class Zor_object;
class world_2d_rec;

// One object of the kept order: its creator (none for the moved value), its
// inputs and the objects its properties refer to (inputs[first..end)), and
// whether its creator's class answers the post-evaluation event.
struct Floor_step {
    Zor_object* object;
    Zor_action* creator;
    uint32_t first, end;
    bool answers_events;
};

// What an execution computes, written on the records its inputs resolved
// to (the floor of the executions): the kind and, for each, the result's
// record and the inputs' records or objects.
enum class Floor_kind : uint8_t { none, relative, between, line, crossing, sum };
struct Floor_work {
    Floor_kind kind = Floor_kind::none;
    void* result = nullptr;
    std::array<const void*, 3> in{};
    const world_2d_rec* world = nullptr;  // a relative point's reference world
};

struct Floor_order {
    std::vector<Floor_step> steps;  // the moved value first
    std::vector<Floor_work> work;   // beside each step
    std::vector<Zor_object*> inputs;
    Zor_basket_rec* basket = nullptr;  // every object's
    Zor_basket_rec* note_model = nullptr;
    uint64_t given_at = 0;  // dbm_given_rises when every parameter stood clear
};

// Appends an object of the chain, its inputs (and, found here, the objects
// its properties refer to) and, for the records' floor, its work; ends the
// program when the object is not of the plain kind the floor is written for.
void floor_add_step(Floor_order& order, Zor_object* object, std::initializer_list<Zor_object*> inputs,
                    Floor_work work = {});
// A new order whose first step is the moved value.
Floor_order floor_start_order(Zor_object* moved);
// The moved value written under its key, the order marked and evaluated by
// one floor; false when a step was not in the state the floor is written
// for, or its execution failed.
bool floor_move(Zor_object* moved, Floor_order& order, double to, bool on_records);

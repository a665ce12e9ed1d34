/*
 * Keeps the undo history of an image and walks through it. store_undo() puts a copy at the cursor
 * and drops the steps from there up. undo() leaves the cursor on the step it shows, redo() just
 * above it, which is why both compare the image with the step at the cursor before they choose
 * one.
 */
#include "raster/zor_bitmap.h"

#include "runtime/mes_print.h"

// The history is a row of slots with a cursor: slots below the cursor hold
// earlier states, slots at and above it states that redo can bring back.

namespace {

// The image becomes a copy of a step, keeping its own history and cursor.
void show_step(Zor_bitmap& image, const Zor_bitmap& step)
{
    // step belongs to the image's own history; set() moves that history aside instead of clearing
    // it, so the reference holds during the copy.
    image.set(step, true);
}

}  // namespace

zor_boolean Zor_bitmap::store_undo()
{
    if (!valid())
        return false;
    if (number_steps > 0 && !steps.empty() && steps[static_cast<std::size_t>(number_steps - 1)] &&
        *this == *steps[static_cast<std::size_t>(number_steps - 1)])
        return true;
    if (number_steps >= max_steps) {
        max_steps += 100;
        steps.resize(static_cast<std::size_t>(max_steps));
    }
    for (std::size_t i = static_cast<std::size_t>(number_steps); i < steps.size(); ++i)
        steps[i].reset();
    auto copy = std::make_unique<Zor_bitmap>();
    copy->set(*this, true);  // its own history is empty
    steps[static_cast<std::size_t>(number_steps)] = std::move(copy);
    ++number_steps;
    return true;
}

zor_boolean Zor_bitmap::undo(int n)
{
    if (number_steps <= 0 || n <= 0) {
        mes_print("INFO: nothing to undo.\n");
        return true;
    }
    // At the newest end the present image is stored first, so that redo() can return to it; the
    // decrement puts the cursor on that copy.
    if (number_steps >= max_steps || !steps[static_cast<std::size_t>(number_steps)]) {
        store_undo();
        --number_steps;
    }
    number_steps -= n;
    if (number_steps < 0)
        number_steps = 0;
    // With steps A, B, C and B shown by redo(), the cursor is 2; undo(1) moves it to 1, finds B
    // again and goes on to 0 for A.
    if (number_steps > 0 && steps[static_cast<std::size_t>(number_steps)] &&
        *this == *steps[static_cast<std::size_t>(number_steps)])
        --number_steps;
    if (steps[static_cast<std::size_t>(number_steps)])
        show_step(*this, *steps[static_cast<std::size_t>(number_steps)]);
    return true;
}

zor_boolean Zor_bitmap::redo()
{
    if (!steps.empty() && max_steps > 0 && number_steps < max_steps && steps[static_cast<std::size_t>(number_steps)]) {
        if (*this == *steps[static_cast<std::size_t>(number_steps)])
            ++number_steps;
        if (number_steps < max_steps && steps[static_cast<std::size_t>(number_steps)]) {
            show_step(*this, *steps[static_cast<std::size_t>(number_steps)]);
            ++number_steps;
            return true;
        }
    }
    mes_print("INFO: nothing to redo.\n");
    return true;
}

zor_boolean Zor_bitmap::clear_undo(int keep)
{
    if (steps.empty() || number_steps <= 0 || keep < 0 || keep >= number_steps)
        return true;
    // With five steps and keep 2, slots 3 and 4 move to 0 and 1.
    std::vector<std::unique_ptr<Zor_bitmap>> kept;
    for (int i = number_steps - keep; i < number_steps; ++i)
        kept.push_back(std::move(steps[static_cast<std::size_t>(i)]));
    for (int i = 0; i < number_steps; ++i)
        steps[static_cast<std::size_t>(i)].reset();
    for (int i = 0; i < keep; ++i)
        steps[static_cast<std::size_t>(i)] = std::move(kept[static_cast<std::size_t>(i)]);
    number_steps = keep;
    return true;
}

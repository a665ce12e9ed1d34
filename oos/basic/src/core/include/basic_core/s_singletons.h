#pragma once

// Single instances in static storage. A slot is plain zero-filled storage
// until an explicit call builds its object, never during static
// initialisation; a destruction list destroys the objects built into its
// slots, each once, in the reverse order of their construction. Nothing is
// allocated: the list runs through the slots themselves.

#include <new>
#include <utility>

class Static_instance_link {
public:
    Static_instance_link* next_built = nullptr;
    void (*destroy_built)(Static_instance_link*) = nullptr;
};

template <class T>
class Static_instance : public Static_instance_link {
public:
    // Builds the object (once: a built slot answers its object).
    template <class... Args>
    T* construct(Args&&... args)
    {
        if (!built_) {
            ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
            built_ = true;
            destroy_built = &destroy_slot;
        }
        return get();
    }
    T* get() { return built_ ? std::launder(reinterpret_cast<T*>(storage_)) : nullptr; }
    bool built() const { return built_; }
    void destroy()
    {
        if (built_) {
            built_ = false;
            std::launder(reinterpret_cast<T*>(storage_))->~T();
        }
    }

private:
    static void destroy_slot(Static_instance_link* link) { static_cast<Static_instance*>(link)->destroy(); }

    alignas(T) unsigned char storage_[sizeof(T)];
    bool built_ = false;
};

class Static_destruction {
public:
    // Enters a built slot (once); the newest is destroyed first.
    void push(Static_instance_link& slot)
    {
        for (Static_instance_link* s = newest_; s != nullptr; s = s->next_built)
            if (s == &slot)
                return;
        slot.next_built = newest_;
        newest_ = &slot;
    }
    void destroy_all()
    {
        while (newest_ != nullptr) {
            Static_instance_link* s = newest_;
            newest_ = s->next_built;
            s->next_built = nullptr;
            if (s->destroy_built != nullptr)
                s->destroy_built(s);
        }
    }
    bool empty() const { return newest_ == nullptr; }

private:
    Static_instance_link* newest_ = nullptr;
};

// The module's list of singletons, destroyed when the process exits.
Static_destruction& singleton_destruction();

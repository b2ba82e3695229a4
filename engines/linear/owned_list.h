#ifndef TREVALO_ENGINES_LINEAR_OWNED_LIST_H
#define TREVALO_ENGINES_LINEAR_OWNED_LIST_H

#include <cstdint>

// An owned array of records with its count: the shape of the linear
// optimiser's piece and group lists. Not copyable; assign copies the items.
template <class T>
struct t_owned_list {
    T* items;
    int32_t count;

    t_owned_list() : items(nullptr), count(0) {}
    ~t_owned_list() { release(); }

    // Releases the items; the list is empty afterwards.
    void release()
    {
        delete[] items;
        items = nullptr;
        count = 0;
    }

    // Replaces the items by n default records (none for n <= 0).
    void allocate(int32_t n)
    {
        release();
        if (n <= 0)
            return;
        items = new T[n];
        count = n;
    }

    // Replaces the items by copies of the other list's items.
    void assign(const t_owned_list& other)
    {
        if (&other == this)
            return;
        allocate(other.items ? other.count : 0);
        for (int32_t i = 0; i < count; ++i)
            items[i] = other.items[i];
    }

    t_owned_list(const t_owned_list&) = delete;
    t_owned_list& operator=(const t_owned_list&) = delete;
};

#endif

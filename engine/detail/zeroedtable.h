// A large table of zeros of which a search touches little: calloc takes fresh pages from the
// system as they come, already zero, so only the pages written to cost time, where a vector
// writes every element before the first is used.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace tavrino {

// T's all-zero bytes are its value as first made.
template <typename T>
class ZeroedTable {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    ZeroedTable() = default;
    explicit ZeroedTable(std::size_t size) : data_(static_cast<T*>(std::calloc(size == 0 ? 1 : size, sizeof(T))))
    {
        if (!data_)
            throw std::bad_alloc();
    }

    bool Empty() const { return !data_; }
    T& operator[](std::size_t i) { return data_.get()[i]; }

private:
    struct Free {
        void operator()(T* p) const { std::free(p); }
    };
    std::unique_ptr<T, Free> data_;
};

}  // namespace tavrino

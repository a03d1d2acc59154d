// A family of fields indexed from 1, as the game numbers them: demon_x(1) .. demon_x(6).
#pragma once

#include <array>
#include <cassert>

template <class T, int N>
struct Indexed {
    std::array<T, N> items{};

    static constexpr int size = N;

    T& operator()(int k)
    {
        assert(k >= 1 && k <= N);
        return items[k - 1];
    }
    const T& operator()(int k) const
    {
        assert(k >= 1 && k <= N);
        return items[k - 1];
    }
    bool operator==(const Indexed&) const = default;
};

// The game's state record: exactly its fields, all 0 or empty at program start.
#include <gtest/gtest.h>

#include <string>

#include "game_state.h"

namespace {

// Sorts the fields by type through overloading and counts those that aren't 0 or empty.
struct FieldCount {
    int numbers = 0;
    int handles = 0;
    int texts = 0;
    int nonzero = 0;

    void count(float x) { ++numbers, nonzero += x != 0; }
    void count(int32_t handle) { ++handles, nonzero += handle != 0; }
    void count(const std::string& text) { ++texts, nonzero += !text.empty(); }
    template <class T, int N>
    void count(const Indexed<T, N>& family)
    {
        // Recursion counts a family's elements one by one, not the family as a single field.
        for (const T& item : family.items) count(item);
    }
};

TEST(GameStateRecord, HoldsItsFieldsAllZeroOrEmptyAtProgramStart)
{
    const GameState s;
    FieldCount fields;
    visit_fields(s, [&](const char*, const auto& field) { fields.count(field); });
    // Adding or removing a field changes these totals, so they must be updated along with the
    // record.
    EXPECT_EQ(fields.numbers, 117);
    EXPECT_EQ(fields.handles, 4);
    EXPECT_EQ(fields.texts, 16);
    EXPECT_EQ(fields.nonzero, 0);
}

} // namespace

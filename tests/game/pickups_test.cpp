// The pickups and shops: each item's room, levels, box and shape, the prices, the heart's
// refill and the spell book's withdrawal after its third taking.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "staging.h"

namespace {

using staging::on_play_page;

// One item of a room: where and when it is offered, its section, and what taking it shows.
struct Item {
    std::string name;
    // Sets what the item needs in order to be had: room, level, its presence flag and, for shop
    // items, the score. The player's position is left to the test.
    std::function<void(GameState&)> offer;
    // The game's own function for this item, which both draws it and checks whether the player
    // takes it.
    std::function<void(GameState&)> section;
    // Reads the result from the state alone, so tests can treat all items alike.
    std::function<bool(const GameState&)> taken;
};

// No score is set, as this book costs nothing. Level 7 is the first to offer it: at level 6 the
// same section draws nothing.
const Item free_book{"free spell book",
                     [](GameState& s) {
                         s.room = 10;
                         s.level = 7;
                         s.spell_book_present = 1;
                     },
                     free_spell_book, [](const GameState& s) { return s.has_spell_book == 1; }};

// Level 6 is the last with the book on sale, and the score is exactly the price, so a purchase
// leaves 0.
const Item book_for_sale{"spell book for sale",
                         [](GameState& s) {
                             s.room = 10;
                             s.level = 6;
                             s.spell_book_present = 1;
                             s.score = 100000;
                         },
                         spell_book_for_sale,
                         [](const GameState& s) { return s.has_spell_book == 1; }};

const Item heart_item{"heart",
                      [](GameState& s) {
                          s.room = 13;
                          s.heart_present = 1;
                          // Low enough for the full refill of 30 to fit: 40 becomes 70, below the
                          // full 78.
                          s.energy = 40;
                      },
                      heart, [](const GameState& s) { return s.heart_present == 0; }};

const Item boots{"speed boots",
                 [](GameState& s) {
                     s.room = 8;
                     s.level = 7;
                     s.boots_for_sale = 1;
                     // Exactly the price, the least that buys the boots.
                     s.score = 400000;
                 },
                 speed_boots, [](const GameState& s) { return s.has_boots == 1; }};

const Item gun{"gun",
               [](GameState& s) {
                   s.room = 8;
                   s.gun_present = 1;
               },
               gun_pickup, [](const GameState& s) { return s.has_gun == 1; }};

const Item pack{"grenade pack",
                [](GameState& s) {
                    s.room = 8;
                    s.level = 4;
                    s.grenade_pack_present = 1;
                    // Some grenades are left over so that setting and adding can be told apart:
                    // taking the pack gives 15, where adding 15 would give 18.
                    s.grenades = 3;
                },
                grenade_pack, [](const GameState& s) { return s.grenades == 15; }};

// Runs the item's section once with the player's corner at (x, y).
GameState visit(const Item& item, float x, float y,
                const std::function<void(GameState&)>& adjust = {})
{
    GameState s;
    item.offer(s);
    // Runs after the offer so that a test can override what the offer set, such as the score. The
    // position comes last and wins over both.
    if (adjust) adjust(s);
    s.player_x = x;
    s.player_y = y;
    on_play_page([&] { item.section(s); });
    return s;
}

// The inner rows touch opposite corners of a box, and each outer row leaves it by one pixel on one
// axis only, so a failure points to a single limit. For the gun the box is x 180 to 186 and y 140
// to 144. The boots' box has no upper limit: y -40 still takes them, while 107 is too low on the
// screen.
TEST(Pickups, EachBoxIncludesItsEdgesAndNothingBeyond)
{
    struct Case {
        const Item* item;
        float x, y;
        bool taken;
    };
    const Case cases[] = {
        {&free_book, 149, 25, true},      {&free_book, 153, 32, true},
        {&free_book, 148, 25, false},     {&free_book, 154, 32, false},
        {&free_book, 150, 24, false},     {&free_book, 150, 33, false},
        {&book_for_sale, 149, 162, true}, {&book_for_sale, 153, 169, true},
        {&book_for_sale, 148, 165, false}, {&book_for_sale, 154, 165, false},
        {&book_for_sale, 150, 161, false}, {&book_for_sale, 150, 170, false},
        {&heart_item, 100, 100, true},    {&heart_item, 107, 105, true},
        {&heart_item, 99, 100, false},    {&heart_item, 108, 105, false},
        {&heart_item, 100, 99, false},    {&heart_item, 107, 106, false},
        {&boots, 101, 106, true},         {&boots, 105, 100, true},
        {&boots, 101, -40, true},         {&boots, 100, 103, false},
        {&boots, 106, 103, false},        {&boots, 101, 107, false},
        {&gun, 180, 140, true},           {&gun, 186, 144, true},
        {&gun, 179, 140, false},          {&gun, 187, 144, false},
        {&gun, 180, 139, false},          {&gun, 186, 145, false},
        {&pack, 179, 180, true},          {&pack, 184, 183, true},
        {&pack, 178, 180, false},         {&pack, 185, 183, false},
        {&pack, 179, 179, false},         {&pack, 184, 184, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item->name << " at " << c.x << "," << c.y);
        // Each row gets a fresh state through visit, so one taking cannot influence the next.
        EXPECT_EQ(c.item->taken(visit(*c.item, c.x, c.y)), c.taken);
    }
}

TEST(Pickups, ItemsAreOfferedOnlyInTheirRoomAndLevels)
{
    struct Case {
        const Item* item;
        // Spoils one condition of the offer and leaves the others met, so the row shows that this
        // condition alone hides the item.
        std::function<void(GameState&)> elsewhere;
    };
    const Case cases[] = {
        {&free_book, [](GameState& s) { s.level = 6; }},
        {&free_book, [](GameState& s) { s.room = 11; }},
        {&book_for_sale, [](GameState& s) { s.level = 7; }},
        {&heart_item, [](GameState& s) { s.room = 12; }},
        {&boots, [](GameState& s) { s.level = 6; }},
        {&boots, [](GameState& s) { s.room = 9; }},
        {&gun, [](GameState& s) { s.room = 7; }},
        {&pack, [](GameState& s) { s.level = 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->name);
        GameState s;
        c.item->offer(s);
        c.elsewhere(s);
        s.player_x = 181; // inside no box: only the drawing is looked at
        s.player_y = 60;
        const auto out = on_play_page([&] { c.item->section(s); });
        // 320 * 200 is the whole page of 64000 pixels. If each still has the play background, 120,
        // the section drew nothing at all.
        EXPECT_EQ(headless::count_colour(out.last_page, 120), 320 * 200);
    }
}

TEST(Pickups, ShapesAreDrawnInTheFrameTheItemIsTaken)
{
    struct Case {
        const Item* item;
        // Serves both as the player's corner and as the pixel looked at, so some rows take the
        // item and others do not.
        int x, y;
        // A value of 120 marks a spot the shape leaves open. Box and shape differ: the free book
        // can be taken at (153, 32), where nothing is drawn, and the heart has colour at (101,
        // 99), one row above its box.
        int colour;
    };
    const Case cases[] = {
        {&free_book, 149, 32, 4},       {&free_book, 150, 32, 15},  {&free_book, 153, 31, 4},
        {&free_book, 153, 32, 120},     {&book_for_sale, 152, 169, 15},
        {&book_for_sale, 153, 162, 4},  {&heart_item, 101, 99, 13}, {&heart_item, 106, 99, 13},
        {&heart_item, 100, 104, 120},   {&boots, 106, 105, 1},      {&boots, 103, 102, 120},
        {&gun, 186, 144, 0},            {&gun, 185, 141, 120},      {&gun, 184, 142, 0},
        {&pack, 179, 181, 2},           {&pack, 179, 180, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item->name << " pixel " << c.x << "," << c.y);
        GameState s;
        c.item->offer(s);
        s.player_x = static_cast<float>(c.x); // in or near the box; taken or not, it is drawn
        s.player_y = static_cast<float>(c.y);
        const auto out = on_play_page([&] { c.item->section(s); });
        // For a corner inside the box this shows that the shape is still drawn by the very call
        // that takes the item.
        EXPECT_EQ(out.last_page.at(c.x, c.y), c.colour);
    }
}

TEST(Pickups, ShopItemsNeedTheWholePriceAndCostIt)
{
    struct Case {
        const Item* item;
        // Scores are floats, which hold whole numbers of this size exactly, so 99999 really is one
        // point short of 100000.
        float x, y, score;
        bool bought;
        // The price is subtracted and the rest kept: 250000 - 100000 = 150000. A refused purchase
        // costs nothing.
        float score_after;
    };
    const Case cases[] = {
        {&book_for_sale, 150, 165, 99999, false, 99999},
        {&book_for_sale, 150, 165, 100000, true, 0},
        {&book_for_sale, 150, 165, 250000, true, 150000},
        {&boots, 103, 100, 399999, false, 399999},
        {&boots, 103, 100, 400000, true, 0},
        {&free_book, 150, 30, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item->name << " with " << c.score);
        // The adjustment replaces the score that the offer had set to the price.
        const GameState s =
            visit(*c.item, c.x, c.y, [&](GameState& state) { state.score = c.score; });
        EXPECT_EQ(c.item->taken(s), c.bought);
        EXPECT_EQ(s.score, c.score_after);
    }
}

TEST(Pickups, HeartRestoresThirtyEnergyUpToTheFullBar)
{
    // Pairs of energy before and after. 48 + 30 lands exactly on the limit of 78, 47 stops one
    // below it, and 78 stays where it is instead of growing to 108.
    const float cases[][2] = {{78, 78}, {48, 78}, {47, 77}, {1, 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        const GameState s = visit(heart_item, 103, 103, [&](GameState& state) {
            state.energy = c[0];
        });
        EXPECT_EQ(s.energy, c[1]);
        // The heart is used up even when the bar was already full.
        EXPECT_EQ(s.heart_present, 0);
    }
}

TEST(Pickups, GunAndPackSetTheirWeapon)
{
    // Picking up the gun must also clear its presence flag, or the section would go on offering
    // it.
    EXPECT_EQ(visit(gun, 183, 142).gun_present, 0);
    const GameState s = visit(pack, 181, 181);
    EXPECT_EQ(s.grenades, 15); // set, not added to the 3 left
    EXPECT_EQ(s.grenade_pack_present, 0);
}

// --- the spell book and its withdrawal -------------------------------------------------------

TEST(SpellBook, CarryingABookBlocksTheNextUntilItsSpellsAreSpent)
{
    GameState s;
    free_book.offer(s);
    s.player_x = 150;
    s.player_y = 28;
    // The state of a player who has taken one book and still carries it, standing inside the free
    // book's box.
    s.has_spell_book = 1;
    s.book_pickups = 1;
    on_play_page([&] {
        free_spell_book(s);
        // Checked between the two calls, because the second one changes the count again.
        EXPECT_EQ(s.book_pickups, 1);
        s.has_spell_book = 0; // the third spell took it
        free_spell_book(s);
    });
    // With the hands free the same spot gives the second book, and the count goes from 1 to 2.
    EXPECT_EQ(s.has_spell_book, 1);
    EXPECT_EQ(s.book_pickups, 2);
}

TEST(SpellBook, TheThirdBookWithdrawsItEvenOnALaterLevel)
{
    GameState s;
    book_for_sale.offer(s);
    s.level = 5;
    // Enough for exactly three books at 100000 each.
    s.score = 300000;
    s.player_x = 150;
    s.player_y = 165;
    on_play_page([&] {
        for (int book = 0; book < 2; ++book) {
            spell_book_for_sale(s);
            // Stands in for casting the spells. Without it the next call would find a book in hand
            // and take nothing. The presence flag is not touched here, so the second book also
            // shows that the first two takings leave it set.
            s.has_spell_book = 0;
        }
        EXPECT_EQ(s.book_pickups, 2);
        s.level = 6; // the level start offers the book again but keeps the count
        s.spell_book_present = 1;
        spell_book_for_sale(s);
        // The third taking clears the presence flag and sets the count back to 0, and the book is
        // still paid for.
        EXPECT_EQ(s.spell_book_present, 0);
        EXPECT_EQ(s.book_pickups, 0);
        EXPECT_EQ(s.score, 0);
        s.has_spell_book = 0;
        // A further visit with empty hands, no points and the book withdrawn gives nothing.
        spell_book_for_sale(s);
        EXPECT_EQ(s.has_spell_book, 0);
        s.level = 7;
        s.spell_book_present = 1;
        // Moves the player from the shop's box to the free book's. Their x ranges are the same,
        // 149 to 153, so x 150 fits both and only y has to change.
        s.player_y = 28;
        free_spell_book(s);
    });
    EXPECT_EQ(s.has_spell_book, 1);
    // Counting began again from 0, so this book is number one of a new three and stays on offer.
    EXPECT_EQ(s.book_pickups, 1);
    EXPECT_EQ(s.spell_book_present, 1);
}

} // namespace

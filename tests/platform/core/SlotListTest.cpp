#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/core/SlotList.h"

namespace sky {
namespace {

struct Item {
    int id = 0;
    int slot = -1;
};

using List = SlotList<Item, &Item::slot>;

std::vector<int> Ids(const List& list) {
    std::vector<int> ids;
    list.ForEach([&ids](Item& item) { ids.push_back(item.id); });
    return ids;
}

std::vector<Item> MakeItems(int count) {
    std::vector<Item> items(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) items[static_cast<size_t>(i)].id = i;
    return items;
}

TEST(SlotListTest, AWalkSkipsWhatLeavesAndLeavesWhatJoinsForTheNextWalk) {
    std::vector<Item> items = MakeItems(6);
    List list;
    for (int i = 0; i < 5; ++i) list.Add(items[static_cast<size_t>(i)]);
    std::vector<int> visited;
    list.ForEach([&](Item& item) {
        visited.push_back(item.id);
        if (item.id == 1) {
            list.Remove(items[3]);
            list.Remove(items[0]);  // already visited
            list.Add(items[5]);
        }
    });
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_FALSE(List::Contains(items[3]));
    EXPECT_EQ(list.size(), 4u);
}

TEST(SlotListTest, ClosingManyHolesKeepsTheOrderAndEverySlot) {
    // Leaving one by one, and leaving during a walk (closed when the walk ends).
    for (const bool duringWalk : {false, true}) {
        SCOPED_TRACE(duringWalk ? "during a walk" : "one by one");
        std::vector<Item> items = MakeItems(400);
        List list;
        for (Item& item : items) list.Add(item);
        auto leaveOdd = [&] {
            for (Item& item : items) {
                if (item.id % 2 == 1) list.Remove(item);
            }
        };
        if (duringWalk) {
            bool once = true;
            list.ForEach([&](Item&) {
                if (once) leaveOdd();
                once = false;
            });
        } else {
            leaveOdd();
        }
        std::vector<int> even;
        for (int i = 0; i < 400; i += 2) even.push_back(i);
        EXPECT_EQ(Ids(list), even);
        // Every item still finds its own slot: each can leave, and the rest stay in order.
        for (int i = 0; i < 400; i += 4) list.Remove(items[static_cast<size_t>(i)]);
        std::vector<int> rest;
        for (int i = 2; i < 400; i += 4) rest.push_back(i);
        EXPECT_EQ(Ids(list), rest);
        EXPECT_EQ(list.size(), rest.size());
        for (int id : rest) list.Remove(items[static_cast<size_t>(id)]);
        EXPECT_TRUE(list.empty());
    }
}

TEST(SlotListTest, SleepersKeepTheirPlaceThroughClosedHolesAndWalksKnowWhatTheyCameTo) {
    std::vector<Item> items = MakeItems(200);
    List list;
    for (Item& item : items) list.Add(item);
    list.SetAsleep(items[3], true);
    list.SetAsleep(items[151], true);
    for (int i = 100; i < 200; i += 2) list.Remove(items[static_cast<size_t>(i)]);  // closes holes
    EXPECT_TRUE(list.IsAsleep(items[3]));
    EXPECT_TRUE(list.IsAsleep(items[151]));
    EXPECT_FALSE(list.IsAsleep(items[4]));

    std::vector<bool> reachedAtVisit;
    list.ForEach([&](Item& item) {
        if (item.id == 2) {
            list.SetAsleep(items[3], false);  // not reached yet: visited in this walk
            list.Remove(items[1]);
        }
        if (item.id == 5) {
            EXPECT_TRUE(list.Reached(items[1]));  // left where the walk had been
            EXPECT_TRUE(list.Reached(items[5]));
            EXPECT_FALSE(list.Reached(items[6]));
            EXPECT_FALSE(list.Reached(items[151]));
        }
    });
    EXPECT_FALSE(list.Reached(items[0]));  // outside walks
    std::vector<int> expected;
    for (int i = 0; i < 200; ++i) {
        if (i != 1 && i != 151 && (i < 100 || i % 2 == 1)) expected.push_back(i);
    }
    EXPECT_EQ(Ids(list), expected);
    list.SetAsleep(items[151], false);
    expected.insert(std::find(expected.begin(), expected.end(), 153), 151);
    EXPECT_EQ(Ids(list), expected);  // woken in its old place
    list.Remove(items[151]);
    list.Add(items[151]);
    EXPECT_FALSE(list.IsAsleep(items[151]));
}

// Walks skip sleepers and holes many at a time: against a plain model of the list, random
// joins, leaves, sleeps and wakes, also during walks and across the words of the skip.
TEST(SlotListTest, WalksVisitWhatAPlainListWouldUnderRandomChanges) {
    constexpr size_t kItems = 300;
    std::vector<Item> items = MakeItems(static_cast<int>(kItems));
    std::vector<int> order;                   // the model: listed ids in join order,
    std::vector<int> joins(kItems, 0);        // how often each joined,
    std::vector<bool> asleep(kItems, false);  // and whether it sleeps
    List list;
    std::mt19937 random(7);
    auto listed = [&](int id) { return std::find(order.begin(), order.end(), id) != order.end(); };
    auto change = [&] {
        const size_t id = random() % kItems;
        Item& item = items[id];
        switch (random() % 4) {
            case 0:
                if (List::Contains(item)) break;
                list.Add(item);
                order.push_back(static_cast<int>(id));
                ++joins[id];
                asleep[id] = false;
                break;
            case 1:
                list.Remove(item);
                std::erase(order, static_cast<int>(id));
                break;
            default: {
                const bool sleeps = random() % 2 == 0;
                list.SetAsleep(item, sleeps);
                if (listed(static_cast<int>(id))) asleep[id] = sleeps;
            }
        }
    };
    for (size_t i = 0; i < kItems; ++i) change();
    for (int walk = 0; walk < 200; ++walk) {
        SCOPED_TRACE(walk);
        const std::vector<int> atStart = order;
        const std::vector<int> joinsAtStart = joins;
        // Due when the walk comes to it: still in the place it had at the start, and awake.
        auto due = [&](int id) {
            const auto at = static_cast<size_t>(id);
            return listed(id) && joins[at] == joinsAtStart[at] && !asleep[at];
        };
        size_t next = 0;  // the first item of atStart the walk has not come to
        list.ForEach([&](Item& item) {
            while (next < atStart.size() && atStart[next] != item.id) {
                EXPECT_FALSE(due(atStart[next])) << "passed by " << atStart[next];
                ++next;
            }
            ASSERT_LT(next, atStart.size()) << "visited out of order: " << item.id;
            EXPECT_TRUE(due(item.id)) << "visited " << item.id;
            ++next;
            for (auto i = random() % 4; i > 0; --i) change();
        });
        for (; next < atStart.size(); ++next) EXPECT_FALSE(due(atStart[next]));
        std::vector<int> awake;
        for (int id : order) {
            if (!asleep[static_cast<size_t>(id)]) awake.push_back(id);
        }
        ASSERT_EQ(Ids(list), awake);
        ASSERT_EQ(list.size(), order.size());
        for (auto i = random() % 40; i > 0; --i) change();
    }
}

}  // namespace
}  // namespace sky

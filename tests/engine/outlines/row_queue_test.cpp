#include "engine/outlines/row_queue.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

namespace velloro {
namespace {

struct Event {
    int row;
    int id;
};

// Events pushed and popped in turns, with some dropped at once along the way, as a sweep drops those it no longer
// wants: what comes off is every event kept, by row, whatever the queue's size when they go.
TEST(RowQueue, PopsTheEventsKeptByRow) {
    std::mt19937 random(7);
    for (const int count : {0, 1, 3, 4, 5, 17, 64, 65, 1000}) {
        std::uniform_int_distribution<int> row(0, count / 3 + 1);
        RowQueue<Event> queue;
        std::vector<std::pair<int, int>> held;  // row and id
        int next_id = 0;
        const auto pop_some = [&](int how_many) {
            for (int i = 0; i < how_many && !queue.empty(); ++i) {
                const Event top = queue.top();
                queue.pop();
                const auto least = std::min_element(held.begin(), held.end());
                ASSERT_EQ(top.row, least->first);
                std::erase(held, std::pair{top.row, top.id});
            }
        };
        for (int i = 0; i < count; ++i) {
            const Event event{row(random), next_id++};
            queue.push(event);
            held.push_back({event.row, event.id});
        }
        pop_some(count / 4);
        const auto kept = [](int id) { return id % 3 != 1; };
        queue.keep_only([&](const Event& event) { return kept(event.id); });
        std::erase_if(held, [&](const std::pair<int, int>& e) { return !kept(e.second); });
        EXPECT_EQ(queue.size(), held.size());
        for (int i = 0; i < count / 2; ++i) {
            const Event event{row(random) + count / 8, next_id++};
            queue.push(event);
            held.push_back({event.row, event.id});
        }
        pop_some(2 * count);
        EXPECT_TRUE(queue.empty()) << count;
        EXPECT_TRUE(held.empty()) << count;
    }
}

}  // namespace
}  // namespace velloro

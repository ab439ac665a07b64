// The search of pull orders and its worker processes, with a fake player in
// place of the level: the player decides each order by a small rule.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

#include "level/checker/CheckerWorkers.h"
#include "level/checker/OrderSearch.h"

namespace ph {
namespace {

// Three pins. Pulling pin 0 first loses at once; pulling pin 2 first wins at
// once; after pin 1 first, the order decides at its end: a win when pin 0 is
// pulled last. Each play takes a simulated second.
PlayOutcome ThreePinRule(const std::vector<int>& order, size_t& decidedAt, double& sim) {
    sim += 1.0;
    if (order[0] == 0) {
        decidedAt = 1;
        return PlayOutcome::Loss;
    }
    if (order[0] == 2) {
        decidedAt = 1;
        return PlayOutcome::Win;
    }
    decidedAt = order.size();
    return order.back() == 0 ? PlayOutcome::Win : PlayOutcome::Undecided;
}

// Shares searched apart find the same counts, whichever share comes back first.
void ExpectSameCounts(const OrderTally& a, const OrderTally& b) {
    EXPECT_EQ(a.orders, b.orders);
    EXPECT_EQ(a.replays, b.replays);
    EXPECT_EQ(a.wins, b.wins);
    EXPECT_EQ(a.losses, b.losses);
    EXPECT_EQ(a.undecided, b.undecided);
    EXPECT_EQ(a.pruned, b.pruned);
    EXPECT_DOUBLE_EQ(a.sim, b.sim);
}

TEST(OrderSearch, AnOrderDecidedEarlyStandsForEveryOrderSharingItsPulls) {
    OrderTally t = OrderSearch::Search(ThreePinRule, 3, {0, 1, 2}, 100);
    // 0 first: one play covers 2 orders; 1 first: two plays of 1 order each;
    // 2 first: one play covers 2 orders.
    EXPECT_EQ(t.replays, 4);
    EXPECT_EQ(t.orders, 6);
    EXPECT_EQ(t.losses, 2);
    EXPECT_EQ(t.wins, 3);  // [1 2 0] and both orders starting with 2
    EXPECT_EQ(t.undecided, 1);
    EXPECT_FALSE(t.pruned);
    EXPECT_EQ(t.winningOrder, (std::vector<int>{1, 2, 0}));
    EXPECT_DOUBLE_EQ(t.sim, 4.0);
}

TEST(OrderSearch, TheBudgetOfPlaysPrunesTheSearch) {
    OrderTally t = OrderSearch::Search(ThreePinRule, 3, {0, 1, 2}, 2);
    EXPECT_EQ(t.replays, 2);
    EXPECT_TRUE(t.pruned);
    EXPECT_EQ(t.orders, 3);  // the loss covering 2, then [1 0 2] undecided
}

TEST(OrderTally, TheWorkersJsonCarriesEveryCount) {
    OrderTally t = OrderSearch::Search(ThreePinRule, 3, {0, 1, 2}, 100);
    std::optional<OrderTally> back = OrderTally::FromJson(t.ToJson());
    ASSERT_TRUE(back);
    ExpectSameCounts(*back, t);
    EXPECT_EQ(back->winningOrder, t.winningOrder);
    EXPECT_FALSE(OrderTally::FromJson("not json"));
    EXPECT_FALSE(OrderTally::FromJson(R"({"wins": "many"})"));
}

TEST(CheckerWorkers, WorkerProcessesFindWhatOneProcessFinds) {
    OrderTally one = CheckerWorkers::Search(ThreePinRule, 3, 1, 100, "fake");
    OrderTally two = CheckerWorkers::Search(ThreePinRule, 3, 2, 100, "fake");
    ExpectSameCounts(two, one);
    EXPECT_EQ(two.winningOrder, one.winningOrder);
    EXPECT_FALSE(two.winningOrder.empty());
}

// Lowers the limit of open files so that no new descriptor can be opened:
// pipe() fails in this process until the guard goes.
class NoFreeDescriptors {
  public:
    NoFreeDescriptors() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        const int lowestFree = dup(0);
        if (lowestFree >= 0) close(lowestFree);
        rlimit lowered = saved_;
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree < 0 ? 0 : lowestFree);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~NoFreeDescriptors() { setrlimit(RLIMIT_NOFILE, &saved_); }

  private:
    rlimit saved_{};
};

TEST(CheckerWorkers, WithoutAPipeEveryShareIsSearchedInThisProcessAndCounted) {
    OrderTally one = CheckerWorkers::Search(ThreePinRule, 3, 1, 100, "fake");
    OrderTally two;
    {
        NoFreeDescriptors guard;
        int probe[2];
        ASSERT_NE(pipe(probe), 0) << "the descriptor limit did not take";
        two = CheckerWorkers::Search(ThreePinRule, 3, 2, 100, "fake");
    }
    ExpectSameCounts(two, one);
    EXPECT_FALSE(two.winningOrder.empty());
}

TEST(CheckerWorkers, AWorkerThatDiesLeavesItsShareUndecided) {
    // The worker that gets the orders starting with pin 1 dies; the others
    // go to the worker left.
    auto dying = [](const std::vector<int>& order, size_t& decidedAt, double& sim) {
        if (order[0] == 1) _exit(3);
        return ThreePinRule(order, decidedAt, sim);
    };
    OrderTally t = CheckerWorkers::Search(dying, 3, 2, 100, "fake");
    EXPECT_EQ(t.orders, 6);
    EXPECT_EQ(t.losses, 2);
    EXPECT_EQ(t.wins, 2);
    EXPECT_EQ(t.undecided, 2);  // the dead worker's two orders
    EXPECT_EQ(t.winningOrder, (std::vector<int>{2}));
}

}  // namespace
}  // namespace ph

// Termination signals reach the event loop as calls, for one instance after another.

#include "platform/TerminationSignals.h"

#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// An instance that has gone leaves nothing behind: the next one in the same process takes the
// signals as the first did.
TEST(TerminationSignals, EachInstanceAfterTheLastTakesTheSignals)
{
    for (int round = 0; round < 2; ++round) {
        int received = 0;
        qx::TerminationSignals termination([&received](int signal) { received = signal; });
        // Raised without a handler, the signal would end the test program.
        ASSERT_TRUE(termination.Active()) << "instance " << round + 1;
        ASSERT_EQ(::raise(SIGHUP), 0);
        EXPECT_TRUE(QTest::qWaitFor([&received] { return received != 0; }, 10000)) << round;
        EXPECT_EQ(received, SIGHUP);
    }
}

} // namespace

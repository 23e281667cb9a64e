/*
 * Checks how a Dispatcher delivers to its listeners: in which order, to whom after changes made in
 * mid-delivery, and what the sender gets back. The tests send small numbers on one topic and
 * compare what each Ear recorded.
 */
#include "support/Testing.h"

namespace mirvala::test {
namespace {

constexpr Topic<int> NUMBER{"number"};

struct Ear : QObject {
    void hear(int number) { heard.append(number); }
    // The negated number shows in the one list which of the two methods was called.
    void hearAgain(int number) { heard.append(-number); }
    QList<int> heard;
};

TEST(Events, SubscribingTwiceIsOnceAndEndsWithTheOwner)
{
    Dispatcher dispatcher;
    auto ear = std::make_unique<Ear>();
    dispatcher.listen(NUMBER, ear.get(), &Ear::hearAgain);
    dispatcher.listen(NUMBER, ear.get(), &Ear::hear);
    // The repeat neither adds a call nor moves the first subscription: sending 1 records -1, then
    // 1.
    dispatcher.listen(NUMBER, ear.get(), &Ear::hearAgain);
    dispatcher.send(NUMBER, 1);
    dispatcher.send(Topic<QString>{"number"}, "another type is another topic");
    stopListening(ear.get());
    dispatcher.send(NUMBER, 2);
    dispatcher.listen(NUMBER, ear.get(), &Ear::hear);
    dispatcher.send(NUMBER, 3);
    EXPECT_EQ(ear->heard, QList({-1, 1, 3}));

    ear.reset();
    EXPECT_FALSE(dispatcher.hasListener(NUMBER));
}

TEST(Events, ListenersMayChangeEverythingDuringADelivery)
{
    auto dispatcher = std::make_unique<Dispatcher>();
    Ear first, removed, added;
    // Sending 1 skips both removed, dropped before its turn, and added, which joined too late.
    // Sending 2 reaches added once, although it has been subscribed twice by then. Sending 3
    // destroys the dispatcher within its own send(), so added misses it.
    dispatcher->listen(NUMBER, &first, [&](int number) {
        dispatcher->unlisten(NUMBER, &removed);
        dispatcher->listen(NUMBER, &added, &Ear::hear);
        if (number == 3)
            dispatcher.reset();
    });
    dispatcher->listen(NUMBER, &removed, &Ear::hear);
    for (int number : {1, 2, 3})
        dispatcher->send(NUMBER, number);

    EXPECT_TRUE(removed.heard.isEmpty());
    EXPECT_EQ(added.heard, QList{2});
}

TEST(Events, TheSenderLearnsOfVetoesAndExceptions)
{
    Dispatcher dispatcher;
    Ear judge, last;
    dispatcher.listen(NUMBER, &judge, [](int number) {
        if (number < 0)
            throw std::range_error("negative");
        return number == 0 ? Reply::Consume : Reply::Veto;
    });
    dispatcher.listen(NUMBER, &last, &Ear::hear);

    EXPECT_THROW(dispatcher.send(NUMBER, -1), std::range_error);
    EXPECT_TRUE(dispatcher.send(NUMBER, 0).consumed);
    EXPECT_TRUE(dispatcher.send(NUMBER, 1).vetoed);
    // The exception at -1 and Consume at 0 end the delivery before last; a veto does not, so 1
    // arrives.
    EXPECT_EQ(last.heard, QList{1});
}

} // namespace
} // namespace mirvala::test

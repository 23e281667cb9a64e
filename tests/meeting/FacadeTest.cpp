// The facade's members: found by name, replaced, and removed from inside their own handlers.
#include "meeting/facade/Notifications.h"
#include "meeting/proxies/SmallProxies.h"
#include "support/Testing.h"

namespace mirvala::test {
namespace {

class Quitter : public Mediator {
public:
    Quitter(const QString& name, Dispatcher& view) : Mediator(name)
    {
        facade().listen(notify::CLOSE_CLASS, this, &Quitter::quit);
        view.listen(notify::CLOSE_CLASS, this, &Quitter::quit);
    }

    int calls = 0;

private:
    void quit()
    {
        facade().removeMediator("first");
        facade().removeMediator("second");
        ++calls;
    }
};

class Facade : public testing::Test {
protected:
    ~Facade() override { facade.clear(); }

    ApplicationFacade& facade = ApplicationFacade::getInstance();
};

TEST_F(Facade, ARemovedMediatorHearsNothingMoreAndGoesLater)
{
    Dispatcher view;
    const QPointer first = facade.registerMediator(std::make_unique<Quitter>("first", view));
    const QPointer second = facade.registerMediator(std::make_unique<Quitter>("second", view));
    EXPECT_EQ(facade.retrieveMediator<Quitter>("second"), second);

    facade.send(notify::CLOSE_CLASS);
    view.send(notify::CLOSE_CLASS);
    EXPECT_FALSE(facade.hasMediator("first"));
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second->calls, 0);

    settle();
    EXPECT_FALSE(first || second);
}

TEST_F(Facade, ASecondStartUpReplacesWhatTheFirstLeft)
{
    int runs = 0;
    const auto prepareModel = [&](QObject*) {
        ++runs;
        facade.registerProxy(std::make_unique<MeetingHistoryProxy>());
    };
    facade.registerCommand(notify::STARTUP, prepareModel);
    facade.startup(nullptr);
    MeetingHistoryProxy* history = facade.retrieveProxy<MeetingHistoryProxy>();
    for (const char* number : {"1", "2", "1"})
        history->pushMeetingJoined({.meetingNumber = number});
    EXPECT_EQ(history->meetingJoined().size(), 2);

    facade.registerCommand(notify::STARTUP, prepareModel);
    facade.startup(nullptr);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(facade.retrieveProxy<MeetingHistoryProxy>()->meetingJoined().isEmpty());
    facade.registerCommand(notify::STARTUP, [](QObject*) {});
}

} // namespace
} // namespace mirvala::test

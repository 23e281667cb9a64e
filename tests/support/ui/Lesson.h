// A class on the local servers, and real clients that have entered it.
#pragma once

#include "support/ui/Client.h"

namespace mirvala::test {

/// A client with the steps that every scenario in a classroom takes.
class Member : public Client {
public:
    using Client::Client;

    /// Waits for the classroom and dismisses the headset notice, which moves the client's clock on by five seconds.
    void arrive();
    bool isInClass() { return has("workspace"); }

    /// Brings the title bar into sight, putting the pen away if it is out.
    void showTitleBar();
    void openSharingList();
    /// As host or presenter. Returns once the board is on the screen, with the pen out.
    void newWhiteboard();

    void leave();
    void endClass();

    /// Opens the sheet of a row in the people list: her own offers her the host role.
    void openRow(const QString& name);
    /// Takes the host role with its password, from the sheet of her own row.
    void becomeHost(const QString& ownRow);

    /// Lets the slides and wipes that are under way finish.
    void finishEffects() { advanceClock(400ms); }
};

class Lesson : public testing::Test {
protected:
    /// Starts a client with a link into the demo class and waits until it has arrived. It lives as long as the test.
    Member& enter(UserType type, const QString& name, const QStringList& options = {});
    Member& enterHost(const QStringList& options = {}) { return enter(UserType::Host, "Teacher", options); }
    Member& enterPupil(const QString& name, const QStringList& options = {})
    {
        return enter(UserType::Attendee, name, options);
    }

    /// Opens the quiz maker from the more menu behind the button named and writes its first question, with two
    /// choices, 4 and 7.
    static void writePrimeQuestion(Client& host, const QString& moreButton = "more");
    /// Publishes a quiz of that one question.
    static void publishPrimeQuiz(Client& host, const QString& moreButton = "more");

    PortalClass& demoClass() { return *servers.portal().find(Portal::DEMO_CLASS); }
    HostedConference& conference() { return servers.conferences().conference(Portal::DEMO_CLASS); }

    LocalServers servers;

private:
    std::vector<std::unique_ptr<Member>> m_members;
};

} // namespace mirvala::test

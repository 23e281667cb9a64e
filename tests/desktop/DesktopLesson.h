// A class with desktop clients in processes of their own, beside the phones of a lesson.
#pragma once

#include "runtime/Texts.h"
#include "support/Environment.h"
#include "support/TcpRelay.h"
#include "support/ui/Lesson.h"

#include <QFile>
#include <QImage>
#include <QUuid>

namespace mirvala::test {

/// How much ink a grab of a board holds: its dark pixels, every second one each way.
inline int inked(const QImage& board)
{
    int dark = 0;
    for (int y = 0; y < board.height(); y += 2)
        for (int x = 0; x < board.width(); x += 2)
            dark += qGray(board.pixel(x, y)) < 128;
    return dark;
}

class DesktopLesson : public Lesson {
protected:
    /// A desktop client opened on a launch file with these parameters, not yet waited for.
    Client& launchDesktop(const QByteArray& parameters, const QStringList& options = {})
    {
        const QString file = scratchPath(QUuid::createUuid().toString(QUuid::Id128) + ".json");
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(parameters);
        out.close();
        m_desktops.push_back(std::make_unique<Client>(servers, QStringList{"--launch", file} + options));
        return *m_desktops.back();
    }
    Client& launchDesktop(const DesktopLaunch& launch, const QStringList& options = {})
    {
        return launchDesktop(servers.portal().launch(launch), options);
    }

    /// A desktop client with the test devices on its way into the class, not yet waited for.
    Client& startDesktop(const QString& role, const QString& name, const QString& customer = "classic")
    {
        return launchDesktop({.role = role, .userName = name, .customer = customer}, {"--test-devices"});
    }

    /// A desktop client in the classroom, by default in the plain classic frame, past its device guide.
    Client& enterDesktop(const QString& role, const QString& name, const QString& customer = "classic")
    {
        Client& client = startDesktop(role, name, customer);
        client.waitFor("middleGroup");
        // The demo class is interactive, so the guide comes to every role, pupils too. Left to its own 2 s of real
        // time it opens over whatever the test does then, which on a slow machine is the middle of the lesson.
        client.skipDeviceGuide();
        return client;
    }

    /// A desktop client in the classroom whose link to the conference runs through `line`, which the test can cut.
    /// A `userId` of "0" makes a guest without an account.
    Client& enterDesktopThrough(const TcpRelay& line, const QString& role, const QString& name,
                                const QString& userId = {})
    {
        demoClass().setParameter("serverPort", QString::number(line.port()));
        Client& client = launchDesktop({.role = role, .userName = name, .customer = "classic", .userId = userId},
                                       {"--test-devices"});
        client.waitFor("middleGroup");
        client.skipDeviceGuide();
        demoClass().parameters.pop_back();
        return client;
    }

    /// The host picks free chat in the class settings, with real clicks.
    static void freeTheChat(Client& host)
    {
        host.tap("setting");
        host.tap("classModeButton");
        host.tap("chatModeList");
        host.tap("entry:" + localized("MediaSettingChatModeFree"));
        host.back();
    }

    /// Publishes a vote card from the more menu.
    static void publishCard(Client& host, const QString& card)
    {
        host.tap("more");
        host.tap("moreMenu/polling");
        host.waitFor("RCVote/" + card);
        host.advanceClock(1s);
        host.hover("RCVote/" + card);
        host.tap("RCVote/" + card + "/publishButton");
    }

    void closeDesktops() { m_desktops.clear(); }
    void closeDesktop(const Client& client)
    {
        std::erase_if(m_desktops, [&](const auto& each) { return each.get() == &client; });
    }

private:
    std::vector<std::unique_ptr<Client>> m_desktops;
};

} // namespace mirvala::test

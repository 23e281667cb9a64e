// The desktop's screens and prompts in both languages and at two window sizes, saved for a person to look at.
#include "runtime/Texts.h"
#include "support/Environment.h"
#include "support/ui/Lesson.h"

#include <QFile>
#include <QUuid>

namespace mirvala::test {
namespace {

// One run of the tour. The language goes both to the client's --language option and into the names
// of the saved pictures.
struct Look {
    const char* language;
    QSize window;
};

class DesktopTour : public Lesson, public testing::WithParamInterface<Look> {
protected:
    // Starts a desktop client on a launch file holding the portal's answer. The file gets a fresh
    // UUID as its name, so that the host and the pupil of one test don't overwrite each other's.
    Client& open(const DesktopLaunch& launch)
    {
        const QString file = scratchPath(QUuid::createUuid().toString(QUuid::Id128) + ".json");
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(servers.portal().launch(launch));
        out.close();
        m_clients.push_back(std::make_unique<Client>(
            servers, QStringList{"--launch", file, QString("--language=") + GetParam().language}));
        Client& client = *m_clients.back();
        client.resizeWindow(GetParam().window);
        return client;
    }
    // Advances the client's clock and lets it settle before the picture is taken. For "login" in
    // the first look the name is desktop-login-zh_CN-1440x900, so no two looks share a file.
    void shot(Client& client, const QString& what)
    {
        client.advanceClock(600ms);
        settle(100ms);
        client.screenshot(QString("desktop-%1-%2-%3x%4")
                              .arg(what, GetParam().language)
                              .arg(GetParam().window.width())
                              .arg(GetParam().window.height()));
    }
    /// What a person reading the screen must never meet.
    static void expectNoRawText(Client& client)
    {
        for (const QString& text : client.texts())
            EXPECT_FALSE(text.contains("qsTrId") || text.startsWith("mobile") || text == "undefined")
                << text.toStdString();
    }

private:
    // Held by pointer, so that a reference returned by open() stays valid when a later client
    // makes the vector grow.
    std::vector<std::unique_ptr<Client>> m_clients;
};

TEST_P(DesktopTour, EveryScreenAndPromptOfTheClassicFrame)
{
    // Sets the locale of the test's own process, from which localized() takes the text expected on
    // the client's screen.
    setTextLocale(QString(GetParam().language).replace('-', '_'));
    // An unverified password brings the login screen first; the pupil below goes straight to the
    // classroom.
    Client& host = open({.role = "host", .userName = "Teacher", .customer = "classic", .passwordVerified = false});
    host.waitFor("conformButton");
    shot(host, "login");
    host.type("passwordInput", "wrong");
    host.tap("conformButton");
    EXPECT_EVENTUALLY(host.shows(localized("EnterHostPasswordAgain")));
    shot(host, "login-refused");
    host.type("passwordInput", "teach");
    host.tap("conformButton");
    host.waitFor("middleGroup");
    host.skipDeviceGuide();
    shot(host, "classroom-host");
    expectNoRawText(host);

    host.tap("more");
    host.waitFor("moreMenu/exit");
    shot(host, "more-menu");
    host.tap("moreMenu/exit");
    host.waitFor("closeClassButton");
    shot(host, "exit-host");
    // Dismisses the exit prompt, so that closing the window is tried from inside the class.
    host.tap("closeButton");
    host.closeWindow();
    host.waitFor("conformButton");
    shot(host, "close-window");
    host.tap("cancelButton");

    Client& pupil = open({.role = "normal", .userName = "Dora", .customer = "classic"});
    pupil.waitFor("middleGroup");
    pupil.skipDeviceGuide();
    shot(pupil, "classroom-pupil");
    expectNoRawText(pupil);
    pupil.tap("more");
    pupil.tap("moreMenu/exit");
    pupil.waitFor("exitButton");
    shot(pupil, "exit-pupil");
}

INSTANTIATE_TEST_SUITE_P(
    Looks, DesktopTour,
    testing::Values(Look{"zh_CN", {1440, 900}}, Look{"en_US", {1440, 900}}, Look{"zh_CN", {1024, 640}},
                    Look{"en_US", {1024, 640}}),
    [](const testing::TestParamInfo<Look>& info) {
        // Gives names such as zh_CN_1440. GoogleTest needs them unique and without hyphens, so two
        // looks of the same language and width would clash.
        return QString("%1_%2").arg(info.param.language).arg(info.param.window.width()).toStdString();
    });

} // namespace
} // namespace mirvala::test

/*
 * Gives each set of servers a scratch folder with a random name and ports of its own, and tells
 * clients where the servers are, through a settings file or by filling the Config of this process.
 */
#include "support/LocalServers.h"

#include "foundation/Config.h"
#include "foundation/Util.h"
#include "support/Testing.h"

#include <QUuid>

namespace mirvala::test {

LocalServers::LocalServers() : DevServer(scratchPath(QUuid::createUuid().toString(QUuid::Id128)), Ports::any()) {}

void LocalServers::startPlugins()
{
    // The plug-ins' real ports are known only once they have started, so they are copied into the
    // settings afterwards.
    DevServer::startPlugins(0, 0, 0);
    settings().mediaPluginPort = mediaPlugin().port();
    settings().capturePluginPort = capturePlugin().port();
    settings().recordPluginPort = recordPlugin().port();
}

QString LocalServers::settingsFile(const QString& moreLines)
{
    // `moreLines` follow the [secrets] section and belong to it until they open another one. The
    // texts go in with a single arg() call, so a "%1" within one of them stays as it is.
    const QString lines =
        QString("[portal]\nport = %1\n[servers]\ndocumentPort = %2\n[secrets]\nsigningSecret = %3\n%4")
            .arg(QString::number(ports().portal), QString::number(ports().documents), settings().signingSecret,
                 moreLines);
    return writeScratchFile(QUuid::createUuid().toString(QUuid::Id128) + ".ini", lines.toUtf8());
}

// `number` must be a class that the portal knows, since its host key is looked up there at the
// end.
void LocalServers::configureFor(UserType type, const QString& userName, const QString& number)
{
    QObject owner;
    // The portal answers in this same process, so this stays empty until the wait below lets
    // events run.
    std::optional<XmlElement> parameters;
    http::post(&owner, portal().http().url("/qz/meeting/getMeetingParam.do"), {{"meetingNumber", number}},
               [&](const http::Response& response) { parameters = XmlElement::parse(response.body); });
    ASSERT_EVENTUALLY(parameters);

    Config& state = config();
    state.resetClassState();
    state.clientType = Config::CT_LIVEEDUCATION;
    state.parseConfigXML(*parameters);
    state.userRole = type == UserType::Host ? "host" : type == UserType::Presenter ? "presenter" : "normal";
    state.userID = state.userName = userName;
    state.nodeID = Util::genarateNodeID();
    state.confID = number;
    state.hostKey = portal().find(number)->hostKey;
}

} // namespace mirvala::test

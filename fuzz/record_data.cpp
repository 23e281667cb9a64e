// The actions that a recording holds, as the record player reads them from its stream and a host replays them as
// live: whatever an action carries, the model drops it or takes it in. The first byte chooses who replays and which
// kind of action it is; the rest is the action's AMF object.
#include "foundation/Config.h"
#include "meeting/facade/Notifications.h"
#include "meeting/proxies/MeetingProxy.h"
#include "support/Input.h"

#include <QCoreApplication>

using namespace mirvala;
using namespace RCApeEvent;

namespace {

const QString KINDS[] = {nameOf(E_STREAM_PUBLISH), nameOf(E_SCR_PUBLISH),   nameOf(E_TABBAR_NEW),
                         nameOf(E_TABBAR_UPDATE),  nameOf(E_TABBAR_DELETE), nameOf(E_CHAT_NOTIFY),
                         nameOf(E_MEDIA_DATA),     nameOf(E_DOC_UPDATE),    nameOf(E_WBD_DATA),
                         nameOf(E_DOC_ANNOTATION), nameOf(E_WBD_LASER_PEN), nameOf(E_VOTE_SUBMIT)};

Config replayer(bool isRecordPlayer)
{
    Config c;
    c.clientType = isRecordPlayer ? Config::CT_RECORDPLAYER : Config::CT_LIVEEDUCATION;
    c.setHost(!isRecordPlayer);
    c.isOpenShamLive = !isRecordPlayer;
    c.isAvailableShamlive = true;
    c.recordClockOrigin = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::needEventLoop();
    fuzzing::quietLog();
    if (size < 1)
        return 0;

    amf::Array values;
    try {
        values = amf::decode0(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    } catch (const DecodeError&) {
        return 0;
    }
    if (values.empty() || !values.front().as<amf::Object>())
        return 0;
    amf::Object action = values.front().toObject();
    action.set("type", KINDS[(data[0] >> 1) % std::size(KINDS)]);

    // Each input meets a class of its own, as a recording's actions would otherwise pile up in its rows.
    config() = replayer(data[0] & 1);
    MeetingProxy meeting;
    meeting.onJoinConference();
    meeting.onReceivedRecordData(action);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

#include "classroom/video/link/StreamNames.h"

#include "foundation/Config.h"
#include "protocol/pdu/DataPdus.h"
#include "runtime/Clock.h"

namespace mirvala::streamnames {

QString ofChannel(const QString& confID, int channelID)
{
    return confID + '_' + QString::number(channelID);
}

QString iosCopyOf(const QString& name)
{
    return name + "_ios";
}

QString recordingOf(const QString& name)
{
    return name + '_' + Clock::now().toString(u"yyyy-M-d-H-m-s");
}

QString addOwnerRoleToStreamNameForPublish(const QString& name)
{
    return addOwnerRoleToStreamNameForPlay(config().isHost() ? NR_MASTER : NR_NORMAL, name);
}

QString addOwnerRoleToStreamNameForPlay(int role, const QString& name)
{
    if (config().customer != Config::customerQuobel)
        return name;
    return name + (role == NR_MASTER ? "_tav" : "_sav");
}

} // namespace mirvala::streamnames

// The names under which channels are published, played and recorded on the media server.
#pragma once

#include <QString>

namespace mirvala::streamnames {

/// "42_983041"
QString ofChannel(const QString& confID, int channelID);
/// The copy for players that cannot decode H.264.
QString iosCopyOf(const QString& name);
/// The name with the local time: "42_983041_2015-8-14-20-39-7".
QString recordingOf(const QString& name);

// The Quobel edition tells the teacher's stream from the students' by a suffix; elsewhere the name stays.
QString addOwnerRoleToStreamNameForPublish(const QString& name);
QString addOwnerRoleToStreamNameForPlay(int role, const QString& name);

} // namespace mirvala::streamnames

// What the class entry screen is opened with, how a launch link becomes that, and why entering can fail.
#pragma once

#include "runtime/Numbers.h"

namespace mirvala {

struct ClassEntry {
    OptionalText meetingid;
    OptionalText loginKey;
    OptionalText userName;
    OptionalText userId;
    OptionalText userType;
    OptionalText userrole;
    OptionalText serverIp; ///< a launch link's portal
    OptionalText siteDomain;
    OptionalText timestamp, otherType, beginTime, endTime, meetingKey;

    // Of a recorded class or a video.
    QString type;
    QString stream;
    QString title;

    bool operator==(const ClassEntry&) const = default;
};

namespace LaunchLink {

/// A portal's links carry the name percent-encoded. A companion app may hand its own name as it stands, and then a
/// name that cannot be decoded is kept as it came instead of ending the link there.
enum class Name { Decoded, DecodedOrAsItCame };

/// Reads "…//number,key,name,user id,user type,portal,site domain" and takes the user id, the portal and the site
/// domain into Config. It stops at a field that is missing or malformed. Nothing if the text has no "//".
std::optional<ClassEntry> apply(const QString& link, Name name = Name::Decoded);

/// For the log.
QString withoutKey(const QString& link);

} // namespace LaunchLink

/// The class entry screen's result record.
enum class EntryFailure { WrongKey, NoSuchRoom, JoinFailed };
/// Its record when the user was in the class and it has ended. That calls for no message, unless the class refused
/// the user on the way back from a lost link.
struct ClassLeft {
    std::optional<EntryFailure> failure;
};

QString describe(EntryFailure failure);

} // namespace mirvala

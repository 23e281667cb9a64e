// A received chat message, as the panels queue, show and keep it.
#pragma once

#include <QDateTime>

#include <optional>

namespace mirvala {

struct ChatEntry {
    int fromNodeID = 0;
    QString fromUserName;
    int toNodeID = 0; ///< 0 for everybody
    QString toUserName;
    QDateTime msgTime; ///< when this client received it, or the class saw it in a played-back class; to the second
    QString msgText;
    bool replayed = false; ///< it comes from a recording played back, not from the class
    /// This client's node when the message reached it. A lost link comes back as another node, and what was said to
    /// or by the old one is still this user's.
    std::optional<int> ownNodeID;
    /// Whether the host or the presenter wrote it, as the class stood when the message reached this client. The
    /// teacher may have handed the class over, or come back as another node, before the message is shown.
    std::optional<bool> fromTeacher;

    /// Whether the host or the presenter wrote it.
    bool isFromTeacher() const;
    bool isFromSelf() const;
    bool isToSelf() const;
    /// Who says it to whom, with this user as "me".
    QString header() const;
};

} // namespace mirvala

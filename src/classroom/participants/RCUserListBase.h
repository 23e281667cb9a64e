// The base of every participant list: the whole roster in order, and the few rows of it that are shown.
#pragma once

#include "classroom/participants/SortedRoster.h"
#include "foundation/Log.h"
#include "protocol/RCApeEvent.h"
#include "runtime/Clock.h"
#include "toolkit/View.h"

namespace mirvala {

/// It has no look of its own. The display list follows the roster at once; updateUI() is called a second after the
/// first change of a burst.
class RCUserListBase : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    /// A record of users() was added, removed, replaced or moved.
    static constexpr Topic<> USERS_CHANGED{"users.changed"};
    /// The node of this id has left the class; a lost link, which empties the list, is not a departure.
    static constexpr Topic<int> USER_LEFT{"user.left"};
    /// Another node has come into the roster.
    static constexpr Topic<int> USER_JOINED{"user.joined"};

    const SortedRoster& users() const { return m_userArray; }
    /// Replaces the roster without refreshing the rows.
    void setUsers(const QList<NodeRecord>& records);
    /// The head of the roster, with an ordinary participant's own row above the other ordinary participants.
    const QList<NodeRecord>& userDisplayList() const { return m_userDisplayList; }

    void insertUser(const RosterChange& change);
    void updateUser(const RosterChange& change);
    void deleteUser(const ObjectDeletion& deletion);
    void removeAllUser();
    /// Changes the device counts at once, and the order with the next roster update.
    void updateCamMicStatus(bool cam, bool mic, int nodeId);

    virtual void showSearch(bool /*show*/ = true) {}
    virtual void updateUserNum(int /*count*/) {}
    /// Overriders call it first.
    virtual void prepareForQuit();
    virtual void onUpdateNodeGift(int /*nodeId*/, int /*flowers*/, int /*eggs*/) {}
    /// Brings the rows up to date with the display list.
    virtual void updateUI() {}
    /// Drops what was kept about a node that has left the class. A lost link, after which the same nodes come back,
    /// forgets nothing.
    virtual void forgetUser(int /*nodeId*/) {}
    /// Drops what was asked on a link that is gone and that only its answer would have made true.
    virtual void linkLost() {}
    /// Whether the view has a row for the node at the moment, such as one that a search found beyond the cap.
    virtual bool showsRowOf(int /*nodeId*/) const { return false; }
    /// After a change of the user's role: takes away what it no longer lets him do, and offers what it now does.
    virtual void followRole() {}

protected:
    explicit RCUserListBase(int maxDisplayCount = 100) : m_max_display_count(maxDisplayCount) {}

    // Over the whole roster.
    int audioDeviceOpenedUsers() const { return m_userArray.countWithStatus(NR_MIC_OPEN); }
    int videoDeviceOpenedUsers() const { return m_userArray.countWithStatus(NR_CAMERA_OPEN); }

    void sort();

private:
    void liftOwnRow();
    bool isWithinCap() const { return m_userArray.size() <= m_max_display_count; }
    void rosterChanged(bool affectsRows);

    const int m_max_display_count;
    SortedRoster m_userArray;
    QList<NodeRecord> m_userDisplayList;
    Timer m_updateUITimmer{1000ms, Timer::Once, [this] { updateUI(); }};
    bool m_hasQuit = false;
    Log m_log{"RCUserListBase"};
};

} // namespace mirvala

// Keeps the user's role in step between the roster, Config and the frame, and leaves when the user is removed.
#pragma once

#include "classroom/frame/FrameCollaborator.h"

namespace mirvala {

class TabBar;

/// A class has one host and one presenter: whoever sees another node take their role steps down by themselves,
/// unless its own claim is still on its way and so comes after the other's.
class ClassRoles : public FrameCollaborator {
public:
    ClassRoles(RCMainFrameBase& frame, const TabBar& tabs);

private:
    void showName(const RCNodeInfoRecordPdu& member);
    void onRosterUpdate(const RCNodeInfoRecordPdu& member);
    void onHostSeen(const RCNodeInfoRecordPdu& host);
    void onPresenterSeen(const RCNodeInfoRecordPdu& presenter);
    bool wasReplacedWhileAway(const RCNodeInfoRecordPdu& holder) const;
    void noteHoldersAtLoss();
    void onRosterDelete(int nodeId);
    void onAuthorize(const Authorization& authorization);
    void onKickOut();
    void leaveForLaterLogin();
    void applyForHost();
    void startSharing();

    void becomeHost();
    void lendRole();
    void stepDown();
    void showWhatTheClassIsShown();
    bool isSetUp() const;
    bool ownRowInFlight() const;
    bool rosterHasPresenter() const;
    bool isLaterLoginOfUser(const RCNodeInfoRecordPdu& member) const;
    void noteEarlierLogin(const RCNodeInfoRecordPdu& member);
    /// Another node of this user's account.
    bool isOwnAccount(const RCNodeInfoRecordPdu& member) const;
    /// Whether this account is in the class on another node as well.
    bool hasOtherLoginOfUser() const;

    const TabBar& m_tabs;
    int m_roleBetweenRoles = NR_NORMAL; ///< the role to go back to when the present one ends
    QSet<int> m_earlierLogins;          ///< this account's other nodes that were in the class when this one came
    QHash<qint32, int> m_holdersAtLoss; ///< who the roster named host or presenter when the link was last lost
    bool m_holdersNoted = false;        ///< not while every loss came before the class was set up
};

} // namespace mirvala

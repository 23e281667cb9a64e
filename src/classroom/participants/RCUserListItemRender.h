// What a desktop participant row shows and offers, by the viewer's role, the participant's record and the edition.
#pragma once

#include "classroom/participants/RCUserListEvent.h"
#include "foundation/Log.h"
#include "meeting/entities/Roster.h"

#include <QObject>

namespace mirvala {

/// What a row remembers of one participant between two records of it: its toggles as last clicked, the rights last
/// granted from it and the gifts last counted. It is kept by node, so that a row that shows another participant
/// shows nothing of the one before.
struct RowMemory {
    bool cameraOn = false;
    bool micOn = false;
    // The tips' text keys: their texts are looked up only for rows that are shown.
    QString cameraTipKey;
    QString micTipKey;
    int micStep = 1;

    int authority = 0; ///< bits of AuthorityValue
    bool presenterTicked = false;
    QString presenterTipKey;
    bool annotateTicked = false;
    bool shareDocTicked = false;
    bool rightsLocked = false;  ///< the presenter box ticks and locks the other two
    bool presenterSeen = false; ///< the roster has shown the participant presenting since the last lock

    std::optional<int> flowers; ///< absent until counted
    std::optional<int> eggs;
    bool twoLines = false; ///< the host's row, with its gifts or appointment below the name
    bool giftsShown = false;
};

/// Everything that the row's layout binds to, worked out afresh from the record and the row's memory.
struct RowLook {
    Q_GADGET
    Q_PROPERTY(int nodeId MEMBER nodeId CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString shownName MEMBER shownName CONSTANT)
    Q_PROPERTY(QString nameColor MEMBER nameColor CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(int avatarSize MEMBER avatarSize CONSTANT)
    Q_PROPERTY(QString deviceIcon MEMBER deviceIcon CONSTANT)
    Q_PROPERTY(int height MEMBER height CONSTANT)
    Q_PROPERTY(bool twoLines MEMBER twoLines CONSTANT)
    Q_PROPERTY(bool handShown MEMBER handShown CONSTANT)
    Q_PROPERTY(bool cameraShown MEMBER cameraShown CONSTANT)
    Q_PROPERTY(bool cameraEnabled MEMBER cameraEnabled CONSTANT)
    Q_PROPERTY(bool cameraOn MEMBER cameraOn CONSTANT)
    Q_PROPERTY(QString cameraTip MEMBER cameraTip CONSTANT)
    Q_PROPERTY(bool micEnabled MEMBER micEnabled CONSTANT)
    Q_PROPERTY(bool micOn MEMBER micOn CONSTANT)
    Q_PROPERTY(QString micTip MEMBER micTip CONSTANT)
    Q_PROPERTY(bool chatShown MEMBER chatShown CONSTANT)
    Q_PROPERTY(bool authorityShown MEMBER authorityShown CONSTANT)
    Q_PROPERTY(bool authorityKeepsPlace MEMBER authorityKeepsPlace CONSTANT)
    Q_PROPERTY(bool grabHostShown MEMBER grabHostShown CONSTANT)
    Q_PROPERTY(bool setHostShown MEMBER setHostShown CONSTANT)
    Q_PROPERTY(bool setPresenterShown MEMBER setPresenterShown CONSTANT)
    Q_PROPERTY(bool presenterTicked MEMBER presenterTicked CONSTANT)
    Q_PROPERTY(QString presenterTip MEMBER presenterTip CONSTANT)
    Q_PROPERTY(bool rightsShown MEMBER rightsShown CONSTANT)
    Q_PROPERTY(bool annotateTicked MEMBER annotateTicked CONSTANT)
    Q_PROPERTY(bool shareDocTicked MEMBER shareDocTicked CONSTANT)
    Q_PROPERTY(bool rightsLocked MEMBER rightsLocked CONSTANT)
    Q_PROPERTY(bool kickOutShown MEMBER kickOutShown CONSTANT)
    Q_PROPERTY(bool callOutShown MEMBER callOutShown CONSTANT)
    Q_PROPERTY(bool callQQShown MEMBER callQQShown CONSTANT)
    Q_PROPERTY(bool callSkypeShown MEMBER callSkypeShown CONSTANT)
    Q_PROPERTY(bool callPhoneShown MEMBER callPhoneShown CONSTANT)
    Q_PROPERTY(bool giftShown MEMBER giftShown CONSTANT)
    Q_PROPERTY(bool eggShown MEMBER eggShown CONSTANT)
    Q_PROPERTY(bool flowerGives MEMBER flowerGives CONSTANT)
    Q_PROPERTY(QString flowers MEMBER flowers CONSTANT)
    Q_PROPERTY(QString eggs MEMBER eggs CONSTANT)
    Q_PROPERTY(bool reserveShown MEMBER reserveShown CONSTANT)
    Q_PROPERTY(bool reserveEnabled MEMBER reserveEnabled CONSTANT)

public:
    int nodeId = 0;
    QString name;
    QString shownName; ///< with the role
    QString nameColor;
    QString avatar;
    int avatarSize = 20;
    QString deviceIcon; ///< empty on a computer
    int height = 25;
    bool twoLines = false;
    bool handShown = false;
    bool cameraShown = true;
    bool cameraEnabled = false;
    bool cameraOn = false;
    QString cameraTip;
    bool micEnabled = false;
    bool micOn = false;
    QString micTip;
    bool chatShown = false;
    bool authorityShown = false;
    bool authorityKeepsPlace = false;
    bool grabHostShown = false;
    bool setHostShown = false;
    bool setPresenterShown = false;
    bool presenterTicked = false;
    QString presenterTip;
    bool rightsShown = false;
    bool annotateTicked = false;
    bool shareDocTicked = false;
    bool rightsLocked = false;
    bool kickOutShown = false;
    bool callOutShown = false;
    bool callQQShown = false;
    bool callSkypeShown = false;
    bool callPhoneShown = false;
    bool giftShown = false;
    bool eggShown = true;
    bool flowerGives = false;
    QString flowers;
    QString eggs;
    bool reserveShown = false;
    bool reserveEnabled = false;

    bool operator==(const RowLook&) const = default;
};

/// A request that a row makes of the class.
struct RowRequest {
    Topic<RCUserListEvent> type;
    RCUserListEvent event;
};

/// The rules of the classic row; the other editions' rows change a few of them. A row never reaches the model: each
/// operation becomes a request, which the list checks and passes to its mediator.
class RCUserListItemRender {
public:
    virtual ~RCUserListItemRender() = default;

    /// The level step of every row: 80 or more is 7, 65 is 6, 50 is 5, 35 is 4, 20 is 3, 1 is 2, anything else 1.
    static int micStepOf(double level);

    /// Takes a new record of the participant: the toggles, the presenter box and the tool tips follow it.
    virtual void onDataChange(const RCNodeInfoRecordPdu& record, RowMemory& memory) const;
    /// Gives the toggles that the viewer may use the tips of their state.
    void chooseTips(const RCNodeInfoRecordPdu& record, RowMemory& memory) const;
    RowLook look(const RCNodeInfoRecordPdu& record, const RowMemory& memory) const;
    /// The picture set of the device toggles' skins, the camera's and the microphone's levels alike, and the pictures
    /// of the row's buttons.
    virtual QString micSkinSet() const { return "live"; }
    virtual QVariantMap skins() const;
    virtual int defaultHeight() const { return 25; }
    virtual int micLevelRows() const { return 50; }
    /// Whether every user, and not only the host, publishes the gifts received.
    virtual bool everyonePublishesGifts() const { return false; }
    virtual bool chatsOnDoubleClick() const { return true; }

    /// True when a shown count changed. A negative count leaves its count alone.
    virtual bool updateGift(RowMemory& memory, int flowers, int eggs) const;

    // The user's operations. The toggles have already flipped when these run.
    std::optional<RowRequest> cameraClicked(const RCNodeInfoRecordPdu& record, RowMemory& memory) const;
    std::optional<RowRequest> micClicked(const RCNodeInfoRecordPdu& record, RowMemory& memory) const;
    std::optional<RowRequest> handClicked(const RCNodeInfoRecordPdu& record) const;
    std::optional<RowRequest> chatClicked(const RCNodeInfoRecordPdu& record) const;
    virtual std::optional<RowRequest> setHostClicked(const RCNodeInfoRecordPdu& record) const;
    virtual std::optional<RowRequest> grabHostClicked(const RCNodeInfoRecordPdu& record) const;
    RowRequest presenterChanged(const RCNodeInfoRecordPdu& record, RowMemory& memory, bool ticked) const;
    RowRequest rightChanged(const RCNodeInfoRecordPdu& record, RowMemory& memory, int right, bool ticked) const;
    /// The link is lost: a grant that the roster has not shown yet went down with it.
    static void dropPendingGrant(RowMemory& memory);
    RowRequest kickOutConfirmed(const RCNodeInfoRecordPdu& record) const;
    std::optional<RowRequest> flowerClicked(const RCNodeInfoRecordPdu& record) const;

    // The links to outside services; empty when the row offers none.
    QUrl qqLink(const RCNodeInfoRecordPdu& record) const;
    QUrl skypeLink(const RCNodeInfoRecordPdu& record) const;
    QUrl phoneLink(const RCNodeInfoRecordPdu& record) const;
    QUrl reserveTeacherLink() const;

protected:
    struct Viewer {
        bool isHost = false;
        bool isStaff = false; ///< host, presenter or assistant
        bool ownsRow = false;
        bool rowOfHost = false; ///< the record's role is the host's
        /// An observer is in nobody else's list, so nobody would see or hear what its own devices send, while they
        /// held one of the class's channels.
        bool isObserver = false;
    };
    static Viewer viewerOf(const RCNodeInfoRecordPdu& record);

    /// Fills in what differs between editions; the classic row's rules are the base.
    virtual void arrange(RowLook& look, const RCNodeInfoRecordPdu& record, const RowMemory& memory,
                         const Viewer& viewer) const;
    virtual QString roleSuffix(int role) const;
    virtual bool cameraEnabled(const Viewer& viewer) const { return viewer.isHost; }
    virtual bool micEnabled(const Viewer& viewer) const;
    /// What a click on a toggle asks for before the general rules; a request stops them.
    virtual std::optional<RowRequest> deviceGuard(const RCNodeInfoRecordPdu& /*record*/) const { return {}; }
    /// Runs first on every click of a device toggle.
    virtual void noteDeviceClick(bool /*camera*/) const {}
    /// Whether the toggles follow the replay of a recording rather than the devices.
    virtual bool followsReplay(const RCNodeInfoRecordPdu& /*record*/) const { return false; }
    virtual bool hasGiftLayout() const;
    virtual void tickPresenter(const RCNodeInfoRecordPdu& record, RowMemory& memory) const;
    /// Whether the host's rows carry the presenter box; without it the rights boxes alone grant and end presenting.
    virtual bool offersPresenterBox() const { return true; }
    void followPresenterRights(const RCNodeInfoRecordPdu& record, RowMemory& memory) const;
    static void followPresenterWithoutBox(const RCNodeInfoRecordPdu& record, RowMemory& memory);

    static RowRequest request(Topic<RCUserListEvent> type, const RCNodeInfoRecordPdu& record, const QString& cmd = {},
                              bool withName = true);
    static RCNodeInfoUserDataPdu contactOf(const RCNodeInfoRecordPdu& record);

private:
    std::optional<RowRequest> deviceClicked(const RCNodeInfoRecordPdu& record, RowMemory& memory, bool camera) const;
};

/// The one-to-one edition's row: own devices by privilege, staff alone chat and grant rights, plain names.
class RCUserListP2PItemRender : public RCUserListItemRender {
public:
    QString micSkinSet() const override { return "P2P"; }
    int defaultHeight() const override { return 30; }
    int micLevelRows() const override { return 10; }
    bool chatsOnDoubleClick() const override { return false; }

protected:
    void arrange(RowLook& look, const RCNodeInfoRecordPdu& record, const RowMemory& memory,
                 const Viewer& viewer) const override;
    QString roleSuffix(int /*role*/) const override { return {}; }
    bool cameraEnabled(const Viewer& viewer) const override;
    bool micEnabled(const Viewer& viewer) const override;
    bool hasGiftLayout() const override;
    void noteDeviceClick(bool camera) const override;

private:
    Log m_log{"RCUserListP2PItemRender"};
};

/// The newer frame's row: device marks, replays shown as devices, and the replay's prompt before device changes.
class RCUserListNewItemRender : public RCUserListItemRender {
public:
    QString micSkinSet() const override { return "webNew"; }
    QVariantMap skins() const override;
    int defaultHeight() const override { return 35; }
    std::optional<RowRequest> setHostClicked(const RCNodeInfoRecordPdu& record) const override;
    std::optional<RowRequest> grabHostClicked(const RCNodeInfoRecordPdu& record) const override;

protected:
    void arrange(RowLook& look, const RCNodeInfoRecordPdu& record, const RowMemory& memory,
                 const Viewer& viewer) const override;
    std::optional<RowRequest> deviceGuard(const RCNodeInfoRecordPdu& record) const override;
    bool followsReplay(const RCNodeInfoRecordPdu& record) const override;
    bool offersPresenterBox() const override;
};

/// The class edition's row: labelled role buttons, and a flower that the host or presenter gives with a click.
class RCUserListClassItemRender : public RCUserListItemRender {
public:
    QString micSkinSet() const override { return "P2P"; }
    QVariantMap skins() const override;
    int micLevelRows() const override { return 10; }
    bool everyonePublishesGifts() const override { return true; }
    bool chatsOnDoubleClick() const override { return false; }
    bool updateGift(RowMemory& memory, int flowers, int eggs) const override;
    void onDataChange(const RCNodeInfoRecordPdu& record, RowMemory& memory) const override;

protected:
    void arrange(RowLook& look, const RCNodeInfoRecordPdu& record, const RowMemory& memory,
                 const Viewer& viewer) const override;
    QString roleSuffix(int role) const override;
    void tickPresenter(const RCNodeInfoRecordPdu& record, RowMemory& memory) const override;
};

} // namespace mirvala

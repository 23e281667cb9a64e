// The desktop participant lists: the roster's rows with a name search, level meters, gift counts and device limits.
#pragma once

#include "classroom/participants/ParticipantRows.h"
#include "classroom/participants/RCUserListBase.h"
#include "classroom/participants/RCUserListItemRender.h"
#include "foundation/Config.h"

#include <QPointer>

namespace mirvala {

class Popup;

/// The four lists differ only in their row's rules. What a row remembers is kept by node here, so a delegate that a
/// scrolled list reuses for another participant shows that participant's toggles, rights and gifts. A row asks for
/// an operation through the list, which refuses to open a device beyond the class's limit before the request
/// bubbles on to the mediator.
class RCUserList : public RCUserListBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool searchShown READ searchShown NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(bool closeShown READ closeShown NOTIFY changed)
    Q_PROPERTY(QVariantMap skins READ skins CONSTANT)
    Q_PROPERTY(bool chatsOnDoubleClick READ chatsOnDoubleClick CONSTANT)
    Q_PROPERTY(qreal endRoom READ endRoom NOTIFY changed)

public:
    RCUserList();

    void showSearch(bool show = true) override;
    void onUpdateNodeGift(int nodeId, int flowers, int eggs) override;
    void updateUI() override;
    void forgetUser(int nodeId) override;
    void linkLost() override;
    bool showsRowOf(int nodeId) const override { return m_rows.positionOf(nodeId) >= 0; }
    void prepareForQuit() override;
    void followRole() override;

    // What the list does to a row.
    void updateMicLevel(int nodeId, double level);
    bool updateGift(int nodeId, int flowers, int eggs);
    void closeAudioDevice(int nodeId);
    void closeVideoDevice(int nodeId);
    bool audioDeviceOpened(int nodeId) const { return memoryOf(nodeId).micOn; }
    bool videoDeviceOpened(int nodeId) const { return memoryOf(nodeId).cameraOn; }
    int flowerNum(int nodeId) const { return memoryOf(nodeId).flowers.value_or(0); }
    int eggNum(int nodeId) const;
    RowLook lookOf(int nodeId) const;
    const ParticipantRows& shownRows() const { return m_rows; }

    // For the layout.
    QAbstractItemModel* rows() { return &m_rows; }
    bool searchShown() const { return m_searchShown; }
    const QString& searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    bool closeShown() const { return m_closeShown; }
    /// Room below the last row, into which the rows scroll from under a control that floats over the list's foot.
    qreal endRoom() const { return m_endRoom; }
    void setEndRoom(qreal room);
    QVariantMap skins() const { return m_render->skins(); }
    bool chatsOnDoubleClick() const { return m_render->chatsOnDoubleClick(); }
    /// Puts the rows shown back in their order in the chain of the keys, once the moves under way are done.
    Q_INVOKABLE void orderKeys(QQuickItem* rowHolder);
    Q_INVOKABLE void search();
    Q_INVOKABLE void clearSearch();

    // The rows' controls.
    Q_INVOKABLE void cameraClicked(int nodeId);
    Q_INVOKABLE void micClicked(int nodeId);
    Q_INVOKABLE void handClicked(int nodeId);
    Q_INVOKABLE void chatClicked(int nodeId);
    Q_INVOKABLE void rowDoubleClicked(int nodeId);
    Q_INVOKABLE void setHostClicked(int nodeId);
    Q_INVOKABLE void grabHostClicked(int nodeId);
    Q_INVOKABLE void presenterChanged(int nodeId, bool ticked);
    Q_INVOKABLE void annotateChanged(int nodeId, bool ticked);
    Q_INVOKABLE void shareDocChanged(int nodeId, bool ticked);
    Q_INVOKABLE void kickOutClicked(int nodeId);
    Q_INVOKABLE void flowerClicked(int nodeId);
    Q_INVOKABLE void callQQClicked(int nodeId);
    Q_INVOKABLE void callSkypeClicked(int nodeId);
    Q_INVOKABLE void callPhoneClicked(int nodeId);
    Q_INVOKABLE void reserveTeacherClicked();

signals:
    void changed();
    /// The search bar was opened: what the user types next is a name to look for.
    void searchFocusWanted();

protected:
    explicit RCUserList(std::unique_ptr<RCUserListItemRender> render);

    void init() override;
    void addedToStage() override;
    QString layoutFile() const override { return "Participants/RCUserListLayout.qml"; }
    /// Whether a refresh takes every shown record again, or only puts the display list back.
    virtual bool refreshRebuildsRows() const { return true; }

private:
    RowMemory& memoryOf(int nodeId) { return m_memory[nodeId]; }
    RowMemory memoryOf(int nodeId) const { return m_memory.value(nodeId); }
    void raise(const std::optional<RowRequest>& request);
    bool refusesToOpen(const RowRequest& request);
    void showDisplayList();
    static void orderKeysNow(QQuickItem* rowHolder);
    void readMicLevels();
    void publishOwnGifts();
    void open(const QString& handler, const QUrl& link, bool web);
    template <class Operation>
    void onRow(int nodeId, Operation operation);

    std::unique_ptr<RCUserListItemRender> m_render;
    QHash<int, RowMemory> m_memory;
    ParticipantRows m_rows;
    bool m_isBuilt = false;
    bool m_giftsDecided = false;
    bool m_resendOwnGifts = false; ///< someone came in since the own counts were last sent
    bool m_showsResult = false;
    bool m_searchShown = false;
    bool m_closeShown = false;
    QString m_searchText;
    qreal m_endRoom = 0;
    /// The question whether to remove a participant, which goes when that participant leaves of his own accord.
    QPointer<Popup> m_kickOutQuestion;
    int m_kickOutNode = 0;
    QPointer<QQuickItem> m_rowHolder; ///< where the layout keeps the rows made
    bool m_keysWaitForOrder = false;
    ChainTable<RCMicLevelInfo>::Reader m_levels{config().micLevelChainTable};
    Timer m_timerUpdateMicLevel{200ms, Timer::Repeating, [this] { readMicLevels(); }};
    Timer m_timerUpdateGift{1000ms, Timer::Repeating, [this] { publishOwnGifts(); }};
    Log m_log{"RCUserList"};
};

/// The newer frame's list, and that of the frames derived from it.
class RCUserListNew : public RCUserList {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    RCUserListNew() : RCUserList(std::make_unique<RCUserListNewItemRender>()) {}
};

/// The class edition's list: every user publishes the flowers received.
class RCUserListClass : public RCUserList {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    RCUserListClass() : RCUserList(std::make_unique<RCUserListClassItemRender>()) {}
};

/// The one-to-one edition's list. A refresh puts the display list back and leaves the rows' toggles as clicked.
class RCUserListP2P : public RCUserList {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    RCUserListP2P() : RCUserList(std::make_unique<RCUserListP2PItemRender>()) {}

protected:
    bool refreshRebuildsRows() const override { return false; }
};

} // namespace mirvala

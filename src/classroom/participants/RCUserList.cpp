#include "classroom/participants/RCUserList.h"

#include "foundation/Config.h"
#include "foundation/MobileValue.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"
#include "toolkit/popups/Alert.h"

namespace mirvala {
namespace {

/// The delegate that shows a participant, if one is made and in sight.
QQuickItem* shownRowOf(const QQuickItem* item, int nodeId)
{
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == "row" && child->property("nodeId").toInt() == nodeId)
            return child;
        if (QQuickItem* found = shownRowOf(child, nodeId))
            return found;
    }
    return nullptr;
}

} // namespace

RCUserList::RCUserList() : RCUserList(std::make_unique<RCUserListItemRender>()) {}

RCUserList::RCUserList(std::unique_ptr<RCUserListItemRender> render)
    : m_render(std::move(render)),
      m_rows(
          {.look =
               [this](const RCNodeInfoRecordPdu& record) {
                   return QVariant::fromValue(m_render->look(record, memoryOf(record.nodeId)));
               },
           .micStep = [this](int nodeId) { return memoryOf(nodeId).micStep; },
           .taken =
               [this](const RCNodeInfoRecordPdu& record) { m_render->onDataChange(record, memoryOf(record.nodeId)); }})
{
    listen(USERS_CHANGED, this, [this] {
        if (m_isBuilt && !m_showsResult)
            m_rows.assign(userDisplayList());
    });
    listen(USER_JOINED, this, [this] { m_resendOwnGifts = true; });
    connect(&m_rows, &QAbstractItemModel::rowsMoved, this, [this] { orderKeys(m_rowHolder); });
    connect(&m_rows, &QAbstractItemModel::rowsInserted, this, [this] { orderKeys(m_rowHolder); });
}

void RCUserList::init()
{
    m_isBuilt = true;
    m_rows.assign(userDisplayList());
    m_timerUpdateMicLevel.start();
}

// The frames make their list before the class's settings arrive; whether gifts are on is known once it shows.
void RCUserList::addedToStage()
{
    if (std::exchange(m_giftsDecided, true) || !m_isBuilt)
        return;
    if (config().enableGift)
        m_timerUpdateGift.start();
}

void RCUserList::prepareForQuit()
{
    RCUserListBase::prepareForQuit();
    m_timerUpdateMicLevel.stop();
    m_timerUpdateGift.stop();
    m_isBuilt = false;
}

void RCUserList::updateUI()
{
    if (!m_isBuilt)
        return;
    // A search that stays typed is run again on the new roster, rather than dropped under its text.
    if (!m_searchText.isEmpty()) {
        search();
    } else {
        m_showsResult = false;
        m_rows.assign(userDisplayList());
    }
    if (refreshRebuildsRows()) {
        for (const NodeRecord& record : m_rows.records())
            m_render->onDataChange(*record, memoryOf(record->nodeId));
        m_rows.refreshAll();
    }
}

// Tab goes from row to row in the order in which Qt made them, which the list's moves and reuses leave behind. They
// are put back in order once the list has placed every row of a change, which it does when it is next laid out.
void RCUserList::orderKeys(QQuickItem* rowHolder)
{
    m_rowHolder = rowHolder;
    if (std::exchange(m_keysWaitForOrder, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_keysWaitForOrder = false;
            orderKeysNow(m_rowHolder);
        },
        Qt::QueuedConnection);
}

void RCUserList::orderKeysNow(QQuickItem* rowHolder)
{
    if (!rowHolder)
        return;
    if (QQuickItem* view = rowHolder->parentItem())
        view->ensurePolished();
    QList<QQuickItem*> rows;
    for (QQuickItem* item : rowHolder->childItems()) {
        if (item->objectName() == "row" && item->isVisible())
            rows.append(item);
    }
    std::ranges::stable_sort(rows, {}, [](const QQuickItem* row) { return row->property("index").toInt(); });
    for (qsizetype at = 1; at < rows.size(); ++at)
        rows[at]->stackAfter(rows[at - 1]);
}

// Search

void RCUserList::showSearch(bool show)
{
    m_searchShown = show;
    emit changed();
    if (show) {
        emit searchFocusWanted();
    } else {
        m_searchText.clear();
        search();
    }
}

void RCUserList::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    search();
}

void RCUserList::search()
{
    m_closeShown = !m_searchText.isEmpty();
    emit changed();
    if (m_searchText.isEmpty() || users().size() == 0) {
        showDisplayList();
        return;
    }
    // A letter with an accent may come as one character or as the letter and its accent typed apart, as some keyboards
    // and phones write it: the two look the same and are the same name, so both sides are compared composed.
    const QString wanted = m_searchText.normalized(QString::NormalizationForm_C);
    QList<NodeRecord> found;
    for (const NodeRecord& record : users().all()) {
        if (record->name.normalized(QString::NormalizationForm_C).contains(wanted, Qt::CaseSensitive))
            found.append(record);
    }
    m_showsResult = true;
    if (m_isBuilt)
        m_rows.assign(found);
}

void RCUserList::clearSearch()
{
    m_searchText.clear();
    m_closeShown = false;
    emit changed();
    showDisplayList();
}

void RCUserList::showDisplayList()
{
    m_showsResult = false;
    if (m_isBuilt)
        m_rows.assign(userDisplayList());
}

// Levels and gifts

void RCUserList::readMicLevels()
{
    while (const auto entry = m_levels.next()) {
        const RCMicLevelInfo& sample = entry->obj;
        const int position = m_rows.positionOf(sample.nodeID);
        if (position >= 0 && position < m_render->micLevelRows())
            updateMicLevel(sample.nodeID, sample.level);
    }
}

void RCUserList::updateMicLevel(int nodeId, double level)
{
    const int step = RCUserListItemRender::micStepOf(level);
    int& shown = memoryOf(nodeId).micStep;
    if (std::exchange(shown, step) != step)
        m_rows.refresh(nodeId, ParticipantRows::MicStepRole);
}

bool RCUserList::updateGift(int nodeId, int flowers, int eggs)
{
    const bool changed = m_render->updateGift(memoryOf(nodeId), flowers, eggs);
    if (changed)
        m_rows.refresh(nodeId);
    return changed;
}

int RCUserList::eggNum(int nodeId) const
{
    return m_render->everyonePublishesGifts() ? 0 : memoryOf(nodeId).eggs.value_or(0);
}

void RCUserList::publishOwnGifts()
{
    if (!config().isHost() && !m_render->everyonePublishesGifts())
        return;
    const int self = config().nodeID;
    if (!users().find(self))
        return;
    // Every client writes its counts into the same row, which keeps only the last; one who comes in hears the others'
    // only if they send them again, which each does once for a burst of arrivals, and only with gifts to tell.
    const bool changed = updateGift(self, config().selfFlowerGiftNum, config().selfEggGiftNum);
    const bool hasGifts = config().selfFlowerGiftNum > 0 || config().selfEggGiftNum > 0;
    const bool resend = std::exchange(m_resendOwnGifts, false) && hasGifts;
    if (changed || resend)
        bubble(RCUserListEvent::UPDATE_GIFT_STATUS, {.node_id = self});
}

// Counts are kept by node, so they wait for a row that is not shown at the moment.
void RCUserList::onUpdateNodeGift(int nodeId, int flowers, int eggs)
{
    if (m_isBuilt && users().find(nodeId))
        updateGift(nodeId, flowers, eggs);
}

// Devices

void RCUserList::closeAudioDevice(int nodeId)
{
    if (const NodeRecord record = users().find(nodeId))
        record->status &= ~NR_MIC_OPEN;
    memoryOf(nodeId).micOn = false;
    m_rows.refresh(nodeId);
}

void RCUserList::closeVideoDevice(int nodeId)
{
    if (const NodeRecord record = users().find(nodeId))
        record->status &= ~NR_CAMERA_OPEN;
    memoryOf(nodeId).cameraOn = false;
    m_rows.refresh(nodeId);
}

bool RCUserList::refusesToOpen(const RowRequest& request)
{
    const RCUserListEvent& event = request.event;
    const bool mic = event.cmd == "open.mic";
    if (!mic && event.cmd != "open.camera")
        return false;
    const bool full = mic ? audioDeviceOpenedUsers() >= config().maxAudioChannels
                          : videoDeviceOpenedUsers() >= config().maxVideoChannels;
    if (!full)
        return false;
    mic ? closeAudioDevice(event.node_id) : closeVideoDevice(event.node_id);
    QQuickItem* row = shownRowOf(this, event.node_id);
    Alert::show(this, localized("CannotOpenDeviceAnyMore"), localized("AlertWarning"))->center(row ? row : this);
    return true;
}

void RCUserList::raise(const std::optional<RowRequest>& request)
{
    if (!request)
        return;
    if (request->type.name == RCUserListEvent::DEVICE_ACTION.name) {
        if (refusesToOpen(*request))
            return;
        updateCamMicStatus(request->event.camOpened, request->event.micOpened, request->event.node_id);
    }
    m_rows.refresh(request->event.node_id);
    bubble(request->type, request->event);
}

template <class Operation>
void RCUserList::onRow(int nodeId, Operation operation)
{
    if (const NodeRecord record = m_rows.recordOf(nodeId))
        operation(*record, memoryOf(nodeId));
}

void RCUserList::cameraClicked(int nodeId)
{
    onRow(nodeId, [this](auto& record, auto& memory) { raise(m_render->cameraClicked(record, memory)); });
}

void RCUserList::micClicked(int nodeId)
{
    onRow(nodeId, [this](auto& record, auto& memory) { raise(m_render->micClicked(record, memory)); });
}

void RCUserList::handClicked(int nodeId)
{
    onRow(nodeId, [this](auto& record, auto&) { raise(m_render->handClicked(record)); });
}

void RCUserList::chatClicked(int nodeId)
{
    onRow(nodeId, [this](auto& record, auto&) { raise(m_render->chatClicked(record)); });
}

void RCUserList::rowDoubleClicked(int nodeId)
{
    if (m_render->chatsOnDoubleClick())
        chatClicked(nodeId);
}

void RCUserList::setHostClicked(int nodeId)
{
    onRow(nodeId, [this](auto& record, auto&) { raise(m_render->setHostClicked(record)); });
}

void RCUserList::grabHostClicked(int nodeId)
{
    onRow(nodeId, [this](auto& record, auto&) { raise(m_render->grabHostClicked(record)); });
}

void RCUserList::presenterChanged(int nodeId, bool ticked)
{
    if (!config().isHost())
        return;
    onRow(nodeId, [&](auto& record, auto& memory) { raise(m_render->presenterChanged(record, memory, ticked)); });
}

void RCUserList::annotateChanged(int nodeId, bool ticked)
{
    if (!config().isHost())
        return;
    onRow(nodeId, [&](auto& record, auto& memory) {
        raise(m_render->rightChanged(record, memory, AuthorityValue::AUTH_ANNOTATE, ticked));
    });
}

void RCUserList::shareDocChanged(int nodeId, bool ticked)
{
    if (!config().isHost())
        return;
    onRow(nodeId, [&](auto& record, auto& memory) {
        raise(m_render->rightChanged(record, memory, AuthorityValue::AUTH_SHAREDOC, ticked));
    });
}

void RCUserList::setEndRoom(qreal room)
{
    if (room == m_endRoom)
        return;
    m_endRoom = room;
    emit changed();
}

void RCUserList::kickOutClicked(int nodeId)
{
    if (!m_rows.recordOf(nodeId))
        return;
    Alert* question = Alert::ask(this, localized("KickOutCheckInfo"), localized("AlertWarning"),
                                 [self = QPointer(this), nodeId](bool accepted) {
                                     if (!self || !accepted || !config().isHost())
                                         return;
                                     if (const NodeRecord record = self->users().find(nodeId))
                                         self->raise(self->m_render->kickOutConfirmed(*record));
                                 });
    question->center(this);
    m_kickOutQuestion = question;
    m_kickOutNode = nodeId;
}

// Only the host removes: one who was asked as host and has lost the role since, as when a pupil takes it with the
// host password, could otherwise still put anybody out, the new host too.
// What a row offers depends on the viewer's role, and a row whose participant did not change is not read again by
// the one-to-one list's refresh: the new host would get no controls on the others' rows, the former host would keep
// his.
void RCUserList::followRole()
{
    if (m_kickOutQuestion && !config().isHost())
        m_kickOutQuestion->close();
    if (!m_isBuilt)
        return;
    // The toggles that the new role lets the user switch say what a click does, as after a new record.
    for (const NodeRecord& record : m_rows.records())
        m_render->chooseTips(*record, memoryOf(record->nodeId));
    m_rows.refreshAll();
}

void RCUserList::forgetUser(int nodeId)
{
    m_memory.remove(nodeId);
    if (m_kickOutQuestion && m_kickOutNode == nodeId)
        m_kickOutQuestion->close();
}

void RCUserList::linkLost()
{
    for (RowMemory& memory : m_memory)
        RCUserListItemRender::dropPendingGrant(memory);
}

void RCUserList::flowerClicked(int nodeId)
{
    onRow(nodeId, [this](auto& record, auto&) { raise(m_render->flowerClicked(record)); });
}

// Links to outside services

void RCUserList::open(const QString& handler, const QUrl& link, bool web)
{
    if (link.isEmpty())
        return;
    m_log.info(handler + ", " + link.toString(QUrl::FullyEncoded));
    // Skype calls have no web address: that link is made here, with the peer's name encoded into a scheme of our
    // choosing. Every other link must be a web page.
    if (!web)
        platform().openUrl(link);
    else if (!openLink(link, this))
        m_log.error(handler + ", not a web address");
}

void RCUserList::callQQClicked(int nodeId)
{
    onRow(nodeId, [this](auto& record, auto&) { open("callQQClickHandler", m_render->qqLink(record), true); });
}

void RCUserList::callSkypeClicked(int nodeId)
{
    onRow(nodeId, [this](auto& record, auto&) { open("callSkypeClickHandler", m_render->skypeLink(record), false); });
}

void RCUserList::callPhoneClicked(int nodeId)
{
    onRow(nodeId, [this](auto& record, auto&) { open("callPhoneClickHandler", m_render->phoneLink(record), true); });
}

void RCUserList::reserveTeacherClicked()
{
    open("reserveTeacherButtonClickHandler", m_render->reserveTeacherLink(), true);
}

RowLook RCUserList::lookOf(int nodeId) const
{
    const NodeRecord record = users().find(nodeId);
    return record ? m_render->look(*record, memoryOf(nodeId)) : RowLook{};
}

} // namespace mirvala

/*
 * Asks the portal for its live classes, turns the reply into sorted rows and shows them, with an
 * outcome that tells an empty list from a failed request. Pulling the list down and letting go
 * asks again. A tapped class leads to the login screen, while a launch link goes straight to the
 * class entry screen. The layout follows the state through the one signal changed(), so a method
 * that alters that state emits it afterwards.
 */
#include "phone/screens/LiveListView.h"

#include "foundation/Config.h"
#include "foundation/DateUtil.h"
#include "phone/popups/RCPopupWindow.h"
#include "phone/resources/ResourceSubView.h"
#include "phone/screens/LoginView.h"
#include "phone/screens/MainFrameView.h"
#include "phone/screens/SettingView.h"
#include "runtime/DeviceProfile.h"
#include "runtime/Json.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"
#include "toolkit/Stage.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace mirvala {
namespace {

constexpr int PADDING = 20;
// Positions are negative while the list is pulled, so these are -120 and -60. The gap keeps the
// hint from flickering when the finger rests near one limit.
constexpr int PULLED_FAR_ENOUGH = -6 * PADDING;
constexpr int PULL_GIVEN_UP = -3 * PADDING;
constexpr int STATUS_IN_PROGRESS = 2;

// The configured base, if there is one, replaces the portal's own picture folder.
QString pictureAddress(int number)
{
    const QString base = settings().classPictures;
    return (base.isEmpty() ? config().portalUrl("/Classimg/").toString() : base) + DateUtil::formatTime(number) +
           ".jpg";
}

} // namespace

QString LiveListView::LiveClass::timeLine() const
{
    return (status == STATUS_IN_PROGRESS ? localized("mobileNow") : localized("mobileAfter")) + beginTime;
}

LiveListView::LiveListView()
    : PhoneScreen("LiveListView"),
      m_classes({{"meetingName", &LiveClass::meetingName},
                 {"createUser", &LiveClass::createUser},
                 {"imageUrl", &LiveClass::imageUrl},
                 {"timeLine", &LiveClass::timeLine},
                 {"inProgress", [](const LiveClass& row) { return row.status == STATUS_IN_PROGRESS; }}})
{
}

// Asked before the layout is built, the portal answers while it is.
void LiveListView::init()
{
    PhoneScreen::init();
    Log::configure({.level = "info", .trace = true});
    // getLiveList() takes its address and domain from Config, so the stored portal must be applied
    // before reload().
    SettingView::applyStoredPortal();
    reload();
}

void LiveListView::creationComplete()
{
    platform().keepAwake();

    m_versionManager.listen(RCAppVersionManager::UPDATE_VERSION_DONE, this,
                            [this] { m_log.info("onUpdateVersionDoneHandler"); });
    m_log.info("updateVersion");
    m_versionManager.updateVersion();

    Stage::current()->listen(Stage::INVOKE, this, &LiveListView::onInvoke);
    // openClass() bubbles this event. Only the number is known here, so the login screen has to
    // ask for the rest.
    listen(RCLiveListItemEvent::ITEM_CLICKED, this,
           [this](const QString& meetingid) { navigator().push<LoginView>(ClassEntry{.meetingid = meetingid}); });
    listen(RCListItemEvent::ITEM_CLICKED, this,
           [this](const Resource& row) { navigator().push<ResourceSubView>(row); });

    // A link that leads nowhere would otherwise end here without a word.
    if (const auto* failure = entryFailure())
        RCPopupWindow::show(this, describe(*failure));
}

void LiveListView::destroy()
{
    PhoneScreen::destroy();
    m_versionManager.release();
    if (m_request)
        m_request->cancel();
}

void LiveListView::reload()
{
    // Unlike a pull, which keeps the old rows on show until the reply comes, this empties the list
    // first.
    m_classes.clear();
    m_outcome = Listed;
    getLiveList();
}

void LiveListView::getLiveList()
{
    // Only the latest request may fill the list.
    if (m_request)
        m_request->cancel();
    const QUrl address = config().portalUrl("/qz/meeting/getLiveList.do");
    const http::Form form{{"key", ""}, {"device", device().manufacturer}, {"domain", config().siteDomain}};
    m_request = http::post(this, address, form, std::bind_front(&LiveListView::takeLiveList, this));
    m_log.info("getLiveList, " + address.toString() + '?' + http::encodeForm(form));
    // Stays set until takeLiveList(), and listScrolled() leaves the hint alone meanwhile.
    m_loading = true;
    emit changed();
}

std::optional<QList<LiveListView::LiveClass>> LiveListView::readClasses(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // No value means that the reply is unusable, whereas an empty array gives an empty list.
    // takeLiveList() shows the first as Offline and the second as Empty.
    if (!document.isArray())
        return {};
    QList<LiveClass> rows;
    for (const QJsonValue entry : document.array()) {
        if (entry.isNull())
            break;
        const auto text = [&](const char* key) { return textOf(entry[key]).value_or(""); };
        // The picture address stays empty here because it depends on the row's place after
        // sorting.
        rows.append({text("meetingName"), text("createUser"), text("meetingNumber"), text("beginTime"), "",
                     toInt32(text("status"))});
    }
    // Times are compared as text, and rows with equal times keep the portal's order.
    std::ranges::stable_sort(rows, {}, &LiveClass::beginTime);
    // Numbers start at 1 for the earliest class, so a class's picture can change when the list
    // does.
    for (int number = 1; LiveClass & row : rows)
        row.imageUrl = pictureAddress(number++);
    return rows;
}

void LiveListView::takeLiveList(const http::Response& response)
{
    const auto rows = response.ok() ? readClasses(response.body) : std::nullopt;
    m_classes.clear();
    // The index referred to the old rows.
    m_selectedIndex = -1;
    m_loading = false;
    if (rows) {
        for (const LiveClass& row : *rows)
            m_classes.append(row);
        m_outcome = rows->isEmpty() ? Empty : Listed;
        // justLoaded() holds while this timer runs, and its end emits changed() so that the layout
        // notices.
        m_loadedTimer.restart();
    } else {
        m_outcome = Offline;
        m_log.error("ioErrorHandler: " + (response.ok() ? "the reply is no list of classes" : response.error));
    }
    emit changed();
}

void LiveListView::listScrolled(qreal position)
{
    // The position is recorded even while loading, so that the next call compares with the true
    // previous one.
    const qreal previous = std::exchange(m_scrollPosition, position);
    // Only crossing a limit counts. Going from -100 to -130 arms the hint, moving back to -80
    // leaves it, and reaching -50 takes it away.
    const bool armed = position < PULLED_FAR_ENOUGH && previous >= PULLED_FAR_ENOUGH;
    const bool givenUp = position >= PULL_GIVEN_UP && previous < PULL_GIVEN_UP;
    if (m_loading || !(armed || givenUp))
        return;
    // At most one of the two flags is set, so giving up the pull stores false here.
    m_releaseHintShown = armed;
    emit changed();
}

void LiveListView::listReleased()
{
    m_scrollPosition = 0;
    // The hint doubles as the decision: letting go reloads only if it was showing, and it is
    // cleared in the same step.
    if (std::exchange(m_releaseHintShown, false))
        getLiveList();
}

void LiveListView::openClass(int index)
{
    // The index must belong to the rows as they stand now. The event carries the meeting number,
    // which stays valid if the list is replaced.
    bubble(RCLiveListItemEvent::ITEM_CLICKED, m_classes.rows().at(index).meetingNumber);
}

void LiveListView::openSettings()
{
    navigator().push<SettingView>();
}

void LiveListView::showResources(bool shown)
{
    // Made once and then kept, but its catalogue is loaded again each time the tab is shown.
    if (shown && !m_resources)
        m_resources = makeView<ResourceList>(this);
    m_showsResources = shown;
    emit changed();
    if (shown)
        m_resources->loadCatalogue();
}

void LiveListView::onInvoke(const QStringList& arguments)
{
    // With this flag set, any invocation ends the application, whatever link it carries.
    if (config().onInvokeExit) {
        config().onInvoke = false;
        return platform().quit();
    }
    if (arguments.isEmpty())
        return;
    m_log.info("Arguments: " + LaunchLink::withoutKey(arguments.first()));
    // A text without "//" opens nothing. One that ends in "//" still gives an entry, though an
    // empty one.
    if (const std::optional<ClassEntry> entry = LaunchLink::apply(arguments.first()))
        navigator().push<MainFrameView>(*entry);
}

// The keys move the list rather than the selection, so "up" selects the next row.
void LiveListView::keyReleaseEvent(QKeyEvent* event)
{
    const int character = event->text().isEmpty() ? 0 : event->text().front().unicode();
    m_log.info(QString("keyCode:%1 / charCode:%2").arg(event->key()).arg(character));
    // With three rows, "up" goes from -1 through 0 and 1 to 2 and stops there; "down" goes back as
    // far as -1, which selects nothing.
    if (event->key() == Qt::Key_Up && m_selectedIndex < m_classes.size() - 1)
        ++m_selectedIndex;
    else if (event->key() == Qt::Key_Down && m_selectedIndex >= 0)
        --m_selectedIndex;
    emit changed();
}

} // namespace mirvala

/*
 * Takes a user from a ClassEntry into the classroom and out again. A MeetingFetch asks about the
 * class while a loading popup shows, then join() builds the frame, which stays hidden until it
 * reports that loading is over. Refusal, logout and the back key all pass through
 * logout_clickHandler(), which tears everything down before leaveScreen() decides where to go.
 * When launched by links, the same screen can serve one entry after another, so initMain() resets
 * what the last attempt left.
 */
#include "phone/screens/MainFrameView.h"

#include "classroom/frame/AppStartupCommand.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "phone/frame/RCMainFrameMobile.h"
#include "phone/loading/Loading.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"
#include "toolkit/Stage.h"

namespace mirvala {
namespace {

constexpr Millis HEADSET_NOTICE_DELAY = 5000ms;

void returnToCompanion()
{
    if (!settings().companionReturn.isEmpty())
        platform().openUrl(QUrl(settings().companionReturn));
}

} // namespace

void MainFrameView::creationComplete()
{
    initMain();
    if (config().customerMobileKestrin) {
        Stage::current()->listen(Stage::INVOKE, this, [this](const QStringList& arguments) {
            // Just the latest arguments are kept; onLaunch() reads them from here.
            m_launchArguments = arguments;
            m_launchTimer.start();
        });
    }
    platform().keepAwake();
}

QQuickItem* MainFrameView::frame() const
{
    return m_frame;
}

void MainFrameView::initMain()
{
    // Stays at -1 until the loading popup closes, which sets 2. switchTo() takes a value above 0
    // as being in the class.
    config().mobileEnterMainFrame = -1;
    m_leavesForNewLink = false;
    m_failure.reset();
    m_wasInClass = false;
    if (!hasEntry())
        return;

    showPlacard({});
    m_fetch = std::make_unique<MeetingFetch>(*screenData<ClassEntry>());
    // The listeners are in place before getMeetingInfo() starts, so that no message is missed.
    // ASKING has to come first, because showLoading() makes the popup that the UNREACHABLE handler
    // and join() write to.
    m_fetch->listen(MeetingFetch::ASKING, this, &MainFrameView::showLoading);
    m_fetch->listen(MeetingFetch::UNREACHABLE, this, [this] { m_loading->setText(localized("mobileLoadError")); });
    m_fetch->listen(MeetingFetch::REFUSED, this, &MainFrameView::onRefused);
    m_fetch->listen(MeetingFetch::READY, this, &MainFrameView::join);
    m_fetch->getMeetingInfo();
}

void MainFrameView::showLoading()
{
    // ASKING may come again, and then a fresh popup replaces the old one.
    if (m_loading)
        m_loading->close();
    m_loading = makeView<MbLoading>(this);
    m_loading->popUp(this);
    m_loading->setText(localized("mobileLoadingGetMeetingInfo"));
    Stage::current()->listen(Stage::BACK_KEY, this, &MainFrameView::onBackKey);
}

void MainFrameView::join()
{
    // A class entered from the placard of an ended one counts as running again.
    m_isIOSEnd = false;
    Stage::current()->unlisten(Stage::BACK_KEY, this);

    m_frame = makeView<RCMainFrameMobile>(this);
    m_frame->listen(RCMainFrameEvent::LOG_OUT, this, &MainFrameView::onLogout);
    m_frame->listen(RCMainFrameEvent::LOADING_CLOSE, this, &MainFrameView::onClassroomShown);
    m_frame->setVisible(false);
    emit changed();
    m_frame->initAllWindows();

    AppStartupCommand::startup(*m_frame);
    m_loading->setText(localized("mobileLoadingInitMeeting"));
    m_frame->joinMeeting();
}

void MainFrameView::onClassroomShown()
{
    onLoadingClose();
    // From here on createReturnObject() reports a class that was left, not an attempt that failed.
    m_wasInClass = true;
    m_frame->setVisible(true);
    callLater(this, HEADSET_NOTICE_DELAY, [this, frame = QPointer(m_frame)] {
        // Within the delay the class may have ended or another frame taken its place, and the
        // notice belongs only to the frame it was scheduled for.
        if (frame && frame == m_frame)
            frame->headsetNotice();
    });
}

void MainFrameView::onLogout(const Logout& logout)
{
    if (logout.joinState == "false")
        m_failure = EntryFailure::JoinFailed;
    logout_clickHandler();
}

void MainFrameView::onLoadingClose()
{
    if (m_loading) {
        // The member is emptied before the popup closes, so a second call finds nothing to close.
        std::exchange(m_loading, nullptr)->close();
        config().mobileEnterMainFrame = 2;
    }
    Stage::current()->unlisten(Stage::BACK_KEY, this);
}

void MainFrameView::onRefused(EntryFailure failure)
{
    m_failure = failure;
    m_isIOSEnd = false;
    config().mobileEnterMainFrame = -1;
    onLoadingClose();
    logout_clickHandler();
}

Reply MainFrameView::onBackKey()
{
    onLoadingClose();
    logout_clickHandler();
    return Reply::Consume;
}

void MainFrameView::logout_clickHandler()
{
    m_log.info("logout_clickHandler");
    // The class is taken down first because leaveScreen() may keep this screen open.
    destroy();
    leaveScreen();
}

void MainFrameView::destroy()
{
    PhoneScreen::destroy();
    // This can run twice, from logout_clickHandler() and again as the screen goes. The fetch, the
    // frame and the popup are each emptied as they are dropped, so the second pass skips them.
    m_fetch.reset();
    dropFrame();
    if (m_loading)
        std::exchange(m_loading, nullptr)->close();
}

// However the screen ends, no mediator or socket may outlive the frame.
void MainFrameView::dropFrame()
{
    RCMainFrameMobile* frame = std::exchange(m_frame, nullptr);
    if (!frame)
        return;
    // Without this, a LOG_OUT sent during the logout below would come back to onLogout() and start
    // leaving again.
    frame->unlisten(this);
    // A launch link has put its own user into Config before it ends the class. The class is left as the user who is
    // in it, so that what it sends as it ends, its last log among it, goes under that user's name.
    OptionalText linkUser = std::exchange(config().userID, screenData<ClassEntry>()->userId);
    frame->logoutClickEventHandler();
    // The link's user returns to Config for the class that comes next.
    config().userID = std::move(linkUser);
    emit changed();
    frame->discard();
}

void MainFrameView::leaveScreen()
{
    if (!config().customerMobileKestrin) {
        navigator().pop();
    } else if (m_leavesForNewLink) {
        // A running class is left for a new link by replacing the whole screen, not by reusing it.
        navigator().pop();
        navigator().push<MainFrameView>();
    } else if (Util::isAndroidPlatform()) {
        platform().quit();
    } else {
        // An iOS application may not quit, so the screen stays for the next link. After a link that led nowhere it
        // says why, rather than that the user left a class that the user never entered.
        m_isIOSEnd = true;
        showPlacard(m_failure ? describe(*m_failure) : localized("mobileBgTipExitClass"));
        returnToCompanion();
    }
}

std::any MainFrameView::createReturnObject()
{
    // LoginView forgets the room password on a ClassLeft but keeps it after a bare EntryFailure,
    // so the user can correct it.
    if (m_wasInClass)
        return ClassLeft{m_failure};
    return m_failure ? std::any(*m_failure) : std::any();
}

void MainFrameView::onLaunch()
{
    if (m_launchArguments.isEmpty()) {
        // A start without a link does not disturb an entry that is already there.
        if (hasEntry())
            return;
        showPlacard(localized("mobileBgTipPlugin"));
        if (!Util::isAndroidPlatform())
            returnToCompanion();
        return;
    }

    const QString link = m_launchArguments.first();
    m_log.info("Arguments: " + LaunchLink::withoutKey(link));
    using LaunchLink::Name;
    // On Android a name that cannot be decoded is kept as it came; elsewhere the entry ends before
    // it.
    if (const auto entry = LaunchLink::apply(link, Util::isAndroidPlatform() ? Name::DecodedOrAsItCame : Name::Decoded))
        switchTo(*entry);
}

void MainFrameView::switchTo(const ClassEntry& entry)
{
    // All fields must match, so the same class under another name or key counts as a new entry.
    const bool isSame = hasEntry() && *screenData<ClassEntry>() == entry;
    const bool isInClass = m_frame && config().mobileEnterMainFrame > 0 && !m_isIOSEnd;
    // Repeating the link of the class on show changes nothing. While loading, or after the class
    // has ended on iOS, the same link starts a new attempt.
    if (isSame && !m_isIOSEnd && !m_loading)
        return;
    if (!isSame && isInClass) {
        m_leavesForNewLink = true;
        return logout_clickHandler();
    }
    // Must precede setScreenData(), since dropFrame() reads the old entry's user id to leave the
    // class under that name.
    destroy();
    setScreenData(entry);
    initMain();
}

void MainFrameView::showPlacard(const QString& text)
{
    m_placard = text;
    emit changed();
}

} // namespace mirvala

#include "desktop/shell/DesktopShell.h"

#include "classroom/dialogs/windows/RCClassNote.h"
#include "classroom/frame/AppStartupCommand.h"
#include "desktop/classic/RCMainFrameZivOr.h"
#include "desktop/shell/MainFrameFactory.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "meeting/record/RCRecordXmlUpload.h"
#include "runtime/Json.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"
#include "toolkit/popups/Alert.h"

#include <QFile>

#include <cstdio>

namespace mirvala {
namespace {

/// A launch file holds the room keys; anything much larger is not one.
constexpr qint64 LARGEST_LAUNCH = 1 << 20;

} // namespace

QString DesktopShell::readLaunchFile(const QString& path)
{
    QFile file;
    const bool opened =
        path == "-" ? file.open(stdin, QIODevice::ReadOnly) : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    const auto cannotRead = [&] {
        return std::runtime_error(
            QString("cannot read the launch file %1: %2").arg(path, file.errorString()).toStdString());
    };
    if (!opened)
        throw cannotRead();
    // A pipe hands over what its writer has written so far, as curl does piece by piece: read up to its end.
    QByteArray content;
    while (content.size() <= LARGEST_LAUNCH) {
        const QByteArray piece = file.read(LARGEST_LAUNCH + 1 - content.size());
        if (piece.isEmpty())
            break;
        content += piece;
    }
    // A read that fails ends as the file's end does: what came before it is not the launch, and none is not empty.
    if (file.error() != QFileDevice::NoError)
        throw cannotRead();
    if (content.size() > LARGEST_LAUNCH)
        throw std::runtime_error("the launch file is too large to be one");
    // What a portal that could not be reached leaves behind; read as no parameters, it opened a class of nobody.
    if (content.trimmed().isEmpty())
        throw std::runtime_error("the launch file is empty");
    return QString::fromUtf8(content);
}

void DesktopShell::applyLaunch(const QString& json, bool recordPlayer)
{
    Config& c = config();
    c.resetClassState();
    try {
        c.parseParam(json);
    } catch (const DecodeError&) {
        throw std::runtime_error("the launch file holds no JSON object");
    }
    c.clientType = recordPlayer ? Config::CT_RECORDPLAYER : Config::CT_LIVEEDUCATION;
    c.nodeID = Util::genarateNodeID();
    c.onInvoke = true;
}

DesktopShell::DesktopShell()
{
    setTextLocale(config().language == Config::LANGUAGE_CN ? "zh_CN" : "en_US");
    m_stage.setTitle(localized("app.name"));
    m_stage.listen(Stage::CLOSING, this, &DesktopShell::onClosing);
    // As in any desktop program, Escape ends the full screen: as the key's default action, once a film or a picture
    // that fills the window has had it to end its own full screen first.
    m_stage.listen(Stage::BACK, this, [this] {
        if (m_stage.windowState() != Qt::WindowFullScreen)
            return Reply::Pass;
        m_stage.leaveFullScreen();
        return Reply::Consume;
    });

    m_frame = createMainframe(&m_stage);
    m_frame->setObjectName("mainFrame");
    // Minimised as it stands: a window manager told only "minimised" takes a maximised window's state away, and the
    // taskbar then brings it back at the size it had before it was maximised.
    m_frame->listen(RCMainFrameEvent::MIN_DESKTOP, this,
                    [this] { m_stage.setWindowStates(m_stage.windowStates() | Qt::WindowMinimized); });
    m_frame->listen(RCMainFrameEvent::CLOSE_DESKTOP, this, &DesktopShell::leaveAndClose);
    m_frame->listen(RCMainFrameEvent::LOG_OUT, this, &DesktopShell::onLeft);
    AppStartupCommand::startup(*m_frame);
    m_stage.setContent(m_frame);
    m_stage.show();
    m_frame->showLoginView();
}

DesktopShell::~DesktopShell()
{
    // Nothing of the class outlives the window, not even when the process is ended without leaving.
    if (m_frame && !m_hasLeft)
        m_frame->send(RCMainFrameEvent::PRE_LOG_OUT);
}

// The frame asks first, where it has a way of asking; one that has been left closes at once.
Reply DesktopShell::onClosing()
{
    if (m_hasLeft || !m_frame) {
        // Closed on the window's notice, or again while it waits, the window still lets the recording's end go out.
        if (m_hasLeft && waitsForTheDescription()) {
            m_closedByItsUser = true;
            return Reply::Veto;
        }
        platform().quit();
        return Reply::Pass;
    }
    if (auto* frame = qobject_cast<RCMainFrameZivOr*>(m_frame.data())) {
        // Closed from the taskbar while minimised, or while another program's window lies over it, it would ask out
        // of sight, and the close would seem to do nothing: it comes to the front first, as it was.
        if (m_stage.windowStates().testFlag(Qt::WindowMinimized))
            m_stage.setWindowStates(m_stage.windowStates() & ~Qt::WindowMinimized);
        m_stage.raise();
        m_stage.requestActivate();
        frame->closeWindow();
    } else {
        leaveAndClose();
    }
    return Reply::Veto;
}

void DesktopShell::leaveAndClose()
{
    m_log.info("close.desktop");
    m_closesAfterLeaving = true;
    if (m_hasLeft)
        close();
    else
        m_frame->leaveToClose();
}

void DesktopShell::endAsAsked()
{
    m_log.info("endAsAsked");
    m_endsAsAsked = true;
    leaveAndClose();
}

void DesktopShell::close()
{
    // Nobody is there to put notes away or to read a box when the system asks the program to end, nor when the window
    // was closed from its title bar after leaving.
    if (Popup* open = m_endsAsAsked || m_closedByItsUser ? nullptr : popupToWaitFor()) {
        if (m_awaited != open) {
            m_awaited = open;
            open->listen(Popup::CLOSED, this, [this] { close(); });
        }
        return;
    }
    if (waitsForTheDescription())
        return;
    m_stage.close();
    platform().quit();
}

// A recording's last actions, its end among them, may still be on their way to the document server, behind a post
// that it has not answered yet: the end of the program would cut them off, and the description would never end.
bool DesktopShell::waitsForTheDescription()
{
    if (!RCRecordXmlUpload::getInstance().isIdle() && !m_descriptionGivenUp) {
        if (!m_descriptionCheck.isRunning()) {
            m_log.info("close, the recording's description is still going out");
            m_descriptionCheck.start();
            m_descriptionLimit.start();
        }
        return true;
    }
    m_descriptionCheck.stop();
    m_descriptionLimit.stop();
    return false;
}

// Notes that outlast the class keep the window until they are saved or put away. So does a message box that the stage
// holds: it is given the ones that are to outlive the frame, such as why the user was put out of the class.
Popup* DesktopShell::popupToWaitFor() const
{
    if (auto* note = m_frame ? m_frame->findChild<RCClassNote*>() : nullptr; note && note->isOpen())
        return note;
    const QList<Alert*> boxes = m_stage.findChildren<Alert*>(Qt::FindDirectChildrenOnly);
    const auto open = std::ranges::find_if(boxes, &Popup::isOpen);
    return open == boxes.end() ? nullptr : *open;
}

// What a hosting page would do at the end of the class: close, unless the frame offers the way back.
void DesktopShell::onLeft()
{
    m_hasLeft = true;
    m_stage.setTitle(localized("app.name"));
    if (m_closesAfterLeaving || config().backUrl.isEmpty())
        callLater(this, 0ms, [this] { close(); });
}

} // namespace mirvala

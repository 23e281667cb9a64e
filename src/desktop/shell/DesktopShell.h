// The desktop's road into a class: the launch file's class, the frame of its edition, and the window that shows it.
#pragma once

#include "classroom/frame/RCMainFrameBase.h"
#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "toolkit/Stage.h"
#include "toolkit/popups/Popup.h"

#include <QPointer>

namespace mirvala {

/// There is no hosting web page here, so the shell does on its window what a page would do: it minimises, goes full
/// screen, and closes once the class has been left.
class DesktopShell : public QObject {
public:
    /// Reads a launch file, or standard input for "-". Throws std::runtime_error with one line for the user.
    static QString readLaunchFile(const QString& path);
    /// Applies a launch that readLaunchFile() gave: Config, and the record player or a live class.
    static void applyLaunch(const QString& json, bool recordPlayer);

    /// Opens the window on the frame's login.
    DesktopShell();
    ~DesktopShell() override;

    /// The system asks the program to end: the class is left without asking, and the window closes once it is.
    void endAsAsked();

    Stage& stage() { return m_stage; }
    RCMainFrameBase* frame() const { return m_frame; }

private:
    Reply onClosing();
    void leaveAndClose();
    void onLeft();
    void close();
    Popup* popupToWaitFor() const;
    /// Whether the window stays for the recording's description to go out; it closes by itself once it has.
    bool waitsForTheDescription();

    Stage m_stage;
    QPointer<RCMainFrameBase> m_frame;
    bool m_closesAfterLeaving = false;
    bool m_hasLeft = false;
    bool m_endsAsAsked = false;
    /// Closed from its title bar after leaving: it closes as soon as it may, whatever is still open in it.
    bool m_closedByItsUser = false;
    /// Long enough for the description's posts and their repeats; what a document server has not taken by then is left
    /// on this computer for the next program that enters a class of that server.
    static constexpr Millis DESCRIPTION_LIMIT = 10s;
    /// Looks whether the recording's description has gone out, until it has or the limit has passed.
    Timer m_descriptionCheck{100ms, Timer::Repeating, [this] { close(); }};
    Timer m_descriptionLimit{DESCRIPTION_LIMIT, Timer::Once, [this] {
                                 m_log.error("close, the recording's description did not go out in time, and is kept");
                                 m_descriptionGivenUp = true;
                                 close();
                             }};
    bool m_descriptionGivenUp = false;
    QPointer<Popup> m_awaited; ///< keeps the window until it closes
    Log m_log{"DesktopShell"};
};

} // namespace mirvala

// The desktop's road into a class: the launch file's class, the frame of its edition, and the window that shows it.
#pragma once

#include "classroom/frame/RCMainFrameBase.h"
#include "foundation/Log.h"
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

    Stage& stage() { return m_stage; }
    RCMainFrameBase* frame() const { return m_frame; }

private:
    Reply onClosing();
    void leaveAndClose();
    void onLeft();
    void close();
    Popup* popupToWaitFor() const;

    Stage m_stage;
    QPointer<RCMainFrameBase> m_frame;
    bool m_closesAfterLeaving = false;
    bool m_hasLeft = false;
    QPointer<Popup> m_awaited; ///< keeps the window until it closes
    Log m_log{"DesktopShell"};
};

} // namespace mirvala

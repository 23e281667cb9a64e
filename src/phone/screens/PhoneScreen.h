// What the phone's screens outside the classroom have in common: a log, a title bar and a way back.
#pragma once

#include "foundation/Log.h"
#include "toolkit/Navigator.h"

namespace mirvala {

enum class EntryFailure;

class PhoneScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    /// Room for the status bar of iOS above the title; 0 elsewhere.
    Q_PROPERTY(int titleGap READ titleGap CONSTANT)

public:
    static int titleGap();
    Q_INVOKABLE virtual void back_clickHandler() { navigator().pop(); }

protected:
    explicit PhoneScreen(const QString& name) : m_log(name) {}

    /// From now on a swipe to the right goes back.
    void goBackOnSwipe();
    /// Why the class entry screen that was just left could not enter its class, or did not get back into it; null
    /// when it did not come to that.
    const EntryFailure* entryFailure() const;
    void destroy() override { m_log.info("destroy"); }

    Log m_log;
};

} // namespace mirvala

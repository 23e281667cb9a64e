// Tells a user whom the system denies the camera or the microphone how to grant them again.
#pragma once

#include "foundation/Log.h"
#include "toolkit/popups/RCPopupBase.h"

namespace mirvala {

/// Its button and its close button both raise CONFORM and close it: it cannot be dismissed without the event.
class RCPrivacyConform : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(bool languageFlag MEMBER m_languageFlag CONSTANT)

public:
    static constexpr Topic<> CONFORM{"privacy.conform"};

    RCPrivacyConform();

    Q_INVOKABLE void conform();
    void closeButtonClickHandler() override { conform(); }
    /// Opens the browser's download page and leaves the prompt open.
    Q_INVOKABLE void onDownloadChromeClick();
    /// Opens the desktop client's download on the portal.
    Q_INVOKABLE void onDownloadWinAirAppClick();

protected:
    QString layoutFile() const override { return "Dialogs/RCPrivacyConformLayout.qml"; }

private:
    bool m_languageFlag;
    Log m_log{"RCPrivacyConform"};
};

} // namespace mirvala

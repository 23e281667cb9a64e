// The web-page tab that shows its page below the address bar.
#pragma once

#include "classroom/web/RCBrowserBase.h"

namespace mirvala {

class WebPage;

/// Links that the user follows in it stay on this node.
class RCBrowser : public RCBrowserBase {
    Q_OBJECT

public:
    void setSource(const QString& address) override;
    void historyBack() override;
    void historyForward() override;
    void show() override;
    void hide() override;

protected:
    void init() override;
    void MoveIFrame(const QRect& area) override;

    WebPage& page() const { return *m_page; }

private:
    WebPage* m_page = nullptr;
};

} // namespace mirvala

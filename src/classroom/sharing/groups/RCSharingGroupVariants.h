// The sharing groups of the editions' desktop frames: each differs from the classic group in its title bar, and the
// newer frame's document group also offers a new file while it holds none.
#pragma once

#include "classroom/sharing/groups/RCSharingGroupZivOr.h"
#include "foundation/Config.h"

namespace mirvala {

/// The group of the newer frame. Its document group raises RCMainFrameEvent::OPEN_DOCUMENT from its new-file button.
class RCSharingGroupWebNew : public RCSharingGroupZivOr {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(int stripHeight READ stripHeight CONSTANT)
    Q_PROPERTY(bool hasStrip READ hasStrip CONSTANT)
    Q_PROPERTY(bool hasEmptyState READ hasEmptyState CONSTANT)
    Q_PROPERTY(bool stripInLayout MEMBER m_stripInLayout NOTIFY changed)
    Q_PROPERTY(qreal stripOpacity MEMBER m_stripOpacity NOTIFY changed)
    Q_PROPERTY(bool newFileButtonShown MEMBER m_newFileButtonShown NOTIFY changed)
    Q_PROPERTY(bool emptyStateShown MEMBER m_emptyStateShown NOTIFY changed)
    Q_PROPERTY(bool compactEmptyState MEMBER m_compactEmptyState NOTIFY changed)

public:
    static constexpr int STRIP_HEIGHT = 31;
    static int stripHeight() { return STRIP_HEIGHT; }

    void addItem(RCSharingBase* view, const QString& title = {}) override;
    bool removeItemAt(int tabID) override;
    void hideTitleToolbar() override;
    void showTitleToolbar() override;
    void presenterViewPort() override;
    void normalViewPort() override;

    bool hasStrip() const { return type() == SharingComType::document || type() == SharingComType::whiteboard; }
    bool hasEmptyState() const { return type() == SharingComType::document; }
    bool isStripShown() const { return m_stripInLayout && m_stripOpacity > 0; }
    bool isEmptyStateShown() const { return m_emptyStateShown; }
    bool isNewFileButtonShown() const { return m_newFileButtonShown; }
    bool isEmptyStateCompact() const { return m_compactEmptyState; }

    Q_INVOKABLE void newFlieClickHandler();

protected:
    explicit RCSharingGroupWebNew(const QString& type) : RCSharingGroupZivOr(type) {}
    void init() override;
    void createTitleBar() override;
    int shownTitleBarHeight() const override { return Config::ToolBarNewHeight(); }
    QString layoutFile() const override { return "SharingGroups/RCSharingGroupWebNewLayout.qml"; }

private:
    void createNoSharingBg();
    void showStrip(bool shown);
    void setEmptyStateShown(bool shown);
    void restoreEmptyState();

    bool m_stripInLayout = false;
    qreal m_stripOpacity = 0;
    bool m_newFileButtonShown = false;
    bool m_emptyStateShown = false;
    bool m_compactEmptyState = false;
    bool m_hideTitleToolbar = false;
};

/// The group of the oskarel edition: a plainly coloured title bar.
class RCSharingGroupWebClass : public RCSharingGroupZivOr {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

protected:
    explicit RCSharingGroupWebClass(const QString& type) : RCSharingGroupZivOr(type) {}
    void createTitleBar() override;
};

/// The group of the one-to-one frame: the title bar wears that edition's skin.
class RCSharingGroupWebP2P : public RCSharingGroupZivOr {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

protected:
    explicit RCSharingGroupWebP2P(const QString& type) : RCSharingGroupZivOr(type) {}
    void createTitleBar() override;
};

} // namespace mirvala

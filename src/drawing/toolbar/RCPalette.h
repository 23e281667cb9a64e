// The drawing toolbar of whiteboards and documents: it owns the tools and says which is active and what was changed.
#pragma once

#include "drawing/toolbar/PaletteControls.h"
#include "drawing/toolbar/RCToolBarEvent.h"
#include "toolkit/View.h"

namespace mirvala {

/// Raises every RCToolBarEvent but LASER_PEN.
class RCPalette : public View, public PaletteControls {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(bool initialized READ initialized NOTIFY initializedChanged)
    Q_PROPERTY(bool isHost READ isHostViewMode NOTIFY viewChanged)
    Q_PROPERTY(bool isPC MEMBER m_isPC NOTIFY viewChanged)
    Q_PROPERTY(bool isNewSkin READ isNewSkin CONSTANT)
    Q_PROPERTY(bool isNewSkinAndHost MEMBER m_isNewSkinAndHost NOTIFY viewChanged)

public:
    RCPalette();

    /// Makes the tools and chooses the default one a moment later. It happens by itself when the toolbar is first put
    /// into a window; a phone never does that, so its toolbars have no tools.
    void initialize();
    bool initialized() const { return m_tools.has_value(); }

    /// Makes the tool of a selected button the active one and announces it. An unselected button is only selected.
    void setActiveToolByButton(PaletteButton& button);
    /// Selects the button and activates its tool.
    void chooseTool(PaletteButton& button);

    void hostView();
    void attendeeView();
    void mobileView(bool host);
    bool isHostViewMode() const { return m_isHost; }
    /// Whether open and save are buttons of the bar; the older editions keep them in the open menu.
    bool isNewSkin() const { return m_isNewSkin; }

    /// Closes every menu and releases the switch button.
    void buttonMouseOver();

    /// Offers the picture to the user as a PNG file.
    void saveImage(const QImage& image);

    /// Null before the toolbar is initialised.
    const PaletteTools* tools() const { return m_tools ? &*m_tools : nullptr; }

    Q_INVOKABLE mirvala::PaletteControl* control(const QString& name) const;
    /// Where menus open: above everything else on the screen.
    Q_INVOKABLE QQuickItem* menuLayer() const;

    ToolPtr activeTool;

signals:
    void initializedChanged();
    void viewChanged();

protected:
    QString layoutFile() const override { return "Drawing/RCPaletteLayout.qml"; }
    void addedToStage() override { initialize(); }
    void removedFromStage() override { closeMenus(); }
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void wireMenus();
    void wireFileButtons();
    void wireToolButtons();
    void drawPlainLines();
    void chooseDefaultTool();
    void chooseZendryPen();
    ToolPtr toolOf(const PaletteButton& button);
    void showAsActive(PaletteButton& button);

    /// Closes every menu but `kept`, and releases the switch button.
    void leaveMenus(const PaletteMenu* kept);
    void closeMenus(const PaletteMenu* kept = nullptr);
    void raiseSwitch();

    std::optional<PaletteTools> m_tools;
    bool m_isHost = true;
    /// Set by the host view and cleared by the others: what a return to the host view is.
    bool m_inHostView = false;
    bool m_isPC;
    bool m_isNewSkin;
    bool m_isNewSkinAndHost = false;
};

} // namespace mirvala

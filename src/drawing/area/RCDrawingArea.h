// Holds a canvas and connects it to a toolbar, to the phone's pen, to the laser pen and to the drawing's text.
#pragma once

#include "drawing/area/LaserPen.h"
#include "drawing/canvas/SkretchCanvas.h"
#include "drawing/toolbar/RCToolBarEvent.h"

#include <QPointer>

namespace mirvala {

class LaserDot;
class RCPalette;

class IRCDrawingCallback {
public:
    /// The user may have changed the drawing; RCDrawingArea::checkChange() tells for sure.
    virtual void onChanged() = 0;

protected:
    ~IRCDrawingCallback() = default;
};

/// Raises RCToolBarEvent::LASER_PEN. Several areas may share one toolbar, as the pages of a document do.
class RCDrawingArea : public QQuickItem, public Dispatcher {
public:
    static constexpr char PEN_COMMAND[] = "_penTool";

    explicit RCDrawingArea(QQuickItem* parent = nullptr);

    RCPalette* toolBar() const;
    void setToolBar(RCPalette* palette);

    /// Null until the area has started.
    SkretchCanvas* canvas() const { return m_canvas; }

    /// Starts the area: the canvas gets the area's present size, or the first that is not empty, and keeps it as its
    /// size in pixels. Later it is only stretched.
    void Main(IRCDrawingCallback* callback);

    /// A disabled area takes no input and reports nothing, but still shows what it receives.
    void disable(bool disabled);

    /// The drawing's text, if it differs from the last one that was returned here or received.
    OptionalText checkChange();
    /// The drawing's text: the one received while it waits to be loaded, else empty until there is a canvas.
    QString getWhiteBoardData() const;
    /// Replaces the drawing by a received one. A text that is not well-formed changes nothing.
    void applyChange(const QString& text);
    void clearAll();

    /// A command of the phone's menu: PEN_COMMAND, or the empty text for no tool. Clearing is the owner's to do.
    void onActivateMobileTool(const QString& name);

    /// Shows somebody else's laser pen, at a position in percent, with the node that points where it is known.
    void setLaserPenPosition(QPointF position, std::optional<int> holder = std::nullopt);

    /// Ends input, reports and timers for good.
    void destroy();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void makeCanvas();
    void listenToCanvas();
    void activateTool(const ToolPtr& tool);
    void changeSettings(const SettingChange& change);
    void giveEmptyShapesTheFillOpacity();
    void onSelect(const SkretchObjects& objects);
    void onEnterEdit();
    void reportChange();
    void loadReceivedDrawing();
    void rememberShown();
    QString textOf(const SkretchObjectPtr& object) const;
    void setAsideWhatWasNotSent();
    void sendLaser(QPointF position);
    void updateCursor();

    QPointer<RCPalette> m_palette;
    SkretchCanvas* m_canvas = nullptr;
    IRCDrawingCallback* m_callback = nullptr;
    bool m_started = false;
    bool m_disabled = false;

    /// The phone's pen while its menu has it switched on. It serves whenever the toolbar offers no tool.
    ToolPtr m_penTool;

    /// The last text sent or received.
    QString m_history;
    /// The newest received drawing, while it waits for the canvas or for its turn to be loaded.
    std::optional<XmlElement> m_received;
    struct ShownObject {
        std::weak_ptr<SkretchObject> object;
        QString text;
    };
    /// The objects of the last text sent or received, each with its text as it was then.
    std::vector<ShownObject> m_shown;
    /// The texts of objects that the class had seen and that were taken away or changed here before the board went
    /// out, while a received drawing waits to be loaded: its copies of them are taken out again.
    QStringList m_takenAway;
    /// What was drawn here and never sent, off the board while a received drawing waits to be loaded beneath it.
    SkretchObjects m_notSent;
    Timer m_loadTimer;

    LaserThrottle m_laserThrottle;
    LaserDot* m_laserDot;
};

} // namespace mirvala

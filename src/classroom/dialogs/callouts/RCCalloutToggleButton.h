// A toggle button whose drop-down is a callout that it makes when it first opens, and keeps or drops after closing.
#pragma once

#include "toolkit/popups/Popup.h"

#include <QQuickWindow>

namespace mirvala {

/// The bubble that a callout button opens beside itself. It wears its skin's look and shows the button's elements,
/// one after the other in its layout's direction.
class RCCallout : public Popup {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QList<QQuickItem*> content READ content NOTIFY contentChanged)
    Q_PROPERTY(bool horizontal READ horizontal NOTIFY contentChanged)
    Q_PROPERTY(QString skin READ skin NOTIFY contentChanged)

public:
    static constexpr Topic<> OPEN{"open"};
    static constexpr Topic<> CLOSE{"close"};

    const QList<QQuickItem*>& content() const { return m_content; }
    void setContent(const QList<QQuickItem*>& content);
    /// "horizontal" or "vertical"; empty for the default, vertical.
    const QString& calloutLayout() const { return m_layout; }
    void setCalloutLayout(const QString& layout);
    bool horizontal() const { return m_layout == "horizontal"; }
    /// Relative to the button: "before", "start", "middle", "end" or "after"; empty for the default.
    QString horizontalPosition, verticalPosition;
    const QString& skin() const { return m_skin; }
    void setSkin(const QString& skin);

    /// Opens without modality next to the item, as the positions say.
    void openBeside(QQuickItem& anchor);

signals:
    void contentChanged();

protected:
    QString layoutFile() const override { return "Dialogs/RCCalloutLayout.qml"; }
    void addedToStage() override;
    void removedFromStage() override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;
    /// A press anywhere but on the callout or on the control that opened it closes the callout.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeBesideAnchor();
    bool covers(const QQuickItem* item, QPointF scenePosition) const;

    QPointer<QQuickItem> m_anchor;
    QPointer<QQuickWindow> m_watched;
    QMetaObject::Connection m_following;
    QRectF m_anchorPlace;
    QList<QQuickItem*> m_content;
    QString m_layout;
    QString m_skin;
    bool m_hasFaded = false;
};

/// Its selected state flips at every click, whether or not its callout is open. What the owner sets before a
/// callout exists is kept and applied to the callout that is made; a callout that goes hands it back.
class RCCalloutToggleButton : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(bool selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(QString label MEMBER m_label NOTIFY selectedChanged)
    Q_PROPERTY(QString skin MEMBER m_skin NOTIFY selectedChanged)
    Q_PROPERTY(QString toolTip MEMBER m_toolTip NOTIFY selectedChanged)
    Q_PROPERTY(bool isDropDownOpen READ isDropDownOpen NOTIFY openChanged)

public:
    static constexpr unsigned CALLOUT_CONTENT_PROPERTY_FLAG = 1;
    static constexpr unsigned CALLOUT_LAYOUT_PROPERTY_FLAG = 2;
    static constexpr unsigned HORIZONTAL_POSITION_PROPERTY_FLAG = 4;
    static constexpr unsigned VERTICAL_POSITION_PROPERTY_FLAG = 8;

    static constexpr Topic<> OPEN{"open"};
    static constexpr Topic<> CLOSE{"close"};
    /// A click by the user, after the selection has flipped.
    static constexpr Topic<> CLICK{"click"};
    /// The pointer has come over the button.
    static constexpr Topic<> ROLL_OVER{"rollOver"};
    /// The up (positive) or down key, pressed on the button, for what its callout holds.
    static constexpr Topic<int> KEY_STEP{"keyStep"};
    static constexpr char MENU_CALLOUT_SKIN[] = "shared/MenuCalloutSkin";

    using Factory = std::function<RCCallout*(QObject* owner)>;

    RCCalloutToggleButton();
    ~RCCalloutToggleButton() override;

    /// Makes the callouts; by default plain ones. Each one wears MENU_CALLOUT_SKIN whichever made it.
    Factory dropDown;

    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    void setLabel(const QString& label);
    void setSkin(const QString& skin);
    const QString& toolTip() const { return m_toolTip; }
    void setToolTip(const QString& toolTip);
    /// A click: flips the selection.
    Q_INVOKABLE void click();
    Q_INVOKABLE void rollOver() { send(ROLL_OVER); }
    Q_INVOKABLE void stepByKey(int steps) { send(KEY_STEP, steps); }

    QList<QQuickItem*> calloutContent() const;
    /// An empty list counts as no content.
    void setCalloutContent(const QList<QQuickItem*>& content);
    std::optional<QString> calloutLayout() const;
    /// A layout, even an empty one, always goes back to the next callout.
    void setCalloutLayout(const QString& layout);
    std::optional<QString> horizontalPosition() const;
    void setHorizontalPosition(const QString& position);
    std::optional<QString> verticalPosition() const;
    void setVerticalPosition(const QString& position);

    /// Null while there is none. Its changes raise calloutChanged().
    RCCallout* callout() const { return m_callout; }
    bool isDropDownOpen() const { return m_isOpen; }
    Q_INVOKABLE void openDropDown();
    Q_INVOKABLE void closeDropDown();

    /// "auto" drops the callout whenever it has closed; any other value, such as "never", keeps it.
    const QString& calloutDestructionPolicy() const { return m_calloutDestructionPolicy; }
    void setCalloutDestructionPolicy(const QString& policy);

signals:
    void selectedChanged();
    void openChanged();
    void calloutChanged();

protected:
    QString layoutFile() const override { return "Dialogs/RCCalloutToggleButtonLayout.qml"; }
    void removedFromStage() override;

private:
    /// What the owner set while there was no callout; a member that was never set is absent.
    struct Properties {
        std::optional<QList<QQuickItem*>> calloutContent;
        std::optional<QString> calloutLayout;
        std::optional<QString> horizontalPosition;
        std::optional<QString> verticalPosition;
    };

    void setCallout(RCCallout* callout);
    void makeCallout();
    void destroyCallout();
    void calloutClosed();
    void setBit(unsigned flag, bool set)
    {
        m_appliedProperties = set ? m_appliedProperties | flag : m_appliedProperties & ~flag;
    }

    bool m_selected = false;
    QString m_label;
    QString m_skin;
    QString m_toolTip;
    bool m_isOpen = false;
    QString m_calloutDestructionPolicy = "auto";
    QPointer<RCCallout> m_callout;
    Properties m_calloutProperties;
    unsigned m_appliedProperties = 0;
};

} // namespace mirvala

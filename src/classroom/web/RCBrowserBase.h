// The base of a web-page tab's views: the address bar, and the events by which the tab's mediator is asked for things.
#pragma once

#include "classroom/sharing/RCSharingBase.h"

namespace mirvala {

namespace HtmlEvent {
/// A page display has gone to this address.
inline constexpr Topic<QString> LOCATION_CHANGE{"com.tavix.html.location.change"};
} // namespace HtmlEvent

class RCBrowserBase : public RCSharingBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString address READ source NOTIFY addressChanged)
    Q_PROPERTY(bool editable MEMBER m_editable NOTIFY editableChanged)
    Q_PROPERTY(bool isMobile READ isMobile CONSTANT)
    Q_PROPERTY(int barHeight READ barHeight CONSTANT)

public:
    static constexpr Topic<> HISTORY_BACK{"back"};
    static constexpr Topic<> HISTORY_FORWARD{"forward"};
    /// The user has confirmed what is in the address field.
    static constexpr Topic<> BROWSE{"browse"};
    // In place of the sharing views' usual two.
    static constexpr Topic<> DISABLE{"docsharing.disable"};
    static constexpr Topic<> ENABLE{"docsharing.enable"};

    /// The address field's text.
    QString source() const { return m_address; }
    /// Shows the address and opens it.
    virtual void setSource(const QString& address);
    /// Only shows it, unless the user is typing another.
    void showAddress(const QString& address);
    /// What is typed has gone to the class, or the field was left: it shows the class's next address again.
    Q_INVOKABLE void endTyping() { m_typing = false; }
    /// A read-only field ends the typing and shows the class's address again.
    void setEditable(bool editable);

    /// Where the page display is, in a view that shares where its user goes; otherwise empty.
    virtual QUrl location() const { return {}; }
    virtual void historyBack() {}
    virtual void historyForward() {}
    // Of the page display.
    virtual void show() {}
    virtual void hide() {}

    void disableSharingControl(bool locked) override { send(locked ? DISABLE : ENABLE); }

    /// The user's own change of the field's text.
    Q_INVOKABLE void type(const QString& text);
    Q_INVOKABLE void clickBack() { send(HISTORY_BACK); }
    Q_INVOKABLE void clickForward() { send(HISTORY_FORWARD); }
    /// A read-only field confirms nothing: an attendee's Enter would reload the page for the whole class.
    Q_INVOKABLE void confirmAddress()
    {
        if (m_editable)
            send(BROWSE);
    }

signals:
    void addressChanged();
    void editableChanged();

protected:
    /// Places the page display, in the view's own coordinates.
    virtual void MoveIFrame(const QRect& /*area*/) {}

    QString layoutFile() const override { return "Web/RCBrowserLayout.qml"; }
    void addedToStage() override { show(); }
    void removedFromStage() override { hide(); }
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

private:
    static bool isMobile();
    static int barHeight();

    QString m_address;
    /// The address last shown by the class or the page, whatever the field holds.
    QString m_classAddress;
    bool m_editable = true;
    bool m_typing = false;
};

} // namespace mirvala

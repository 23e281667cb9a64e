// The base of every view: an item that holds state and behaviour, arranged by a QML layout that holds neither.
#pragma once

#include "runtime/Events.h"

#include <QPointer>
#include <QQuickItem>

class QQmlEngine;

namespace mirvala {

/// Views are made by makeView(). They raise view events with send(), or with bubble() for those that enclosing views
/// hear too.
class View : public QQuickItem, public Dispatcher {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    /// Sends the event here and then on each enclosing view, until a listener consumes it.
    template <class Body>
    Delivery bubble(Topic<Body> topic, const std::type_identity_t<Body>& body = {})
    {
        return sendUpwards([&](View& view) { return view.send(topic, body); });
    }

    /// Takes the view off the screen and ends its subscriptions now, and deletes it later. Safe in its own handlers.
    void discard();

    /// The engine that runs all layouts.
    static QQmlEngine& engine();

    /// Runs `preparation` once, just before the first layout makes its items: work that must come before the first
    /// text, such as adding a font, which makes every text made before it drop its font engines and lay itself out
    /// again.
    static void beforeFirstLayout(std::function<void()> preparation);

protected:
    /// The second phase of construction, in which virtual calls reach the subclass. The layout is loaded after it.
    virtual void init() {}
    /// "Phone/LoginViewLayout.qml" names a file of the module Mirvala.Phone. Its root item has a required property
    /// `view` and fills the view, whose implicit size follows it. Empty for a view without layout.
    virtual QString layoutFile() const { return {}; }

    /// The view has entered or left the window's tree of items. Moving within the tree does neither.
    virtual void addedToStage() {}
    virtual void removedFromStage() {}

    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

private:
    template <class>
    friend class CompleteView;
    virtual void madeByMakeView() const = 0;

    void complete(QObject* owner);
    void releaseLayout();
    View* enclosingView() const;
    Delivery sendUpwards(const std::function<Delivery(View&)>& sendOn);

    QPointer<QQuickItem> m_layout;
    bool m_isOnStage = false;
};

/// The most derived class of every view. Its constructor runs last and its destructor first, so the layout never
/// sees a view that is half made or half destroyed.
template <class T>
class CompleteView final : public T {
public:
    template <class... Arguments>
    explicit CompleteView(QObject* owner, Arguments&&... arguments) : T(std::forward<Arguments>(arguments)...)
    {
        View::complete(owner);
    }

    ~CompleteView() override { View::releaseLayout(); }

private:
    void madeByMakeView() const override {}
};

/// Makes a view that belongs to `owner`. It shows once it is put into a Slot, given a parent item or opened.
template <class T, class... Arguments>
T* makeView(QObject* owner, Arguments&&... arguments)
{
    return new CompleteView<T>(owner, std::forward<Arguments>(arguments)...);
}

} // namespace mirvala

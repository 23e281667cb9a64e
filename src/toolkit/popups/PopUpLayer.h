// Where controls open what must lie above everything else: drop-down lists and the menus that hold them.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqml.h>

namespace mirvala {

/// A singleton in QML.
class PopUpLayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// How many drop-down lists are open. A menu that closes when the pointer leaves it waits while one is.
    Q_PROPERTY(int openLists READ openLists NOTIFY openListsChanged)

public:
    /// The stage's pop-up layer, or null without a stage.
    Q_INVOKABLE static QQuickItem* layer();

    static int openLists() { return s_openLists; }
    /// Closes the lists, menus and tips of Qt's own popups declared among the items below `within`. They open in the
    /// window's overlay, above every popup of the stage: one left open would cover a question that comes after it and
    /// take the clicks meant for it, or stay over the screen when what opened it has gone, and show again with it. Qt's
    /// own dialogs, which a user is answering, stay.
    static void closeQtPopupsIn(QQuickItem* within);
    /// Closes the drop-down lists that hang from fields below `within`, and tells whether there was one.
    static bool closeListsIn(const QQuickItem* within);
    Q_INVOKABLE void listOpened(QQuickItem* field);
    Q_INVOKABLE void listClosed(QQuickItem* field);

signals:
    void openListsChanged();

private:
    static inline int s_openLists = 0;
    static inline QList<QPointer<QQuickItem>> s_openFields;
};

} // namespace mirvala

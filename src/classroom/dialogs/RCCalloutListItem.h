// The entries of a callout list: one for each tab of a sharing group, and one that stands for a new tab.
#pragma once

#include "toolkit/View.h"

namespace mirvala {

/// An entry raises RCSharingGroupEvent's CALLOUT_LIST_ITEM_CLICK and CALLOUT_LIST_ITEM_CLOSE on itself alone.
class IRCCalloutListItem {
public:
    virtual void setSelected(bool selected) = 0;
    virtual bool selected() const = 0;
    virtual QString itemID() const = 0;
    /// Whether a click selects it.
    virtual bool canSelected() const = 0;

protected:
    ~IRCCalloutListItem() = default;
};

/// A tab's title and a close button.
class RCCalloutListItem : public View, public IRCCalloutListItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString titleText READ titleText NOTIFY changed)
    Q_PROPERTY(bool selected READ selected NOTIFY changed)

public:
    explicit RCCalloutListItem(int tabId) : m_tabId(tabId) {}

    void setSelected(bool selected) override;
    bool selected() const override { return m_selected; }
    QString itemID() const override { return QString::number(m_tabId); }
    bool canSelected() const override { return true; }

    const QString& titleText() const { return m_title; }
    void setTitleText(const QString& title);
    /// A tag of the owner's choosing, such as RCUpdateTitleInfo_T::TYPE_FAST.
    const QString& type() const { return m_type; }
    void setType(const QString& type) { m_type = type; }

    Q_INVOKABLE void choose();
    /// Only asks; the entry stays until its owner removes it.
    Q_INVOKABLE void closeThisItem();

signals:
    void changed();

protected:
    QString layoutFile() const override { return "Dialogs/RCCalloutListItemLayout.qml"; }

private:
    int m_tabId;
    QString m_title;
    QString m_type;
    bool m_selected = false;
};

/// A plus sign and a title. It is never selected.
class RCCalloutListNewItem : public View, public IRCCalloutListItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString title MEMBER m_title NOTIFY changed)
    Q_PROPERTY(QString buttonSkin MEMBER m_buttonSkin NOTIFY changed)
    Q_PROPERTY(int fontSize READ fontSize CONSTANT)

public:
    static inline const QString NAME = "callout.list.new.item";

    void setSelected(bool) override {}
    bool selected() const override { return false; }
    QString itemID() const override { return NAME; }
    bool canSelected() const override { return false; }

    void setTitle(const QString& title);
    int fontSize() const;

    Q_INVOKABLE void choose();

signals:
    void changed();

protected:
    QString layoutFile() const override { return "Dialogs/RCCalloutListNewItemLayout.qml"; }
    void setButtonSkin(const QString& skin);

private:
    QString m_title;
    QString m_buttonSkin = "shared/CalloutListItemNewButtonSkin";
};

} // namespace mirvala

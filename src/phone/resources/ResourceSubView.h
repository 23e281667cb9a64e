// The screen that lists the recorded classes or the videos behind one row of the catalogue.
#pragma once

#include "phone/resources/ResourceList.h"
#include "phone/screens/PhoneScreen.h"

namespace mirvala {

/// Its screen data is the catalogue's Resource.
class ResourceSubView : public PhoneScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString title MEMBER m_title NOTIFY titleChanged)
    Q_PROPERTY(QQuickItem* list READ list CONSTANT)

public:
    QQuickItem* list() const { return m_list; }

signals:
    void titleChanged();

protected:
    ResourceSubView() : PhoneScreen("ResourceSubView") {}
    QString layoutFile() const override { return "Phone/ResourceSubViewLayout.qml"; }
    void creationComplete() override;

private:
    void onItemClickedHandler(const Resource& row);

    QString m_title = "分享";
    ResourceList* m_list = makeView<ResourceList>(this);
};

} // namespace mirvala

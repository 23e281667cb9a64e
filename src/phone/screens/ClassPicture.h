// A class's picture from the web, or one of the three built-in ones if it does not load.
#pragma once

#include "runtime/Http.h"
#include "toolkit/skins/SharpItem.h"

namespace mirvala {

class ClassPicture : public SharpItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString imageUrl MEMBER m_imageUrl WRITE load)

public:
    void load(const QString& imageUrl);
    void paint(QPainter* painter) override;

private:
    QString m_imageUrl;
    http::Handle m_request;
    QImage m_image;
    QString m_builtIn = "main/classLoading";
};

} // namespace mirvala

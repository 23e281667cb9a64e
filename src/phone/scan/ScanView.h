// The screen that reads a class number from a QR code for the login screen.
#pragma once

#include "phone/screens/PhoneScreen.h"

namespace mirvala {

class QrCodeCamera;

struct ScanResult {
    QString meetingid;
};

class ScanView : public PhoneScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* reader READ reader CONSTANT)

public:
    QQuickItem* reader() const;

protected:
    ScanView();
    QString layoutFile() const override { return "Phone/ScanViewLayout.qml"; }
    void destroy() override;
    std::any createReturnObject() override { return m_returnObj; }

private:
    void onDecoded(const QString& text);

    QrCodeCamera* m_reader;
    std::any m_returnObj;
};

} // namespace mirvala

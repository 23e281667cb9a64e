// The phone application: a stage, a splash, and then the stack of screens.
#pragma once

#include "toolkit/Navigator.h"
#include "toolkit/Stage.h"

namespace mirvala {

class Mirvala : public QObject {
public:
    /// The first screen gets the arguments as a launch event.
    explicit Mirvala(QStringList launchArguments);

    Stage& stage() { return m_stage; }

private:
    void initializeHandler();
    void showFirstScreen(const QStringList& launchArguments);

    Stage m_stage;
    QPointer<View> m_preloader;
    std::unique_ptr<Navigator> m_navigator;
};

/// The splash, shown until the first screen is ready.
class MyPreloader : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString picture READ picture CONSTANT)

public:
    static QString picture();

protected:
    QString layoutFile() const override { return "Phone/MyPreloaderLayout.qml"; }
};

} // namespace mirvala

// The reference for start-up: a Qt Quick window with one line of text, which says when it has drawn its first frame.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <iostream>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(import QtQuick
                       Window { width: 720; height: 1280; visible: true; Text { text: "Mirvala" } })");
    QObject::connect(qobject_cast<QQuickWindow*>(engine.rootObjects().first()), &QQuickWindow::frameSwapped, [] {
        std::cout << "drawn" << std::endl;
        QCoreApplication::exit();
    });
    return application.exec();
}

// The reference for start-up: a Qt Quick window with one line of text, which says when it swapped its first frame, in
// milliseconds of the steady clock.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <chrono>
#include <iostream>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(import QtQuick
                       Window { width: 720; height: 1280; visible: true; Text { text: "Mirvala" } })");
    QObject::connect(qobject_cast<QQuickWindow*>(engine.rootObjects().first()), &QQuickWindow::frameSwapped, [] {
        const std::chrono::duration<double, std::milli> now = std::chrono::steady_clock::now().time_since_epoch();
        std::cout.precision(15);
        std::cout << now.count() << std::endl;
        QCoreApplication::exit();
    });
    return application.exec();
}

#include "support/ui/Ui.h"

#include "foundation/Config.h"
#include "runtime/DeviceProfile.h"
#include "support/ui/Commands.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>

namespace mirvala::test {

Ui::Ui(const QString& deviceName)
{
    device() = DeviceProfile::named(deviceName).value();
    config().screenWide = device().screen.width();
    config().screenHeight = device().screen.height();
    usePretendPlatform();
    m_stage = std::make_unique<Stage>();
    m_stage->resize(device().screen);
    m_stage->show();
    m_stage->requestActivate();
    EXPECT_EVENTUALLY(m_stage->isActive());
    // The pointer of a test before may have stopped where this one first hovers, and Qt takes a move to where the
    // pointer already is for no move at all: each test's pointer starts outside its window.
    QTest::mouseMove(m_stage.get(), QPoint(-1, -1));
}

Ui::~Ui()
{
    m_owner.reset();
    settle();
}

QQuickItem& Ui::showQml(const QString& source)
{
    QQmlComponent component(&View::engine());
    component.setData("import QtQuick\nimport Mirvala.Toolkit\n" + source.toUtf8(), {});
    auto* item = qobject_cast<QQuickItem*>(component.create());
    if (!item)
        throw std::runtime_error(component.errorString().toStdString());
    item->setParent(m_owner.get());
    m_stage->setContent(item);
    return *item;
}

QImage Ui::shownScaledDown(int width, const std::function<void()>& place)
{
    m_stage->resize(width, 640);
    // A window that does not scale as asked makes every look at it meaningless: the test stops there, rather than
    // waiting again at each of its widths.
    if (!waitUntil([&] { return qFuzzyCompare(m_stage->screenScale(), width / 1024.0); }, 5s))
        throw std::runtime_error(QString("the window of %1 is scaled by %2, not %3")
                                     .arg(width)
                                     .arg(m_stage->screenScale())
                                     .arg(width / 1024.0)
                                     .toStdString());
    if (place)
        place();
    settle(50ms);
    return m_stage->grabWindow();
}

QJsonObject Ui::execute(const QJsonObject& command)
{
    return runCommand(command);
}

QJsonObject monitors()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    using Get = QJsonObject (*)(QPlatformNativeInterface*);
    const auto get = reinterpret_cast<Get>(native->nativeResourceForIntegration("configuration"));
    return get ? get(native) : QJsonObject{};
}

void setMonitors(const QJsonObject& configuration)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    using Set = void (*)(QJsonObject, QPlatformNativeInterface*);
    if (const auto set = reinterpret_cast<Set>(native->nativeResourceForIntegration("setConfiguration")))
        set(configuration, native);
    // The monitors' changes reach the windows later, through the events: a test that puts the monitors back as it ends
    // would otherwise resize the next test's window.
    QWindowSystemInterface::flushWindowSystemEvents();
}

void setMonitorSize(QJsonObject configuration, QSize size)
{
    QJsonArray screens = configuration["screens"].toArray();
    QJsonObject first = screens[0].toObject();
    first["width"] = size.width();
    first["height"] = size.height();
    screens[0] = first;
    configuration["screens"] = screens;
    setMonitors(configuration);
}

} // namespace mirvala::test

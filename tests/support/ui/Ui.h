// A stage in the test's own process, and the driver for it.
#pragma once

#include "support/ui/Driver.h"
#include "toolkit/Stage.h"
#include "toolkit/View.h"

#include <QImage>
#include <QJsonObject>

#include <functional>

namespace mirvala::test {

/// The window has the size of the logical screen, so a pixel of a picture is a unit of the layout.
class Ui : public Driver {
public:
    explicit Ui(const QString& deviceName = "phone");
    ~Ui() override;

    Stage& stage() { return *m_stage; }

    /// Makes a view that fills the screen and goes with the Ui.
    template <class T, class... Arguments>
    T& show(Arguments&&... arguments)
    {
        T* view = makeView<T>(m_owner.get(), std::forward<Arguments>(arguments)...);
        m_stage->setContent(view);
        return *view;
    }

    /// Fills the screen with an item written in QML, for which QtQuick and the toolkit are imported.
    QQuickItem& showQml(const QString& source);

    /// Gives the window `width` × 640, which a desktop below its least size scales down to width / 1024, lets `place`
    /// put back what the new size moved, and returns the window as it is then shown; throws where it does not scale so.
    QImage shownScaledDown(int width, const std::function<void()>& place = {});
    /// Where the item at `path` is in the window, in its pixels.
    QRectF inWindow(const QString& path) { return m_stage->screenArea()->mapRectToScene(bounds(path)); }

protected:
    QJsonObject execute(const QJsonObject& command) override;

private:
    std::unique_ptr<Stage> m_stage;
    std::unique_ptr<QObject> m_owner = std::make_unique<QObject>();
};

/// The offscreen platform's monitors, which it can change as a change of resolution would.
QJsonObject monitors();
void setMonitors(const QJsonObject& configuration);
/// The first monitor of the configuration, at another size.
void setMonitorSize(QJsonObject configuration, QSize size);

} // namespace mirvala::test

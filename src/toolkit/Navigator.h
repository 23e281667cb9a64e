// The stack of full screens, of which only the top one exists at any time.
#pragma once

#include "runtime/Clock.h"
#include "toolkit/View.h"

#include <any>

namespace mirvala {

class Navigator;

/// A screen is made each time it is shown. Only its data lives on while another screen covers it.
class Screen : public View {
    Q_OBJECT
    QML_ANONYMOUS

protected:
    /// The screen has its navigator and data, and is on the stage.
    virtual void creationComplete() {}
    /// The screen is being left, in whatever way. It hears no events afterwards.
    virtual void destroy() {}
    /// The result record for the screen below, asked for when this one is popped.
    virtual std::any createReturnObject() { return {}; }

    Navigator& navigator() const { return *m_navigator; }

    /// Null when the screen has no data of that type.
    template <class T>
    const T* screenData() const
    {
        return std::any_cast<T>(m_data.get());
    }
    void setScreenData(std::any data) { *m_data = std::move(data); }

    /// What the screen that was just popped returned; null if nothing of that type.
    template <class T>
    const T* result() const
    {
        return std::any_cast<T>(&m_result);
    }

private:
    friend class Navigator;

    Navigator* m_navigator = nullptr;
    std::shared_ptr<std::any> m_data = std::make_shared<std::any>();
    std::any m_result;
};

/// Pushing and popping take effect once the current event has been handled, so a screen may finish what it is doing.
/// A push while another push waits for that moment is dropped, and so is a pop while another pop waits.
class Navigator : public QQuickItem {
    Q_OBJECT

public:
    /// Fills the stage. The back key pops, and on the first screen ends the application.
    Navigator();
    ~Navigator() override;

    template <class T>
    void push(std::any data = {}, Millis crossFade = 0ms)
    {
        pushEntry({[](QObject* owner) { return makeView<T>(owner); }, std::make_shared<std::any>(std::move(data))},
                  crossFade);
    }
    void pop();

    Screen* activeScreen() const { return m_active; }
    int depth() const { return int(m_stack.size()); }
    /// Applies what was pushed and popped now.
    void commit();

protected:
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

private:
    struct Entry {
        std::function<Screen*(QObject* owner)> make;
        std::shared_ptr<std::any> data;
    };

    void pushEntry(Entry entry, Millis crossFade);
    void goBack();
    void discardLeavingScreen();

    std::vector<Entry> m_stack;
    QPointer<Screen> m_active;
    QPointer<Screen> m_leaving; ///< still shows beneath a cross-fade
    std::any m_result;
    Millis m_crossFade{0};
    enum class Pending { None, Push, Pop };
    Pending m_pending = Pending::None; ///< what waits for the commit
    Timer m_commitTimer{0ms, Timer::Once, [this] { commit(); }};
};

} // namespace mirvala

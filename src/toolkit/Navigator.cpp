#include "toolkit/Navigator.h"

#include "toolkit/Platform.h"
#include "toolkit/Stage.h"
#include "toolkit/effects/UIEffects.h"

namespace mirvala {

Navigator::Navigator()
{
    Stage::current()->setContent(this);
    Stage::current()->listen(Stage::BACK, this, &Navigator::goBack);
}

Navigator::~Navigator()
{
    if (m_active)
        m_active->destroy();
    delete m_active;
}

// A double click, or a tap that comes in the same burst, asks twice for the move that the first one made: a second
// screen would lie unseen beneath the first, and leaving the first would open it; a second pop would go back past the
// screen below, or out of the program. So while a push or a pop waits for its commit, a further one of the same kind
// is dropped. A pop after a push takes that push back, so a pop and a push always replace the screen.
void Navigator::pushEntry(Entry entry, Millis crossFade)
{
    if (std::exchange(m_pending, Pending::Push) == Pending::Push)
        return;
    m_stack.push_back(std::move(entry));
    m_result.reset();
    m_crossFade = crossFade;
    m_commitTimer.start();
}

void Navigator::pop()
{
    if (m_stack.empty() || m_pending == Pending::Pop)
        return;
    m_pending = m_pending == Pending::Push ? Pending::None : Pending::Pop;
    const bool popsActive = m_active && m_active->m_data == m_stack.back().data;
    m_result = popsActive ? m_active->createReturnObject() : std::any();
    m_stack.pop_back();
    m_crossFade = 0ms;
    m_commitTimer.start();
}

void Navigator::goBack()
{
    if (m_commitTimer.isRunning())
        return;
    if (depth() > 1)
        pop();
    else
        platform().quit();
}

void Navigator::commit()
{
    m_commitTimer.stop();
    m_pending = Pending::None;
    const Millis crossFade = std::exchange(m_crossFade, 0ms);
    discardLeavingScreen();
    if ((m_leaving = std::exchange(m_active, nullptr))) {
        stopListening(m_leaving);
        m_leaving->setEnabled(false);
        m_leaving->destroy();
        if (crossFade == 0ms)
            discardLeavingScreen();
    }
    if (m_stack.empty())
        return platform().quit();

    m_active = m_stack.back().make(this);
    m_active->m_navigator = this;
    m_active->m_data = m_stack.back().data;
    m_active->m_result = std::exchange(m_result, {});
    m_active->setSize(size());
    m_active->setParentItem(this);
    m_active->forceActiveFocus();
    if (crossFade > 0ms)
        UIEffects::fadeEffect(m_active, 0, 1, crossFade, [this] { discardLeavingScreen(); });
    m_active->creationComplete();
}

void Navigator::discardLeavingScreen()
{
    if (m_leaving)
        std::exchange(m_leaving, nullptr)->discard();
}

void Navigator::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickItem::geometryChange(geometry, previous);
    if (m_active)
        m_active->setSize(geometry.size());
}

} // namespace mirvala

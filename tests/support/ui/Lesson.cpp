/*
 * Strings the driver's calls together into the steps of a classroom scenario. The steps build on
 * each other: newWhiteboard() opens the sharing list, which in turn needs the title bar. Several
 * end with finishEffects(), so that the next tap meets controls that have stopped moving.
 */
#include "support/ui/Lesson.h"

namespace mirvala::test {

void Member::arrive()
{
    waitFor("workspace");
    advanceClock(5s);
    tap("RCPopupNoticeWindow/cancel");
    finishEffects();
}

void Member::showTitleBar()
{
    // A bar that is about to hide by itself must not do so under the next tap.
    advanceClock(6s);
    if (has("titleBar"))
        return;
    // property() waits for its path and throws if it never shows, so has() must be asked first.
    if (has("RCMenuBarMobile") && property("RCMenuBarMobile", "open").toBool())
        tap("RCMenuBarMobile/calloutMenu");
    tap("workspace", {0.3, 0.04});
    finishEffects();
    waitFor("titleBar");
}

void Member::openSharingList()
{
    showTitleBar();
    tap("titleBar/title");
    finishEffects();
}

void Member::newWhiteboard()
{
    openSharingList();
    const auto shownTab = [this] { return property("RCPopupUploadSharingWindow", "currentSharingID"); };
    // Read before the tap, since only a change from it tells that the new board has come.
    const QVariant before = shownTab();
    tap("upBoardBtn");
    EXPECT_EVENTUALLY(shownTab() != before);
    finishEffects();
}

void Member::openRow(const QString& name)
{
    tap("userTab");
    tap("row:" + name);
}

void Member::becomeHost(const QString& ownRow)
{
    openRow(ownRow);
    tap("hostApply");
    type("passwordInput", Portal::DEMO_HOST_KEY);
    // Two buttons are named hostApply, so this tap names the window as well.
    tap("RCPopupApplyHostWindow/hostApply");
}

void Member::leave()
{
    back();
    waitFor("quitArea");
    // has() looks just once; without the wait for quitArea it could miss hosterExit and choose the
    // wrong button.
    tap(has("hosterExit") ? "hosterquit" : "studentExit/quit");
    EXPECT_EVENTUALLY(!isInClass());
}

void Member::endClass()
{
    back();
    tap("hosterend");
}

Member& Lesson::enter(UserType type, const QString& name, const QStringList& options)
{
    // Each member is held by pointer, so the references handed out stay good as the vector grows.
    // The vector is declared after `servers`, so the clients go before the servers do.
    Member& member = *m_members.emplace_back(std::make_unique<Member>(servers, type, name, options));
    member.arrive();
    return member;
}

void Lesson::writePrimeQuestion(Client& host, const QString& moreButton)
{
    host.tap(moreButton);
    host.tap("moreMenu/quiz");
    host.waitFor("QuizMaker/publishButton");
    host.advanceClock(1s);
    host.type("QuizMaker/editorRow0/qTitle", "Which is prime?");
    host.type("QuizMaker/editorRow0/option0", "4");
    host.type("QuizMaker/editorRow0/option1", "7");
}

void Lesson::publishPrimeQuiz(Client& host, const QString& moreButton)
{
    writePrimeQuestion(host, moreButton);
    host.tap("QuizMaker/publishButton");
    host.waitFor("QuizMaker/resultList");
}

} // namespace mirvala::test

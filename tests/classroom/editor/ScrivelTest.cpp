// The editor with the test in its page's place: it answers the editor's calls in the order that it chooses.
#include "classroom/editor/Scrivel.h"
#include "classroom/web/WebPage.h"
#include "support/ui/Ui.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace mirvala::test {
namespace {

class PageCalls : public QObject {
public:
    explicit PageCalls(WebPage& page) : m_page(page)
    {
        connect(&page, &WebPage::scriptRequested, this, [this](int call, const QString& script) {
            m_calls.append({call, script});
        });
    }

    /// The arguments of the oldest unanswered call of the function; fails when there is none.
    QJsonArray next(const QString& function)
    {
        const QString opening = "scrivel." + function + "(...";
        const auto found =
            std::ranges::find_if(m_calls, [&](const auto& call) { return call.second.startsWith(opening); });
        EXPECT_NE(found, m_calls.end()) << "no call of " << function.toStdString();
        if (found == m_calls.end())
            return {};
        m_current = found->first;
        const QString arguments = found->second.sliced(opening.size()).chopped(1);
        m_calls.erase(found);
        return QJsonDocument::fromJson(arguments.toUtf8()).array();
    }

    void answer(const QString& result) { m_page.reportResult(m_current, result); }

private:
    WebPage& m_page;
    QList<std::pair<int, QString>> m_calls;
    int m_current = 0;
};

class Editor : public testing::Test {
protected:
    Editor()
    {
        Clock::setFrozen(true);
        page.reportLoaded();
        calls.next("setData");
        calls.answer("");
    }

    /// The page is read, and holds this.
    void pageHolds(const QString& html)
    {
        ui.advanceClock(100ms);
        calls.next("getData");
        calls.answer(html);
    }

    Ui ui{"desktop"};
    QObject owner;
    Scrivel& editor = *makeView<Scrivel>(&owner);
    WebPage& page = *editor.findChild<WebPage*>();
    PageCalls calls{page};
};

// A classmate's text arrives while the page is being read, and the read brings what the writer has just typed: the
// page must still be told that those keys were not taken, or it drops them for the classmate's text.
TEST_F(Editor, KeysReadFromThePageJustAsAClassmatesTextArrivesAreLeftToThePageToKeep)
{
    pageHolds("<p>one</p>");
    ASSERT_EQ(editor.htmlText(), "<p>one</p>");

    ui.advanceClock(100ms);
    calls.next("getData");
    editor.setHtmlText("<p>AAA one</p>");
    calls.answer("<p>oneX</p>");
    ui.advanceClock(0ms);
    const QJsonArray given = calls.next("setData");
    ASSERT_EQ(given.size(), 2);
    EXPECT_EQ(given[0].toString(), "<p>AAA one</p>");
    EXPECT_EQ(given[1].toString(), "<p>one</p>") << "the page would take the keys as shared already";
    calls.answer("<p>AAA one</p>");
    EXPECT_EQ(editor.htmlText(), "<p>AAA one</p>");

    // What the page then makes of both is the writer's edit.
    pageHolds("<p>AAA oneX</p>");
    EXPECT_EQ(editor.htmlText(), "<p>AAA oneX</p>");
}

} // namespace
} // namespace mirvala::test

// The main() of every test program: a headless application in which any warning fails the running test.
#include "foundation/Config.h"
#include "foundation/Log.h"
#include "foundation/LogUploader.h"
#include "runtime/DeviceProfile.h"
#include "runtime/Http.h"
#include "runtime/LocalStore.h"
#include "runtime/Texts.h"
#include "support/Testing.h"
#include "support/Warnings.h"

#include <QGuiApplication>

using namespace mirvala;

namespace {

/// Gives each test the process-wide state of a fresh start.
class FreshState : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        settings() = {};
        // A port where nobody listens, so that no log goes to servers that the developer has running.
        settings().documentPort = 9;
        config() = {};
        device() = *DeviceProfile::named("phone");
        Log::configure({.level = qEnvironmentVariable("MIRVALA_LOG", "error")});
        LocalStore::setFolder(test::scratchPath(QString("store-%1").arg(++m_count)));
        setTextLocale("en_US");
        Clock::setFrozen(false);
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        // Uploads under way end first. One that is cut short leaves work to the network's own thread, which may not
        // have done it yet when the program ends, and the leak checker then finds its objects lost.
        LogUploader& uploader = LogUploader::instance();
        std::ignore = test::waitUntil([&] { return uploader.findChildren<http::Request*>().isEmpty(); }, 5s);
        delete &uploader;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int m_count = 0;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    test::prepareHeadlessEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QGuiApplication application(argc, argv);
    test::watchWarnings([](const QString& warning) { ADD_FAILURE() << "Warning: " << warning.toStdString(); });
    testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
    return RUN_ALL_TESTS();
}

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

/// The web engine frees some of its own objects by the size of a base without a virtual destructor, which the address
/// checker takes for a fault. In our code the compiler warns of a delete through a base without a virtual destructor.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

/// What the leak checker leaves out: memory that Qt itself loses, whatever its caller does.
extern "C" const char* __lsan_default_suppressions()
{
    // A PDF that fails to load keeps the reader of its parts, also once it is closed or replaced.
    return "leak:QPdfDocumentPrivate::initiateAsyncLoadWithTotalSizeKnown\n"
           "leak:QPdfDocumentPrivate::tryLoadDocument\n"
           // The web engine is a browser of its own, which keeps much of what it allocates until the end, also in
           // the font lookups that it makes of fontconfig.
           "leak:libQt6WebEngineCore.so\n"
           "leak:libfontconfig.so\n";
}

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

// Turns one upload into a file that the client's viewers show, with LibreOffice's help for office files.
#pragma once

#include "classroom/documents/formats/PresentationPackage.h"

#include <QProcess>
#include <QTemporaryDir>

namespace mirvala {

class PagedFile;

class Conversion : public QObject {
public:
    enum Flag { Converted = 0, NotSupported = 1, Encrypted = 2, ConverterFailed = 3 };

    struct Result {
        Flag flag = Converted;
        QString fileType;
        QByteArray content;
        int pageCount = 0;
    };
    using Done = std::function<void(const Result&)>;

    using QObject::QObject;
    ~Conversion() override;

    /// Calls back once, possibly from inside this call.
    void start(const QString& name, const QByteArray& content, bool asPresentation, Done done);
    void cancel() { finish({ConverterFailed}); }
    /// From 0 to 1.
    double share() const { return m_share; }

private:
    void runOffice(const QString& extension, const QByteArray& content);
    void takePages(const QByteArray& content);
    void addSlide(const std::shared_ptr<PagedFile>& pages);
    void finish(const Result& result);
    void stopOffice();

    Done m_done;
    bool m_asPresentation = false;
    double m_share = 0;
    PresentationPackage m_package;
    QTemporaryDir m_workshop;
    QProcess m_office;
};

} // namespace mirvala

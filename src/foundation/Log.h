// Each class's logger: to the console by level, and for information and errors also to the document server.
#pragma once

#include <QString>

namespace mirvala {

struct LogConfiguration {
    QString level = "error"; ///< "debug", "warn", "info" or "suppress"; anything else is "error"
    QString filter = "*";    ///< which loggers made from now on are enabled
    bool trace = false;      ///< write console lines in the form in which they are stored
    bool includeTime = true;
};

/// Use it on the application's thread only, and never pass it a key or a password.
class Log {
public:
    enum Level { Debug, Warn, Info, Error, Suppress };

    explicit Log(QString owner);
    static void configure(const LogConfiguration& configuration);

    void debug(const QString& message) const { write(Debug, message); }
    void warn(const QString& message) const { write(Warn, message); }
    void info(const QString& message) const { write(Info, message); }
    void error(const QString& message) const { write(Error, message); }

    /// Ends the periodic upload for the rest of the process. Errors are still uploaded.
    void release() const;

    bool enabled;

private:
    void write(Level level, const QString& message) const;

    QString m_owner;
};

} // namespace mirvala

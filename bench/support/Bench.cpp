/*
 * Runs one benchmark program: main() sets up a headless application, calls the run() that the
 * benchmark defines, and turns the outcome into an exit code. The expectations print a line for
 * each figure and record a miss in a flag shared by the whole file, so one miss does not stop the
 * figures after it. The timing helpers measure work in this process, while the process readings
 * come from /proc and the CPU clocks of Linux, where a pid of 0 stands for the process itself.
 */
#include "support/Bench.h"

#include "runtime/Texts.h"
#include "support/Environment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include <unistd.h>

namespace mirvala::bench {
namespace {

// Only ever set, never cleared: a later figure that meets its target cannot hide an earlier miss.
bool missed = false;

} // namespace

void expectAtMost(const Figure& measured, const Figure& reference, double limit, const QString& unit)
{
    // A figure that is not a number fails this comparison and so counts as missed.
    const bool met = measured.value <= limit;
    missed |= !met;
    // Small values keep three decimals and others one: 3.14159 prints as 3.142 and 12.34 as 12.3.
    const auto amount = [&](double value) { return QString::number(value, 'f', value < 10 ? 3 : 1) + ' ' + unit; };
    std::puts(qUtf8Printable(QString("%1: %2 | %3: %4 | target: at most %5 | %6")
                                 .arg(measured.what, amount(measured.value), reference.what, amount(reference.value),
                                      amount(limit), met ? "met" : "MISSED")));
    // Brings the line out at once even when the output is a pipe, so it is not lost if a later
    // measurement crashes.
    std::fflush(stdout);
}

void expectAtLeast(const Figure& measured, const Figure& reference, double limit, const QString& unit)
{
    const bool met = measured.value >= limit;
    missed |= !met;
    const auto amount = [&](double value) { return QString::number(value, 'f', value < 10 ? 3 : 1) + ' ' + unit; };
    std::puts(qUtf8Printable(QString("%1: %2 | %3: %4 | target: at least %5 | %6")
                                 .arg(measured.what, amount(measured.value), reference.what, amount(reference.value),
                                      amount(limit), met ? "met" : "MISSED")));
    std::fflush(stdout);
}

void expectRatio(const Figure& measured, const Figure& reference, double factor, const QString& unit)
{
    // With a reference of 20 ms and a factor of 3, the limit is 60 ms.
    expectAtMost(measured, reference, reference.value * factor, unit);
}

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    work();
    return stopwatch.nsecsElapsed() / 1e6;
}

double steadyMilliseconds()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    // Averages the two middle values, which are the same one when the count is odd: indices 1 and
    // 2 of four values, index 2 twice of five. With no values, at() throws.
    return (values.at((values.size() - 1) / 2) + values.at(values.size() / 2)) / 2;
}

double medianOf(int runs, const std::function<double()>& measure)
{
    std::vector<double> values(runs);
    std::ranges::generate(values, measure);
    return median(std::move(values));
}

double residentMegabytes(qint64 pid)
{
    // The second field of statm is the resident memory in pages; 25,600 pages of 4,096 bytes make
    // 100 MB.
    const QByteArray pages = test::readFile(QString("/proc/%1/statm").arg(pid ? pid : getpid())).split(' ').at(1);
    return pages.toDouble() * sysconf(_SC_PAGESIZE) / (1 << 20);
}

double cpuMilliseconds(qint64 pid)
{
    clockid_t clock{};
    timespec time{};
    // This clock covers all threads of the process together, so the result can grow faster than
    // real time.
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &time) != 0)
        throw std::runtime_error("cannot read the CPU time of a process");
    return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

int threadCount(qint64 pid)
{
    const QString status = test::readFile(QString("/proc/%1/status").arg(pid ? pid : getpid()));
    // The newline ties the match to the start of a line. It and the label are 9 characters, so
    // from "\nThreads:\t12\n" the tab and 12 are cut out, then trimmed.
    const qsizetype start = status.indexOf("\nThreads:");
    if (start < 0)
        throw std::runtime_error("cannot count the threads of a process");
    return status.mid(start + 9, status.indexOf('\n', start + 1) - start - 9).trimmed().toInt();
}

int descriptorCount(qint64 pid)
{
    // Descriptors of sockets and pipes appear as links to no existing file, which QDir lists only
    // with the System flag.
    return int(QDir(QString("/proc/%1/fd").arg(pid ? pid : getpid()))
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                   .size());
}

double bareWindowMilliseconds()
{
    QProcess window;
    const double start = steadyMilliseconds();
    window.start(test::programPath("bench-bare-window"), QStringList());
    // The window prints the time of its first swap on the steady clock that `start` was read from,
    // so the two can be subtracted. A whole line must be there, or the number might be cut short.
    if (!window.waitForReadyRead() || !window.canReadLine())
        throw std::runtime_error("the bare window did not show");
    const double swapped = window.readLine().trimmed().toDouble();
    // Lets the window's process end, so that it does not run into the next measurement.
    window.waitForFinished();
    return swapped - start;
}

} // namespace mirvala::bench

int main(int argc, char** argv)
{
    using namespace mirvala;
    // The environment has to be ready before the application object is made, because Qt reads its
    // platform settings then.
    test::prepareHeadlessEnvironment();
    // Windows draw as the program's do: in the next pass of the event loop, not after Qt's 5 ms wait for more changes.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    const QGuiApplication application(argc, argv);
    setTextLocale("en_US");
    try {
        // The exit code is 0 if all targets were met, 1 if one was missed and 2 if the benchmark
        // broke off, even when a miss came before that.
        bench::run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The benchmark could not run: %s\n", error.what());
        return 2;
    }
    return bench::missed ? 1 : 0;
}

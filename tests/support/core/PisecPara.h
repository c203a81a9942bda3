#pragma once
// A pair of files placed together by a writer in a process of its own, killed or stopped by a fault
// at a chosen step: the old files it replaces and the writer, for the tests of what the next write
// or start finds.

#include "CelaDatoteka.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pisecpara
{

// The old files: each holds "staro", or with `zImenom` "staro " and its own path, so that a test
// tells them apart.
inline void zapisiStare(const QStringList &poti, bool zImenom = false)
{
    for (const QString &pot : poti) {
        QFile f(pot);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pot.toStdString();
        f.write(zImenom ? "staro " + pot.toUtf8() : QByteArray("staro"));
    }
}

// The new contents of the two files.
struct Novo {
    QByteArray a = "novo", b = "novo";
};

// Forks a writer that prepares `a` and `b` with their new contents, then calls `okvara` (which arms
// the fault that kills or stops it, or does its own part first) and places the two together. The
// writer ends with 0 when the pair stands, 1 when placing it failed, 2 when a file could not be
// prepared. The writer's id, below 0 when the fork failed.
inline pid_t pisiPar(const QString &a, const QString &b, const std::function<void()> &okvara,
                     const Novo &novo = {})
{
    const pid_t otrok = ::fork();
    if (otrok != 0)
        return otrok;
    paths::CelaDatoteka fa(a), fb(b);
    if (!(fa.open(QIODevice::WriteOnly) && fa.write(novo.a) == novo.a.size() && fa.pripravi() &&
          fb.open(QIODevice::WriteOnly) && fb.write(novo.b) == novo.b.size() && fb.pripravi()))
        ::_exit(2);
    okvara();
    ::_exit(paths::postaviSkupaj({&fa, &fb}).opravljeno() ? 0 : 1);
}

// Waits for the writer `otrok` and tells whether its fault killed it.
inline ::testing::AssertionResult ubit(pid_t otrok)
{
    if (otrok < 0)
        return ::testing::AssertionFailure() << "no writer: the fork failed";
    int stanje = 0;
    if (::waitpid(otrok, &stanje, 0) != otrok)
        return ::testing::AssertionFailure() << "the writer could not be waited for";
    if (WIFSIGNALED(stanje) && WTERMSIG(stanje) == SIGKILL)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the writer was not killed: status " << stanje;
}

// Waits until the writer `otrok` stops (its fault stopped it) and tells whether it did.
inline ::testing::AssertionResult zaustavljen(pid_t otrok)
{
    if (otrok < 0)
        return ::testing::AssertionFailure() << "no writer: the fork failed";
    int stanje = 0;
    if (::waitpid(otrok, &stanje, WUNTRACED) != otrok)
        return ::testing::AssertionFailure() << "the writer could not be waited for";
    if (WIFSTOPPED(stanje))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the writer did not stop: status " << stanje;
}

} // namespace pisecpara

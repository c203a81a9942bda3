#pragma once
// The pension tests' company for the window tests, and a print to PDF.

#include "IzracunFixture.h"
#include "TiskPomoc.h"
#include "frmOTISK.h"
#include "pension/PokojninskiNa.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace pokojtest
{

using PokojninskiFixture = PokojninskiNa<calctest::IzracunFixture>;

// The report the engine holds, printed to screenshots/<ime>.pdf, as text.
inline QString natisniPdf(const QString &ime)
{
    return tiskpomoc::natisniOdprtoVPdf(ime);
}

} // namespace pokojtest

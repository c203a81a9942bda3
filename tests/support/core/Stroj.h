#pragma once
// What every test process pins before its application object exists: the machine's fonts, locale and
// time zone, and a temporary folder of its own.

#include <QTemporaryDir>
#include <memory>

namespace testsupport
{

// Tests read nothing of the machine they run on: text is drawn with the tests' own font set (DejaVu
// under the usual family names), numbers and dates in the C locale, times in UTC; the program sets its
// Slovenian forms itself.
void pripniStroj();

// Temporary companies in memory where the machine has it: every commit of a test's database would
// otherwise wait for the disk, and hundreds of suites run side by side. Each process has a folder of
// its own there, gone when it ends, with what the program leaves in the temporary folder (exports
// handed to an office program) inside it. Null when none can be made. The process's home and its
// settings folders (Qt's file dialog history, the program's own) are moved inside it too, and its caches
// (fontconfig's) into the build tree, so that a test run leaves the user's home as it found it.
std::unique_ptr<QTemporaryDir> zacasnaMapa();

} // namespace testsupport

#pragma once
// On an X server, what moved the keys a moment before a test failed: the focus events the program's windows
// got from the server, the window manager's active window and Qt's focus window as they changed.

#include <QString>

namespace testpomoc
{

// Begins the record (only on an X server; elsewhere nothing); once, before the tests run.
void zacniDnevnikFokusa();

// The last moves recorded, oldest first, one to a line; empty when none was.
QString dnevnikFokusa();

} // namespace testpomoc

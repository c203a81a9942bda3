#include "CelaDatoteka.h"

#include "Paths.h"

#include <cerrno>

namespace paths
{

bool CelaDatoteka::commit()
{
    errno = 0;
    if (!flush()) {
        // The engine keeps no reason of its own for a short write: take the system's.
        const QString razlog = errno != 0 ? systemError() : errorString();
        cancelWriting();
        QSaveFile::commit();
        setErrorString(razlog);
        return false;
    }
    return QSaveFile::commit();
}

} // namespace paths

#include "Session.h"

namespace rv
{

namespace
{
Session *g_current = nullptr;
}

Session::Session()
    : cnRV(std::make_shared<db::Connection>()), cnRVshape(std::make_shared<db::Connection>()),
      cnZub(std::make_shared<db::Connection>()), cnPartner(std::make_shared<db::Connection>()),
      cnPrenos(std::make_shared<db::Connection>()), cnGK(std::make_shared<db::Connection>()),
      cnGKshape(std::make_shared<db::Connection>())
{
    pisavaKuverte = QFont(QStringLiteral("Arial CE"), 10);
}

Session::~Session()
{
    closeConnections();
    if (g_current == this)
        g_current = nullptr;
}

Session &Session::current()
{
    // The program has one session from start to end; a missing one is a programming error,
    // so a fallback session keeps windows opened alone (tools, tests) from crashing.
    static Session fallback;
    return g_current ? *g_current : fallback;
}

bool Session::hasCurrent()
{
    return g_current != nullptr;
}

Session::Scope::Scope(Session &s) : m_previous(g_current)
{
    g_current = &s;
}
Session::Scope::~Scope()
{
    g_current = m_previous;
}

void Session::closeConnections()
{
    for (auto *c : {&cnZub, &cnPartner, &cnRV, &cnRVshape, &cnPrenos, &cnGK, &cnGKshape})
        if (*c)
            (*c)->close();
}

} // namespace rv

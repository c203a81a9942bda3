#pragma once
// Qt's own warnings collected while an object of this class lives (and still passed on), so that a test
// can assert that a window's work wrote none of a kind to stderr.

#include <QStringList>
#include <QtGlobal>

namespace testpomoc
{

class OpozorilaQt
{
public:
    OpozorilaQt()
    {
        seznam().clear();
        prejsnji() = qInstallMessageHandler(&OpozorilaQt::zapisi);
    }
    ~OpozorilaQt() { qInstallMessageHandler(prejsnji()); }
    OpozorilaQt(const OpozorilaQt &) = delete;
    OpozorilaQt &operator=(const OpozorilaQt &) = delete;

    // The collected messages that contain `besedilo`.
    QStringList s(const QString &besedilo) const { return seznam().filter(besedilo); }

private:
    static QStringList &seznam()
    {
        static QStringList s;
        return s;
    }
    static QtMessageHandler &prejsnji()
    {
        static QtMessageHandler h = nullptr;
        return h;
    }
    static void zapisi(QtMsgType tip, const QMessageLogContext &kontekst, const QString &sporocilo)
    {
        seznam() << sporocilo;
        if (prejsnji())
            prejsnji()(tip, kontekst, sporocilo);
    }
};

} // namespace testpomoc

#pragma once
// The serial line of the voice modem: what the dialer needs of a port and no
// more, so that the modem dialogue can run over a real port or a test's
// pseudo-terminal alike. Bytes only: voice data never pass a code page.

#include <QByteArray>
#include <QObject>
#include <QString>

class QSerialPort;

namespace partners
{

class SerialLine : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The size the free-room arithmetic of a playback counts with.
    static constexpr qint64 velikostIzhoda = 8192;

    virtual bool odpri(const QString &naprava) = 0;
    virtual void zapri() = 0;
    virtual bool jeOdprt() const = 0;
    virtual void pisi(const QByteArray &podatki) = 0;
    // Bytes received and not yet read.
    virtual qint64 cakajoci() = 0;
    virtual QByteArray beriEnega() = 0;
    virtual QByteArray beriVse() = 0;
    virtual void zavrziVhod() = 0;
    // Bytes written and not yet sent.
    virtual qint64 zaOddajo() const = 0;
    // The send event fires while fewer bytes than this wait to be sent; 0 = never.
    void nastaviPrag(qint64 prag) { m_prag = prag; }
    qint64 prag() const { return m_prag; }

signals:
    void nizkaVoda();

protected:
    // Called by an implementation after bytes went out.
    void oddano();

private:
    qint64 m_prag = 0;
};

// 19200 baud, 8N1, no flow control: voice data hold 0x11 and 0x13.
class SerijskiPort : public SerialLine
{
    Q_OBJECT
public:
    explicit SerijskiPort(QObject *parent = nullptr);
    bool odpri(const QString &naprava) override;
    void zapri() override;
    bool jeOdprt() const override;
    void pisi(const QByteArray &podatki) override;
    qint64 cakajoci() override;
    QByteArray beriEnega() override;
    QByteArray beriVse() override;
    void zavrziVhod() override;
    qint64 zaOddajo() const override;

private:
    QSerialPort *m_port;
};

// The device of port 1 to 4: key "COM<n>" of [PROGRAM] in the program INI,
// by default /dev/ttyS0 ... /dev/ttyS3.
QString napravaPorta(int port);

} // namespace partners

#include "SerialLine.h"

#include "Session.h"
#include "text/RWINI1.h"

#include <QSerialPort>

namespace partners
{

void SerialLine::oddano()
{
    if (m_prag > 0 && zaOddajo() < m_prag)
        emit nizkaVoda();
}

SerijskiPort::SerijskiPort(QObject *parent) : SerialLine(parent), m_port(new QSerialPort(this))
{
    connect(m_port, &QSerialPort::bytesWritten, this, [this](qint64) { oddano(); });
}

bool SerijskiPort::odpri(const QString &naprava)
{
    if (m_port->isOpen())
        return true;
    m_port->setPortName(naprava);
    if (!m_port->open(QIODevice::ReadWrite))
        return false;
    // A pseudo-terminal refuses some of these; it carries the bytes all the same.
    m_port->setBaudRate(QSerialPort::Baud19200);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    m_port->clearError();
    return true;
}

void SerijskiPort::zapri()
{
    if (m_port->isOpen())
        m_port->close();
}

bool SerijskiPort::jeOdprt() const
{
    return m_port->isOpen();
}

void SerijskiPort::pisi(const QByteArray &podatki)
{
    if (m_port->isOpen() && !podatki.isEmpty())
        m_port->write(podatki);
}

qint64 SerijskiPort::cakajoci()
{
    return m_port->isOpen() ? m_port->bytesAvailable() : 0;
}

QByteArray SerijskiPort::beriEnega()
{
    return m_port->isOpen() ? m_port->read(1) : QByteArray();
}

QByteArray SerijskiPort::beriVse()
{
    return m_port->isOpen() ? m_port->readAll() : QByteArray();
}

void SerijskiPort::zavrziVhod()
{
    if (m_port->isOpen()) {
        m_port->readAll();
        m_port->clear(QSerialPort::Input);
    }
}

qint64 SerijskiPort::zaOddajo() const
{
    return m_port->isOpen() ? m_port->bytesToWrite() : 0;
}

QString napravaPorta(int port)
{
    QString n;
    if (rv::Session::hasCurrent() && !rv::Session::current().potIni.isEmpty())
        n = RWINI1::citajIni(QStringLiteral("PROGRAM"), QStringLiteral("COM%1").arg(port),
                             rv::Session::current().potIni)
                .trimmed();
    return n.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(port - 1) : n;
}

} // namespace partners

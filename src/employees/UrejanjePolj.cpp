#include "UrejanjePolj.h"

#include "ui/GridR.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

QLineEdit *datumskoPolje(const QWidget *okno, QWidget *stars, const QString &ime)
{
    auto *e = new QLineEdit(stars);
    e->setObjectName(ime);
    e->setInputMask(QStringLiteral("00.00.0000; "));
    e->setFixedWidth(okno->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
    return e;
}

void vpisiBesedilo(QWidget *w, const QString &t)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(t);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(t);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setPlainText(t);
}

void posljiZamenjano(QWidget *w, const QKeyEvent *k, const QString &nov)
{
    QKeyEvent zamenjan(QEvent::KeyPress, k->key(), k->modifiers(), nov, k->isAutoRepeat(),
                       ushort(k->count()));
    QCoreApplication::sendEvent(w, &zamenjan);
}

void fokusKasneje(QObject *kontekst, QWidget *w)
{
    QPointer<QWidget> ta = w;
    QTimer::singleShot(0, kontekst, [ta] {
        if (ta)
            ta->setFocus(Qt::OtherFocusReason);
    });
}

void zapriIzbirnikOkna(const QWidget *okno)
{
    if (GridR::instance().isVisible() && GridR::instance().xcombo &&
        GridR::instance().xcombo->window() == okno)
        GridR::instance().close();
}

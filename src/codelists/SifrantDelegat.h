#pragma once
// The cell editor of the code-list form: runs the key-press rules on every
// typed character and the cell checks before a change is stored. A refused
// change keeps the editor open with its text, as the operator typed it.

#include <QPointer>
#include <QStyledItemDelegate>

class QLineEdit;

namespace codelists
{

class Sifrant;

class SifrantDelegat : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit SifrantDelegat(Sifrant *okno);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool preveri(QWidget *editor) const;
    // The editor's text was changed by the operator.
    void spremenjeno(QLineEdit *e) const;
    Sifrant *m_okno;
    QPointer<QLineEdit> m_zadrzan; // the editor whose refused value holds the focus
};

} // namespace codelists

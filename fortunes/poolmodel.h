#pragma once

#include "fortunepool.h"

#include <QAbstractListModel>

namespace fortunes {

/// The pool as an item model, so that a list control can hold it.
class PoolModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    [[nodiscard]] qsizetype count() const { return m_pool.count(); }
    [[nodiscard]] const QString &at(qsizetype index) const { return m_pool.at(index); }
    void append(const QString &text);
    void removeAt(qsizetype index);

private:
    FortunePool m_pool;
};

} // namespace fortunes
